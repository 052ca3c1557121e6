#pragma once
// The input thread of the WinBoard engine: reads standard input byte by byte, logs each line
// as "RECEIVING ", echoes it and hands it to the main thread, then waits until the main
// thread has run it before reading on. So at most one line is in flight. A first line "uci"
// is not echoed; the UCI engine then takes every later line through a sink.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Where lines go once the engine speaks UCI: the reader calls it for every line without
// waiting for the main thread (so "stop" reaches a running search), and once at the end of
// input.
class TLineSink {
 public:
  virtual ~TLineSink() = default;
  virtual void LineArrived(const std::string& line) = 0;
  virtual void InputEnded() = 0;
};

// Sees each WinBoard line on the input thread, after its echo and before its hand-off: what a
// running analysis needs at once (its stop, a status request it answers itself).
class TLineWatcher {
 public:
  virtual ~TLineWatcher() = default;
  // True when the line has been dealt with and is not handed to the main thread.
  virtual bool Consume(const std::string& line) = 0;
  // A line read while the main thread still runs the one before (after LetReaderPeek): true
  // when it has been dealt with at once (it is logged and echoed, and not handed over);
  // otherwise it waits, unlogged, until that line has run.
  virtual bool Peek(const std::string&) { return false; }
  // Whether the line is echoed (every line is, unless the protocol forbids it).
  virtual bool Echoes(const std::string&) { return true; }
  // Input has ended: no line will come to stop a running analysis.
  virtual void InputEnded() {}
};

// The line without the blanks, tabs and carriage returns around it.
std::string TrimmedLine(const std::string& line);
// True for the line that, read first, makes the program speak UCI for the rest of the run.
bool IsUciHello(const std::string& line);

class TWbThread {
 public:
  // Creates the log and starts reading at once, from standard input unless told otherwise.
  void Start(int inputFd = 0);
  // Main thread: waits for the next line; false once input has ended and no line is left.
  bool WaitForLine(std::string& line);
  // Main thread: the line handed over has been run; the reader may read the next one (it
  // already does after LetReaderOn).
  void LineDone();
  // Main thread, while it runs a line: the reader reads on before the line has run, so that a
  // search sees the lines that stop it; the lines it reads wait for their hand-off as before.
  void LetReaderOn();
  // The same, for a search whose output the next lines must not precede: the reader shows
  // each line it reads to the watcher's Peek at once, and logs, echoes and hands over the rest
  // only once the line before has run.
  void LetReaderPeek();
  // Waits for the reader after input has ended.
  void Join();
  // Main thread, while it holds a line: the lines after it go to the sink instead of the
  // hand-off, and are neither echoed nor handed over.
  void SetSink(TLineSink* sink);
  // Set before Start: the watcher of every WinBoard line.
  void SetWatcher(TLineWatcher* watcher) { Watcher = watcher; }

 private:
  void Run();
  void HandOff(const std::string& line);
  void Release();
  // Reader: Peek for a line read while the main thread runs one (after LetReaderPeek), else
  // waits until that line has run; true when Peek dealt with the line.
  bool WaitForRunningLine(const std::string& line);

  std::thread Reader;
  int InputFd = 0;
  std::mutex Lock;
  std::condition_variable Changed;
  std::string LastLine;  // written by the reader before the hand-off, read by the main thread
  bool LinePending = false;
  bool ReaderLetOn = false;  // main thread only: LetReaderOn ran for the line it holds
  bool LineRunning = false;  // the main thread runs a line it took
  bool PeekOnly = false;     // LetReaderPeek ran for that line
  bool InputEnded = false;
  TLineSink* Sink = nullptr;
  TLineWatcher* Watcher = nullptr;
};
