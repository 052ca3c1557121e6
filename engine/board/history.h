#pragma once
// The history table: how often a quiet move (from, to) caused a cut-off, weighted by depth.
#include <cstdint>

class THistory {
 public:
  THistory() { Clear(); }
  void Clear();
  void Add(int depth, int from, int to);
  // The counter as an ordering score, saturated to the 32-bit score range.
  int32_t Get(int from, int to) const;

  int64_t HistoryTable[128][128];
};

// The one history table of the program.
extern THistory History;
