#pragma once
// Time control in whole seconds: the four modes, the per-move budget, the time check of the
// search and the gate before each iteration.
#include <atomic>
#include <cstdint>

#include "engine/search/limits.h"

// The clock state of the modes "level 0 M I" (2) and "level N M I" (3).
struct TTimeState {
  int64_t Base = 300;          // seconds left on the engine's clock
  int64_t Increment = 0;       // mode 2: seconds added per move
  int64_t MovesLeft = 0;       // mode 3: moves until the period ends
  int64_t MovesPerPeriod = 0;  // mode 3
  int64_t PeriodBase = 0;      // mode 3: restored at each new period
  int64_t Extra = 0;           // seconds granted once after a fail low (set by Think)
  int64_t SearchStart = 0;     // clock readings in milliseconds
  int64_t LastReading = 0;
  int64_t SecondsAtImprovement = 0;  // search start to the last accepted root move or iteration
  int64_t SecondsOfLastSearch = 0;   // search start to the end of the last completed iteration
  bool BaseFromGui = false;          // Base was just set from the GUI's clock ("time")
};

constexpr int32_t MovesAssumedLeft = 30;
constexpr int32_t TwelveHours = 43200;

extern TTimeState Time;

// The clock: milliseconds of a monotonic clock. Tests may install their own.
int64_t ClockNow();
void SetClockSource(int64_t (*nowMs)());

// Whole seconds from the search start to now (and records the reading).
int64_t ElapsedSeconds();

// Before every engine move: the budget of the move from the mode of `limits`.
void UpdateMoveBudget(SearchLimits& limits);
// Sablemir, the GUI's "time N": N centiseconds are left on the engine's clock. In the level
// modes this replaces the base the whole-second readings kept, which falls behind the GUI's
// clock by the fractions of every move; the next budget update then takes nothing off it, and
// counts the moves left in the period from the game's moves, as the GUI does.
void SetBaseFromGui(TimeMode mode, int64_t centiseconds);
// Raised by another thread (the UCI reader's "stop"): the search ends at its next time check.
extern std::atomic<bool> StopRequested;

// The host's limits alone, cheap enough for every node (the clock is read now and then only):
// true, and the search aborted, once one is reached, from iteration 2 on.
bool HostStopCheck();
// Set by Think: whether the search in progress has a host's deadline or node limit.
extern bool HostBoundSet;
inline bool StopRaised() {
  if (!StopRequested.load(std::memory_order_relaxed) && !HostBoundSet)
    return false;  // no host limit is set: the WinBoard engine and the window program
  return HostStopCheck();
}

// Before a search: the clock starts, and the fail-low extra is taken from the limits.
void StartSearchClock(const SearchLimits& limits);

// The time check of the search in progress (Search.Limits): true means stop. Apart from the host's
// limits, the first three iterations are never cut.
bool TimeUp();
// Before iteration `depth`: true when a level mode has used more than 80% of its budget.
bool IterationGateCloses(int depth);
