#include "engine/book/readfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* OpenRegularFile(const std::string& name, int64_t maxBytes, std::string* why) {
  why->clear();
  const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // A name that cannot be opened counts as missing (a FIFO opens at once without blocking,
  // and a folder opens too: both are refused below).
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *why = "not a regular file";
  } else if (maxBytes >= 0 && st.st_size > maxBytes) {
    *why = "larger than " + std::to_string(maxBytes) + " bytes";
  }
  if (!why->empty()) {
    close(fd);
    return nullptr;
  }
  // A regular file never blocks; the flag goes so that the stream reads as usual.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) close(fd);
  return f;
}

FileRead ReadRegularFile(const std::string& name, int64_t maxBytes, std::string* bytes,
                         std::string* why) {
  bytes->clear();
  std::FILE* f = OpenRegularFile(name, maxBytes, why);
  if (f == nullptr) return why->empty() ? FileRead::Missing : FileRead::Refused;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    if (int64_t(bytes->size() + n) > maxBytes) {
      std::fclose(f);
      bytes->clear();
      *why = "larger than " + std::to_string(maxBytes) + " bytes";
      return FileRead::Refused;
    }
    bytes->append(buffer, n);
  }
  std::fclose(f);
  return FileRead::Read;
}

std::string RefusedFileText(const std::string& name, const std::string& why) {
  return "Ignored " + name + ": " + why + ".";
}
