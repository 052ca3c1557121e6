/*
 * Keeps the cut-off counters in 64 bits and narrows them to 32 only when read.
 */
#include "engine/board/history.h"

#include <cstring>
#include <limits>

THistory History;

void THistory::Clear() {
  std::memset(HistoryTable, 0, sizeof HistoryTable);
}

// Depth 6 adds 36; a depth of 0 or less adds nothing.
void THistory::Add(int depth, int from, int to) {
  if (depth > 0) HistoryTable[from][to] += int64_t(depth) * depth;
}

int32_t THistory::Get(int from, int to) const {
  const int64_t v = HistoryTable[from][to];
  return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(v);
}
