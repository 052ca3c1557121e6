#pragma once
// The helper threads of the search. The thread that calls Think (the main thread) searches as
// always; each helper thread has a worker of its own (its thread's Worker: position, stacks,
// move list, history, killers, counters, line texts and evaluation caches) and searches the same
// root through the same iterative deepening, sharing only the transposition table. The main
// thread alone reads the clock, reports and chooses the move; the helpers run only while it
// searches.
#include <atomic>
#include <cstdint>

#include "engine/core/search/linetext.h"

class TWorker;

// Sets the count of search threads: the main thread and count - 1 helpers, created or ended
// here, between searches, each with its evaluation caches allocated now. Returns the count in
// effect, fewer when the memory for a helper's caches is not there.
int SetWorkerThreads(int count);
int WorkerThreads();

// Whether helper `index` (1..) leaves out iteration `depth`, so that the threads spread over
// neighbouring depths instead of all searching one (the deepest iteration is never left out).
bool HelperSkipsDepth(int index, int depth, int maxDepth);

// From the main thread's Think: the helpers copy the position and its stacks, the limits, the
// root choice, the game start and the killers of `main`, and start searching; returns once each
// has copied.
void StartHelpers(const TWorker& main);
// Stops the helpers' searches and returns once each is parked again.
void StopHelpers();
// The nodes the helpers have searched since StartHelpers (0 without helpers), and those of
// every thread: the main thread's Stat.Nodes and the helpers'.
int64_t HelperNodes();
int64_t AllThreadNodes();

// Raised by StopHelpers: a helper's nodes end their search when they see it.
extern std::atomic<bool> HelperStop;

// The deepest iteration a helper has completed in the search in progress: its depth, score,
// move and line. Depth 0: none yet.
struct THelperResult {
  int32_t Depth = 0;
  int32_t Score = 0;
  MoveRec Move{};
  TLineText Line;
};

// From a helper that has completed iteration `depth` of the search: kept when it is deeper than
// every other helper's; `last`, the search's deepest iteration, ends the search.
void PublishHelperResult(int32_t depth, int32_t score, const MoveRec& move, const TLineText& line,
                         bool last);
// The deepest helper result of the search in progress (Depth 0: none).
THelperResult DeepestHelperResult();
// Raised when a helper has completed the search's deepest iteration: the main thread then ends
// its own search and takes that result.
extern std::atomic<bool> HelperFinished;
