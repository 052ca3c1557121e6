#include "engine/game/threads.h"

#include <algorithm>

#include "engine/core/search/workers.h"

namespace {

int threadCount = 1;

}  // namespace

void SetSearchThreads(int threads) {
  // The helpers are created (or ended) now, between searches; fewer than asked for when their
  // caches find no memory.
  threadCount = SetWorkerThreads(std::clamp(threads, 1, MaxSearchThreads));
}

int SearchThreads() {
  return threadCount;
}
