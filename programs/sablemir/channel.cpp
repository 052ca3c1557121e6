#include "programs/sablemir/channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace {

std::mutex channelLock;
std::FILE* logFile = nullptr;
bool stdoutClosed = false;

// ASCII letters only: bytes of other code pages pass unchanged.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

void WriteStdout(const std::string& text) {
  if (stdoutClosed) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void WriteLineLogged(const std::string& out, bool log) {
  std::lock_guard<std::mutex> hold(channelLock);
  if (log && logFile != nullptr) {
    std::fputs("SENDING ", logFile);
    std::fputs(out.c_str(), logFile);
    std::fputc('\n', logFile);
  }
  WriteStdout(out + "\n");
}

// "WBLog.log" created or emptied, but only as a plain file of its own: a link planted at its
// name (or a pipe, a device) is neither followed nor replaced, and the run keeps no log.
std::FILE* CreateLog() {
  const int fd = open("WBLog.log", O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "w");
  if (f == nullptr) close(fd);
  return f;
}

}  // namespace

void OpenLog() {
  std::lock_guard<std::mutex> hold(channelLock);
  if (logFile == nullptr) logFile = CreateLog();
  // Whole lines reach the file at once, so a GUI that kills the engine still leaves a log.
  if (logFile != nullptr) std::setvbuf(logFile, nullptr, _IOLBF, 0);
}

void WriteLog(const std::string& line) {
  std::lock_guard<std::mutex> hold(channelLock);
  if (logFile == nullptr) return;
  std::fputs(line.c_str(), logFile);
  std::fputc('\n', logFile);
}

void SendLine(const std::string& text, bool log) {
  WriteLineLogged((!text.empty() && text[0] != 'O') ? LowerAscii(text) : text, log);
}

void SendLineAsIs(const std::string& text) {
  WriteLineLogged(text, true);
}

void WriteConsole(const std::string& text) {
  std::lock_guard<std::mutex> hold(channelLock);
  WriteStdout(text);
}

void CloseChannels() {
  std::lock_guard<std::mutex> hold(channelLock);
  if (logFile != nullptr) {
    std::fclose(logFile);
    logFile = nullptr;
  }
  if (!stdoutClosed) {
    std::fflush(stdout);
    std::fclose(stdout);
    stdoutClosed = true;
  }
}
