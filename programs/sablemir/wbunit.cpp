#include "programs/sablemir/wbunit.h"

#include <unistd.h>

#include <cerrno>

#include "programs/sablemir/channel.h"

void TWbThread::Start(int inputFd) {
  InputFd = inputFd;
  OpenLog();
  Reader = std::thread([this] { Run(); });
}

bool IsUciHello(const std::string& line) {
  size_t end = line.size();
  while (end > 0 && (line[end - 1] == '\r' || line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  return line.compare(0, end, "uci") == 0 && end == 3;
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
    WriteLog("RECEIVING " + line);
    if (sink != nullptr) {
      sink->LineArrived(line);
    } else {
      const bool uciHello = first && IsUciHello(line);
      if (!uciHello && (Watcher == nullptr || Watcher->Echoes(line))) SendLine(line, false);
      if (uciHello || Watcher == nullptr || !Watcher->Consume(line)) HandOff(line);
      std::lock_guard<std::mutex> hold(Lock);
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
