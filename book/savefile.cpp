#include "book/savefile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/output.h"

namespace {

// The test hook of PauseInSaveVariable: the temporary file holds part of the new bytes, the
// old file is untouched; the program stays here until it is killed.
void PauseInSave(std::FILE* f, std::string_view bytes) {
  const char* marker = std::getenv(PauseInSaveVariable);
  if (marker == nullptr || *marker == '\0') return;
  std::fwrite(bytes.data(), 1, bytes.size() / 2, f);
  std::fflush(f);
  if (std::FILE* m = std::fopen(marker, "w")) std::fclose(m);
  for (;;) pause();
}

// Writes everything, then makes the bytes durable before the rename publishes them.
bool WriteAll(std::FILE* f, std::string_view bytes) {
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (fsync(fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace

std::string SaveFailedText(const std::string& name) {
  return "Could not save " + name + ".";
}

bool ReplaceFile(const std::string& name, std::string_view bytes) {
  const std::string temp = name + ".tmp";
  std::error_code ec;
  bool ok = false;
  if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
    PauseInSave(f, bytes);
    ok = WriteAll(f, bytes);
    if (ok) {
      std::filesystem::rename(temp, name, ec);
      ok = !ec;
    }
    if (!ok) std::filesystem::remove(temp, ec);
  }
  if (!ok) Output().Status(SaveFailedText(name));
  return ok;
}
