/*
 * Passes input lines from a reader thread to the main thread one at a time, through LastLine and
 * two flags guarded by Lock. Run blocks in HandOff until LineDone clears LinePending, so the main
 * thread must call LineDone after each line it gets from WaitForLine, or reading stops.
 */
#include "wbengine/wbunit.h"

#include <unistd.h>

#include <cerrno>

#include "wbengine/channel.h"

void TWbThread::Start(int inputFd) {
  // The descriptor and the log come before the thread, since Run uses both.
  InputFd = inputFd;
  OpenLog();
  Reader = std::thread([this] { Run(); });
}

void TWbThread::Run() {
  std::string line;
  for (;;) {
    char c;
    const ssize_t got = ::read(InputFd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // end of input or a read error: a partial line is dropped
    if (c != '\n') {
      line.push_back(c);
      continue;
    }
    WriteLog("RECEIVING " + line);
    SendLine(line, false);
    HandOff(line);
    line.clear();
  }
  std::lock_guard<std::mutex> hold(Lock);
  // Set only after the last HandOff has returned, so a pending line is never cut off by the end of
  // input.
  InputEnded = true;
  Changed.notify_all();
}

void TWbThread::HandOff(const std::string& line) {
  std::unique_lock<std::mutex> hold(Lock);
  LastLine = line;
  LinePending = true;
  Changed.notify_all();
  // Waiting releases Lock, which lets the main thread copy the line and later clear the flag.
  Changed.wait(hold, [this] { return !LinePending; });
}

bool TWbThread::WaitForLine(std::string& line) {
  std::unique_lock<std::mutex> hold(Lock);
  Changed.wait(hold, [this] { return LinePending || InputEnded; });
  if (!LinePending) return false;
  // LinePending stays set here, so a second call before LineDone returns the same line again.
  line = LastLine;
  return true;
}

void TWbThread::LineDone() {
  std::lock_guard<std::mutex> hold(Lock);
  LinePending = false;
  Changed.notify_all();
}

void TWbThread::Join() {
  if (Reader.joinable()) Reader.join();
}
