/*
 * Sums squared depths in 64-bit counters and refreshes a capped 32-bit copy with each change.
 */
#include "engine/core/board/history.h"

#include <cstring>
#include <limits>

void THistory::Clear() {
  std::memset(HistoryTable, 0, sizeof HistoryTable);
  std::memset(Scores, 0, sizeof Scores);
}

void THistory::Add(int depth, int from, int to) {
  // Squared, a depth of -3 would add 9.
  if (depth <= 0) return;
  HistoryTable[from][to] += int64_t(depth) * depth;
  Scores[from][to] = Saturated(HistoryTable[from][to]);
}

int32_t THistory::Saturated(int64_t counter) {
  // A counter of 2^31 gives 2^31 - 1, not a negative score.
  return counter > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : int32_t(counter);
}
