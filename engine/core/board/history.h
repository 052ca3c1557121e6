#pragma once
// The history table: how often a quiet move (from, to) caused a cut-off, weighted by depth.
#include <cstdint>

class THistory {
 public:
  void Clear();
  void Add(int depth, int from, int to);
  // The counter as an ordering score, saturated to the 32-bit score range.
  int32_t Get(int from, int to) const {
#ifdef ENGINE_CHECKS
    if (Scores[from][to] != Saturated(HistoryTable[from][to])) __builtin_trap();
#endif
    return Scores[from][to];
  }

  int64_t HistoryTable[128][128];

 private:
  static int32_t Saturated(int64_t counter);
  // Each counter as Get gives it, kept by Add and Clear: the generator reads one per quiet move.
  int32_t Scores[128][128];
};
