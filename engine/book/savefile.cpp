#include "engine/book/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "engine/core/output.h"

void (*SaveInterruptedHook)(const std::string& temporary) = nullptr;

namespace {

constexpr mode_t NewFileMode = 0644;
// Attempts at a free temporary name before the save gives up.
constexpr int NameAttempts = 100;
constexpr int SuffixLetters = 6;

std::string FolderOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// A name of the form NAME.tmp-XXXXXX that nobody is likely to have taken: the letters come from
// the process, the clock and a counter.
std::string TemporaryName(const std::string& name) {
  static std::atomic<uint64_t> counter{0};
  static constexpr char Letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  uint64_t v = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (uint64_t(getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ull);
  std::string text = name + ".tmp-";
  for (int i = 0; i < SuffixLetters; ++i) {
    v = v * 6364136223846793005ull + 1442695040888963407ull;
    text += Letters[(v >> 33) % (sizeof Letters - 1)];
  }
  return text;
}

// Creates the temporary file; never follows a link, never opens a file that exists.
int CreateTemporary(const std::string& name, std::string* temporary) {
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    *temporary = TemporaryName(name);
    const int fd =
        open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// The rename is only durable once the folder's entry is; a folder that cannot be synced (some
// file systems refuse) does not undo a save that has already replaced the file.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool WriteFileReplacing(const std::string& name, std::string_view bytes) {
  std::string temporary;
  const int fd = CreateTemporary(name, &temporary);
  if (fd < 0) return false;
  // The permissions of the file replaced, its own (not those of what a link at the name points
  // to), and never its set-user, set-group or sticky bits.
  struct stat old {};
  const mode_t mode = (lstat(name.c_str(), &old) == 0 && S_ISREG(old.st_mode))
                          ? mode_t(old.st_mode & 0777)
                          : NewFileMode;
  bool ok = fchmod(fd, mode) == 0;
  if (SaveInterruptedHook != nullptr) {
    ok = ok && WriteBytes(fd, bytes.substr(0, bytes.size() / 2));
    SaveInterruptedHook(temporary);
    bytes.remove_prefix(bytes.size() / 2);
  }
  ok = ok && WriteBytes(fd, bytes);
  ok = ok && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && std::rename(temporary.c_str(), name.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(name));
  return true;
}

std::string SaveFailedText(const std::string& name) {
  return "Could not save " + name + ".";
}

bool ReplaceFile(const std::string& name, std::string_view bytes) {
  const bool ok = WriteFileReplacing(name, bytes);
  if (!ok) Output().Status(SaveFailedText(name));
  return ok;
}
