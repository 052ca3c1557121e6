/*
 * Reads input on its own thread, cuts it into lines and passes each to the sink if one is set,
 * else to the watcher and then the main thread. LinePending carries the hand-off: HandOff sets it
 * and blocks, WaitForLine takes the line, and Release clears it, normally from LineDone.
 * LetReaderOn and LetReaderPeek release early, while the line still runs.
 */
#include "programs/sablemir/wbunit.h"

#include <unistd.h>

#include <cerrno>

#include "programs/sablemir/channel.h"

void TWbThread::Start(int inputFd) {
  InputFd = inputFd;
  OpenLog();
  Reader = std::thread([this] { Run(); });
}

std::string TrimmedLine(const std::string& line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  size_t begin = 0, end = line.size();
  while (begin < end && blank(line[begin])) ++begin;
  while (end > begin && blank(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

bool IsUciHello(const std::string& line) {
  return TrimmedLine(line) == "uci";
}

void TWbThread::Run() {
  std::string line;
  bool first = true;
  TLineSink* sink = nullptr;
  for (;;) {
    char c;
    const ssize_t got = ::read(InputFd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // end of input or a read error: a partial line is dropped
    if (c != '\n') {
      line.push_back(c);
      continue;
    }
    // The log and the echo show the line as it came; a line ending in CR LF, or with blanks
    // around it, runs as the same line without them.
    const std::string raw = line;
    line = TrimmedLine(line);
    if (sink == nullptr && WaitForRunningLine(line)) {
      WriteLog("RECEIVING " + raw);
      SendLine(raw, false);
      line.clear();
      continue;
    }
    WriteLog("RECEIVING " + raw);
    if (sink != nullptr) {
      sink->LineArrived(line);
    } else {
      const bool uciHello = first && IsUciHello(line);
      if (!uciHello && (Watcher == nullptr || Watcher->Echoes(line))) SendLine(raw, false);
      if (uciHello || Watcher == nullptr || !Watcher->Consume(line)) HandOff(line);
      std::lock_guard<std::mutex> hold(Lock);
      // HandOff returned only after a release, so a sink the main thread set before releasing the
      // line is seen here, before the next line is read.
      sink = Sink;
    }
    first = false;
    line.clear();
  }
  if (sink != nullptr) sink->InputEnded();
  if (sink == nullptr && Watcher != nullptr) Watcher->InputEnded();
  std::lock_guard<std::mutex> hold(Lock);
  InputEnded = true;
  Changed.notify_all();
}

bool TWbThread::WaitForRunningLine(const std::string& line) {
  std::unique_lock<std::mutex> hold(Lock);
  if (!PeekOnly || !LineRunning) return false;
  // Peek runs without the lock, so the main thread can finish its line meanwhile; the wait below
  // then returns at once.
  hold.unlock();
  if (Watcher != nullptr && Watcher->Peek(line)) return true;
  hold.lock();
  Changed.wait(hold, [this] { return !LineRunning; });
  return false;
}

void TWbThread::SetSink(TLineSink* sink) {
  std::lock_guard<std::mutex> hold(Lock);
  Sink = sink;
}

void TWbThread::HandOff(const std::string& line) {
  std::unique_lock<std::mutex> hold(Lock);
  LastLine = line;
  LinePending = true;
  Changed.notify_all();
  Changed.wait(hold, [this] { return !LinePending; });
}

bool TWbThread::WaitForLine(std::string& line) {
  std::unique_lock<std::mutex> hold(Lock);
  Changed.wait(hold, [this] { return LinePending || InputEnded; });
  if (!LinePending) return false;
  line = LastLine;
  // LinePending stays true here, and that is what holds the reader in HandOff until Release.
  LineRunning = true;
  return true;
}

void TWbThread::Release() {
  std::lock_guard<std::mutex> hold(Lock);
  LinePending = false;
  Changed.notify_all();
}

void TWbThread::LetReaderOn() {
  // A second release for the same line could clear LinePending for the next one, already handed
  // over, and lose it.
  if (ReaderLetOn) return;
  ReaderLetOn = true;
  Release();
}

void TWbThread::LetReaderPeek() {
  if (ReaderLetOn) return;
  {
    std::lock_guard<std::mutex> hold(Lock);
    // Set before the release, so the reader finds it when it checks its next line.
    PeekOnly = true;
  }
  LetReaderOn();
}

void TWbThread::LineDone() {
  {
    std::lock_guard<std::mutex> hold(Lock);
    LineRunning = PeekOnly = false;
    Changed.notify_all();
  }
  // After an early release LinePending may already belong to the next line, so it must stay as it
  // is.
  if (!ReaderLetOn) Release();
  ReaderLetOn = false;
}

void TWbThread::Join() {
  if (Reader.joinable()) Reader.join();
}
