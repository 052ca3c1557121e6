#pragma once
// Time control in milliseconds: the four modes, the per-move budget, the time check of the
// search and the gate before each iteration.
#include <atomic>
#include <cstdint>

#include "engine/core/search/limits.h"

// The clock state of the modes "level 0 M I" (2) and "level N M I" (3), and the readings of
// the search in progress. All times in milliseconds.
struct TTimeState {
  int64_t BaseMs = 300000;     // left on the engine's clock
  int64_t IncrementMs = 0;     // mode 2: added per move
  int64_t MovesLeft = 0;       // mode 3: moves until the period ends
  int64_t MovesPerPeriod = 0;  // mode 3
  int64_t PeriodBaseMs = 0;    // mode 3: restored at each new period
  int64_t ExtraMs = 0;         // granted once after a fail low (set by Think)
  int64_t SearchStart = 0;     // clock readings
  int64_t LastReading = 0;
  int64_t MsAtImprovement = 0;  // search start to the last accepted root move or iteration
  int64_t MsOfLastSearch = 0;   // search start to the end of the last completed iteration
  bool BaseFromGui = false;     // BaseMs was just set from the GUI's clock ("time")
};

constexpr int32_t MovesAssumedLeft = 30;
constexpr int64_t TwelveHoursMs = 43200000;
// Every time that reaches the budget is held within this (a year), so that no sum or product
// of the budgeting overflows whatever number a command gives.
constexpr int64_t MaxClockMs = 365LL * 24 * 3600 * 1000;
// A GUI's own time between its clock reading and the engine's move, per move still to come.
constexpr int64_t GuiOverheadMs = 50;
// The iteration gate's allowance: a new iteration starts while no more than 80% of the budget
// and this much more is used.
constexpr int64_t GateAllowanceMs = 1000;

// What a fixed time per move that a GUI enforces keeps in hand: a tenth, at most this much.
constexpr int64_t FixedTimeReserveMaxMs = 300;
inline int64_t FixedTimeReserveMs(int64_t moveMs) {
  return moveMs / 10 < FixedTimeReserveMaxMs ? moveMs / 10 : FixedTimeReserveMaxMs;
}

extern TTimeState Time;

int64_t ClampClockMs(int64_t ms);

// The clock: milliseconds of a monotonic clock. Tests may install their own.
int64_t ClockNow();
void SetClockSource(int64_t (*nowMs)());

// Milliseconds from the search start to now (and records the reading).
int64_t ElapsedMs();

// The budget of a level mode for the next move from the time left on the clock: the whole
// game (movesLeft 0) takes a thirtieth of it and the increment, a period (movesLeft moves
// until it ends) half of it shared by those moves and half by thirty. overheadMs is taken off
// for every move still to come. The hard limit keeps the clock from running out: a third of
// what is left (half for the period's last move).
struct TLevelBudget {
  int64_t BudgetMs, HardLimitMs;
};
TLevelBudget LevelBudget(int64_t baseMs, int64_t incrementMs, int64_t movesLeft,
                         int64_t overheadMs);

// Before every engine move: the budget of the move from the mode of `limits`.
void UpdateMoveBudget(SearchLimits& limits);
// Sablemir, the GUI's "time N": N centiseconds are left on the engine's clock. In the level
// modes this replaces the base the readings kept, which falls behind the GUI's clock by what
// the GUI spends itself; the next budget update then takes nothing off it, and counts the
// moves left in the period from the game's moves, as the GUI does.
void SetBaseFromGui(TimeMode mode, int64_t centiseconds);
// Raised by another thread (the UCI reader's "stop"): the search ends at its next time check.
extern std::atomic<bool> StopRequested;

// The host's limits alone, cheap enough for every node (the clock is read now and then only):
// true, and the search aborted, once one is reached, from iteration 2 on.
bool HostStopCheck();
// Set by Think: whether the search in progress has a hard limit or a node limit.
extern bool HostBoundSet;
inline bool StopRaised() {
  if (!StopRequested.load(std::memory_order_relaxed) && !HostBoundSet)
    return false;  // no host limit is set
  return HostStopCheck();
}

// Before a search: the clock starts, and the fail-low extra is taken from the limits.
void StartSearchClock(const SearchLimits& limits);

// The time check of the search in progress (Worker.Limits): true means stop. Apart from the
// host's limits, the first three iterations are never cut.
bool TimeUp();
// Before iteration `depth`: true when a level mode has used more than 80% of its budget.
bool IterationGateCloses(int depth);
