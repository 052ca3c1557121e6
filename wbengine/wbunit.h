#pragma once
// The input thread of the WinBoard engine: reads standard input byte by byte, logs each line
// as "RECEIVING ", echoes it and hands it to the main thread, then waits until the main
// thread has run it before reading on. So at most one line is in flight.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TWbThread {
 public:
  // Creates the log and starts reading at once, from standard input unless told otherwise.
  void Start(int inputFd = 0);
  // Main thread: waits for the next line; false once input has ended and no line is left.
  bool WaitForLine(std::string& line);
  // Main thread: the line handed over has been run; the reader may read the next one.
  void LineDone();
  // Waits for the reader after input has ended.
  void Join();

 private:
  void Run();
  void HandOff(const std::string& line);

  std::thread Reader;
  int InputFd = 0;
  std::mutex Lock;
  std::condition_variable Changed;
  std::string LastLine;  // written by the reader before the hand-off, read by the main thread
  bool LinePending = false;
  bool InputEnded = false;
};
