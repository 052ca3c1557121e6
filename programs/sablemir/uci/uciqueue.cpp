/*
 * Splits the GUI's lines between two threads under one lock: urgent ones act at once, mostly
 * through StopRequested, and the rest queue for the main thread. Every "go" gets a rising number,
 * and "stop" or "ponderhit" marks the numbers given so far, so neither can touch a later search.
 * The main thread takes a "go" with Next, calls SearchIsOpen for an open search, then SearchEnded,
 * and ResumeAfterPonderHit when that returned true.
 */
#include "programs/sablemir/uci/uciqueue.h"

#include <sstream>

#include "engine/core/search/timecontrol.h"
#include "programs/sablemir/channel.h"

namespace {

std::string FirstWord(const std::string& line) {
  std::istringstream words(line);
  std::string w;
  words >> w;
  return w;
}

}  // namespace

void TUciQueue::LineArrived(const std::string& line) {
  const std::string word = FirstWord(line);
  std::lock_guard<std::mutex> hold(Lock);
  if (word == "stop") {
    // With "go" 2 still waiting this records 2, and Next raises the flag as it takes that search;
    // a later "go" 3 runs normally.
    StoppedUpTo = LastGo;
    if (Searching != 0) StopRequested = true;
  } else if (word == "ponderhit") {
    // The pondering search ends; the main thread goes on with a timed one.
    PonderHitUpTo = LastGo;
    if (Searching != 0 && SearchingPonder) StopRequested = true;
  } else if (word == "quit") {
    Quit = true;
    StopRequested = true;
  } else if (word == "isready" && (Searching != 0 || GoWaiting > 0)) {
    SendLineAsIs("readyok");  // the search runs on; the GUI only asks whether we listen
  } else if (word == "go") {
    Waiting.push_back({line, ++LastGo});
    ++GoWaiting;
  } else if (!word.empty()) {
    Waiting.push_back({line});
  }
  Changed.notify_all();
}

void TUciQueue::InputEnded() {
  std::lock_guard<std::mutex> hold(Lock);
  Ended = true;
  // No "stop" can come any more for a search that waits for one.
  if (Searching != 0 && SearchingInfinite) StopRequested = true;
  Changed.notify_all();
}

bool TUciQueue::Next(TUciCommand& command) {
  std::unique_lock<std::mutex> hold(Lock);
  Changed.wait(hold, [this] { return Quit || !Waiting.empty() || Ended; });
  if (Quit) {
    // A GUI that asked whether the engine is ready before "quit" still gets its answer.
    for (const TUciCommand& waiting : Waiting)
      if (FirstWord(waiting.Line) == "isready") SendLineAsIs("readyok");
    Waiting.clear();
    return false;
  }
  if (Waiting.empty()) return false;
  command = Waiting.front();
  Waiting.pop_front();
  if (command.GoNumber != 0) {
    --GoWaiting;
    Searching = command.GoNumber;
    SearchingInfinite = false;
    StopRequested = StoppedUpTo >= command.GoNumber;
  }
  return true;
}

void TUciQueue::SearchIsOpen(bool ponder) {
  std::lock_guard<std::mutex> hold(Lock);
  SearchingInfinite = true;
  SearchingPonder = ponder;
  // A "ponderhit" that came after Next but before this call found SearchingPonder false and left
  // the flag alone; its recorded number catches it here.
  if (Ended || (ponder && PonderHitUpTo >= Searching)) StopRequested = true;
}

bool TUciQueue::SearchEnded() {
  std::unique_lock<std::mutex> hold(Lock);
  const auto hit = [&] { return SearchingPonder && PonderHitUpTo >= Searching; };
  // An open search may run out of depth early, yet its result must wait for the GUI's word.
  if (SearchingInfinite)
    Changed.wait(hold, [&] { return Quit || Ended || StoppedUpTo >= Searching || hit(); });
  const bool ponderHit = hit() && StoppedUpTo < Searching && !Quit && !Ended;
  // Keeps the number for ResumeAfterPonderHit. A "stop" arriving while Searching is 0 still moves
  // StoppedUpTo, which is compared with this number there.
  LastSearched = Searching;
  Searching = 0;
  SearchingInfinite = SearchingPonder = false;
  StopRequested = Quit;
  return ponderHit;
}

void TUciQueue::ResumeAfterPonderHit() {
  std::lock_guard<std::mutex> hold(Lock);
  Searching = LastSearched;
  StopRequested = Quit || StoppedUpTo >= Searching;
}

bool TUciQueue::QuitRequested() {
  std::lock_guard<std::mutex> hold(Lock);
  return Quit;
}

void TUciQueue::Reset() {
  std::lock_guard<std::mutex> hold(Lock);
  Waiting.clear();
  LastGo = StoppedUpTo = Searching = GoWaiting = LastSearched = PonderHitUpTo = 0;
  SearchingInfinite = SearchingPonder = Quit = Ended = false;
  StopRequested = false;
}
