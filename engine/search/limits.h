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

// The limits of one search. None of the host's limits is set unless a host sets it, and none
// cuts iteration 1, so that a stopped search still leaves a move of the searched position.
struct SearchLimits {
  int32_t MaxDepth = 7;                 // the deepest iteration
  TimeMode Mode = TimeMode::WholeGame;  // the mode the budget came from
  int32_t MoveBudget = 10;              // seconds the move may use
  int64_t LimitMs = 0;   // above 0: the move's time in milliseconds, checked instead of the budget
  int64_t Deadline = 0;  // a ClockNow() reading at which the search stops; 0: none
  int64_t Nodes = 0;     // a node count at which the search stops; 0: none
};
