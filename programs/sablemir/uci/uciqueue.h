#pragma once
// The lines of a UCI session between the input thread and the main thread. The input thread
// answers what cannot wait for a running search ("stop", "quit", "isready" while searching);
// every other line waits in order for the main thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "programs/sablemir/wbunit.h"

// A command line for the main thread; a "go" carries its number, counted from 1.
struct TUciCommand {
  std::string Line;
  int64_t GoNumber = 0;
};

class TUciQueue final : public TLineSink {
 public:
  // Input thread.
  void LineArrived(const std::string& line) override;
  void InputEnded() override;

  // Main thread: waits for the next command; false at "quit", or once input has ended and
  // every command has been taken. Taking a "go" starts its search: the stop flag is raised
  // at once when a "stop" has already come for it.
  bool Next(TUciCommand& command);
  // The search of the "go" taken last is open: only "stop" ends it (or "quit", or the end of
  // input, which also stops it); a pondering one also ends at "ponderhit".
  void SearchIsOpen(bool ponder);
  // The search of the "go" taken last has ended; an open one first waits here for its end.
  // True when "ponderhit" ended a pondering search (and no "stop" came).
  bool SearchEnded();
  // After a ponderhit: the same "go" searches again, until its limits or its "stop".
  void ResumeAfterPonderHit();
  bool QuitRequested();
  // Back to the state before the first line: no command waiting, no search, no "stop" or
  // "quit" heard, input open. A harness that runs one session after another in one process
  // calls it between sessions.
  void Reset();

 private:
  std::mutex Lock;
  std::condition_variable Changed;
  std::deque<TUciCommand> Waiting;
  int64_t LastGo = 0;       // number of the last "go" received
  int64_t StoppedUpTo = 0;  // every "go" up to this number has had its "stop"
  int64_t Searching = 0;    // number of the "go" the main thread runs, 0 for none
  bool SearchingInfinite = false;
  bool SearchingPonder = false;
  int64_t LastSearched = 0;   // number of the "go" the main thread ran last
  int64_t PonderHitUpTo = 0;  // every "go" up to this number has had its "ponderhit"
  int64_t GoWaiting = 0;      // "go" lines in Waiting
  bool Quit = false;
  bool Ended = false;
};
