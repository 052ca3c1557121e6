#include "programs/arvendel/picturefile.h"

#include <cstdint>

#include "engine/book/readfile.h"

namespace {

// A background larger than this is no picture of ours.
constexpr int64_t MaxPictureBytes = 64LL << 20;

}  // namespace

QPixmap PictureFile(const std::string& name) {
  std::string bytes, why;
  QPixmap picture;
  if (ReadRegularFile(name, MaxPictureBytes, &bytes, &why) == FileRead::Read)
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), uint(bytes.size()));
  return picture;
}
