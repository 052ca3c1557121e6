#include "engine/game/threads.h"

#include <algorithm>

namespace {

int threadCount = 1;

}  // namespace

void SetSearchThreads(int threads) {
  threadCount = std::clamp(threads, 1, MaxSearchThreads);
}

int SearchThreads() {
  return threadCount;
}
