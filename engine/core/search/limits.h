#pragma once
// What one search may spend: its depth, the time mode with the move's budget, and the limits a
// host adds (a deadline, a node count). The caller fills one in and hands it to Think.
#include <cstdint>

// How the move's time is set: "st N" (a fixed time per move), "sd N" (a fixed depth),
// "level 0 M I" (the whole game with an increment) or "level N M I" (N moves per period).
enum class TimeMode : uint8_t { FixedTime = 0, FixedDepth = 1, WholeGame = 2, Periods = 3 };

inline bool IsLevelMode(TimeMode mode) {
  return mode == TimeMode::WholeGame || mode == TimeMode::Periods;
}

// The limits of one search. The time check applies its rules to the budget; the host's limits
// (a hard limit, a node count) are set by a host or a clock that must not be overrun, and none
// cuts iteration 1, so that a stopped search still leaves a move of the searched position.
struct SearchLimits {
  int32_t MaxDepth = 7;                 // the deepest iteration
  TimeMode Mode = TimeMode::WholeGame;  // the mode the budget came from
  int64_t MoveBudgetMs = 10000;         // milliseconds the move may use by the time check's rules
  int64_t HardLimitMs = 0;  // above 0: milliseconds from the search start it never passes
  int64_t Nodes = 0;        // a node count at which the search stops; 0: none
  // A game move with one legal move ends after iteration 3. An analysis, or a depth, node or
  // mate limit a host asks for, switches that off: the search then does what it was asked.
  bool OnlyMoveShortcut = true;
};
