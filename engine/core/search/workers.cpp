#include "engine/core/search/workers.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/board/position.h"
#include "engine/core/eval/teval.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/worker.h"

std::atomic<bool> HelperStop{false};
std::atomic<bool> HelperFinished{false};

namespace {

// The most helpers: a worker per thread of the largest machines a user is likely to have.
constexpr int MaxHelpers = 255;  // MaxSearchThreads - 1

// A helper's caches, zeroed (calloc: the system gives zero pages, which cost nothing until used).
struct TFreeCaches {
  void operator()(TEvalCaches* caches) const { std::free(caches); }
};

struct THelper {
  int Index = 0;      // 1.. (the main thread is 0)
  uint64_t Seen = 0;  // the number of the last search it took part in (or that was before it)
  std::unique_ptr<TEvalCaches, TFreeCaches> Caches;
  std::atomic<int64_t> Nodes{0};
  std::thread Thread;
};

std::mutex mutex;
std::condition_variable wake;  // the helpers wait on it for a search or for their end
std::condition_variable done;  // the main thread waits on it for the helpers' copies and parking
std::vector<std::unique_ptr<THelper>> helpers;
// The main thread's worker, which the helpers copy at the start of a search (see CopyStart).
// Set by the main thread under `mutex` before it wakes them.
const TWorker* mainWorker = nullptr;
THelperResult deepest;      // under `mutex`
uint64_t searchNumber = 0;  // counts the searches started, so that a helper sees a new one
int copies = 0, parked = 0;
bool ending = false;

// A helper's copy of the main thread's position and stacks up to its ply, and of what its
// search was given (the limits, the root choice, the game's earlier positions) with its
// killers; the parameters are shared.
void CopyStart() {
  const TWorker& main = *mainWorker;
  const int ply = main.Ply;
  Worker.Position = main.Position;
  std::memcpy(Worker.PositionStack, main.PositionStack, sizeof(TPosition) * size_t(ply + 1));
  std::memcpy(Worker.MoveHistory, main.MoveHistory, sizeof(MoveRec) * size_t(ply + 1));
  std::memcpy(Worker.KeyHistory, main.KeyHistory, sizeof(int32_t) * size_t(ply + 1));
  std::memcpy(Worker.EpHistory, main.EpHistory, sizeof(uint8_t) * size_t(ply + 1));
  Worker.Ply = ply;
  Worker.Limits = main.Limits;
  Worker.Root = main.Root;
  Worker.Game = main.Game;
  std::memcpy(Worker.Killers, main.Killers, sizeof Worker.Killers);
}

void HelperLoop(THelper* h) {
  Worker.EvalWork.EvalCache = h->Caches->EvalCache;
  Worker.EvalWork.PawnCache = h->Caches->PawnCache;
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    wake.wait(lock, [&] { return ending || searchNumber != h->Seen; });
    if (ending) return;
    h->Seen = searchNumber;
    CopyStart();
    ++copies;
    done.notify_all();
    lock.unlock();
    Worker.HelperThink(h->Index, h->Nodes);
    lock.lock();
    ++parked;
    done.notify_all();
  }
}

void EndHelpers() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    ending = true;
    HelperStop.store(true, std::memory_order_relaxed);  // a search still running ends too
  }
  wake.notify_all();
  for (auto& h : helpers) h->Thread.join();
  helpers.clear();
  ending = false;
}

// Ends the helpers when the program ends, even from inside a search (a "quit" read while the
// main thread searches).
struct THelpersEnd {
  ~THelpersEnd() { EndHelpers(); }
} helpersEnd;

}  // namespace

int SetWorkerThreads(int count) {
  const int wanted = std::clamp(count - 1, 0, MaxHelpers);
  if (wanted == int(helpers.size())) return wanted + 1;
  EndHelpers();
  for (int i = 1; i <= wanted; ++i) {
    auto h = std::make_unique<THelper>();
    h->Index = i;
    h->Seen = searchNumber;  // no other thread changes it now: the helpers are ended
    h->Caches.reset(static_cast<TEvalCaches*>(std::calloc(1, sizeof(TEvalCaches))));
    if (!h->Caches) break;
    helpers.push_back(std::move(h));
  }
  for (auto& h : helpers) h->Thread = std::thread(HelperLoop, h.get());
  return int(helpers.size()) + 1;
}

int WorkerThreads() {
  return int(helpers.size()) + 1;
}

void StartHelpers(const TWorker& main) {
  // The flag of an earlier search, with more threads, must not end this one.
  HelperFinished.store(false, std::memory_order_relaxed);
  if (helpers.empty()) return;
  std::unique_lock<std::mutex> lock(mutex);
  mainWorker = &main;
  HelperStop.store(false, std::memory_order_relaxed);
  deepest.Depth = 0;
  for (auto& h : helpers) h->Nodes.store(0, std::memory_order_relaxed);
  copies = parked = 0;
  ++searchNumber;
  wake.notify_all();
  done.wait(lock, [] { return copies == int(helpers.size()); });
}

void StopHelpers() {
  if (helpers.empty()) return;
  HelperStop.store(true, std::memory_order_relaxed);
  std::unique_lock<std::mutex> lock(mutex);
  done.wait(lock, [] { return parked == int(helpers.size()); });
}

bool HelperSkipsDepth(int index, int depth, int maxDepth) {
  if (depth >= maxDepth) return false;
  // Helpers take cycles of growing length: the first two a cycle of one iteration searched,
  // one left out (starting apart by one), the next four of two and two, then six of three
  // and three, and so on, each starting one iteration later than the one before; helper 21
  // starts over with the cycles of helper 1 (2 + 4 + 6 + 8 helpers before it).
  int k = (index - 1) % 20, size = 1;
  while (k >= 2 * size) {
    k -= 2 * size;
    ++size;
  }
  return ((depth + k) / size) % 2 != 0;
}

void PublishHelperResult(int32_t depth, int32_t score, const MoveRec& move, const TLineText& line,
                         bool last) {
  std::lock_guard<std::mutex> lock(mutex);
  if (depth > deepest.Depth) {
    deepest.Depth = depth;
    deepest.Score = score;
    deepest.Move = move;
    deepest.Line = line;
  }
  if (last) HelperFinished.store(true, std::memory_order_relaxed);
}

THelperResult DeepestHelperResult() {
  if (helpers.empty()) return {};
  std::lock_guard<std::mutex> lock(mutex);
  return deepest;
}

int64_t AllThreadNodes() {
  return Worker.Stat.Nodes + HelperNodes();
}

int64_t HelperNodes() {
  int64_t n = 0;
  for (const auto& h : helpers) n += h->Nodes.load(std::memory_order_relaxed);
  return n;
}
