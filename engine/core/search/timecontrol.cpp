#include "engine/core/search/timecontrol.h"

#include <algorithm>
#include <chrono>

#include "engine/core/board/position.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/search/workers.h"

TTimeState Time;
std::atomic<bool> StopRequested{false};
bool HostBoundSet = false;

namespace {

int64_t SteadyNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t (*clockSource)() = SteadyNow;

// The clock reading past which the search in progress may not run; 0: none. Kept apart from
// the search start, which the time check may restart.
int64_t hardDeadline = 0;

// The host's hard limit and node limit (the nodes of every search thread).
bool HostBoundReached() {
  if (hardDeadline != 0 && ClockNow() >= hardDeadline) return true;
  return Worker.Limits.Nodes != 0 && AllThreadNodes() >= Worker.Limits.Nodes;
}

// The host's limits, checked before the time modes' rules (which never stop iterations 1-3).
bool HostLimitReached() {
  if (Worker.IterDepth < 2) return false;
  return StopRequested.load(std::memory_order_relaxed) ||
         HelperFinished.load(std::memory_order_relaxed) || HostBoundReached();
}

// Calls of StopRaised since the bounds were last read.
uint32_t stopPolls = 0;

}  // namespace

int64_t ClampClockMs(int64_t ms) {
  return std::clamp<int64_t>(ms, -MaxClockMs, MaxClockMs);
}

int64_t ClockNow() {
  return clockSource();
}
void SetClockSource(int64_t (*nowMs)()) {
  clockSource = nowMs ? nowMs : SteadyNow;
}

int64_t ElapsedMs() {
  Time.LastReading = ClockNow();
  return Time.LastReading - Time.SearchStart;
}

void StartSearchClock(const SearchLimits& limits) {
  Time.ExtraMs = limits.Mode != TimeMode::FixedTime ? limits.MoveBudgetMs : 0;
  HostBoundSet = limits.HardLimitMs > 0 || limits.Nodes != 0;
  Time.SearchStart = Time.LastReading = ClockNow();
  hardDeadline = limits.HardLimitMs > 0 ? Time.SearchStart + limits.HardLimitMs : 0;
}

void SetBaseFromGui(TimeMode mode, int64_t centiseconds) {
  if (!IsLevelMode(mode)) return;
  Time.BaseMs = ClampClockMs(std::clamp<int64_t>(centiseconds, -MaxClockMs, MaxClockMs) * 10);
  Time.BaseFromGui = true;
}

TLevelBudget LevelBudget(int64_t baseMs, int64_t incrementMs, int64_t movesLeft,
                         int64_t overheadMs) {
  baseMs = ClampClockMs(baseMs);
  incrementMs = ClampClockMs(incrementMs);
  overheadMs = std::clamp<int64_t>(overheadMs, 0, MaxClockMs / 2000);
  int64_t budget;
  if (movesLeft > 0) {
    const int64_t moves = std::min<int64_t>(movesLeft, 1000);
    const int64_t spare = std::max<int64_t>(0, baseMs - overheadMs * (moves + 1));
    budget = spare / 2 / moves + spare / 2 / MovesAssumedLeft;
  } else {
    const int64_t spare = std::max<int64_t>(0, baseMs - overheadMs * (MovesAssumedLeft + 2));
    budget = spare / MovesAssumedLeft + incrementMs;
  }
  // What is left on the clock less one overhead (never more than a tenth of it).
  const int64_t usable = std::max<int64_t>(1, baseMs - std::min(overheadMs, baseMs / 10));
  const int64_t hard = std::max<int64_t>(1, usable / (movesLeft == 1 ? 2 : 3));
  return {budget, hard};
}

void UpdateMoveBudget(SearchLimits& limits) {
  const bool fromGui = Time.BaseFromGui;
  Time.BaseFromGui = false;
  if (limits.Mode == TimeMode::WholeGame) {
    if (!fromGui) Time.BaseMs = ClampClockMs(Time.BaseMs - Time.MsOfLastSearch);
    const TLevelBudget b =
        LevelBudget(Time.BaseMs, std::max<int64_t>(Time.IncrementMs, 0), 0, GuiOverheadMs);
    if (Time.IncrementMs > 0) Time.BaseMs = ClampClockMs(Time.BaseMs + Time.IncrementMs);
    limits.MoveBudgetMs = b.BudgetMs;
    limits.HardLimitMs = b.HardLimitMs;
  } else if (limits.Mode == TimeMode::Periods) {
    // With the GUI's clock the period is the GUI's: it counts the side's moves from the start
    // of the game, those it played itself (an opening set up with "force") included.
    if (fromGui && Time.MovesPerPeriod > 0)
      Time.MovesLeft = Time.MovesPerPeriod - (Worker.Ply / 2) % Time.MovesPerPeriod;
    Time.MovesLeft -= 1;
    if (!fromGui) Time.BaseMs = ClampClockMs(Time.BaseMs - (Time.LastReading - Time.SearchStart));
    if (Time.MovesLeft <= 0) {
      // A period of zero or fewer moves (bad input) counts as one move.
      Time.MovesLeft = std::max<int64_t>(Time.MovesPerPeriod, 1);
      // The GUI's clock already holds the new period's time.
      if (!fromGui) Time.BaseMs = Time.PeriodBaseMs;
    }
    const TLevelBudget b = LevelBudget(Time.BaseMs, 0, Time.MovesLeft, GuiOverheadMs);
    limits.MoveBudgetMs = b.BudgetMs;
    limits.HardLimitMs = b.HardLimitMs;
  }
}

bool HostStopCheck() {
  if (Worker.IterDepth < 2) return false;
  bool stop = StopRequested.load(std::memory_order_relaxed) ||
              HelperFinished.load(std::memory_order_relaxed);
  // The clock is read at one call in 64 only; a node costs far more than that reading.
  if (!stop && HostBoundSet && (++stopPolls & 63) == 0) stop = HostBoundReached();
  if (stop) Worker.SearchAborted = true;
  return stop;
}

bool TimeUp() {
  if (HostLimitReached()) {
    Worker.SearchAborted = true;
    return true;
  }
  SearchLimits& limits = Worker.Limits;
  const int64_t elapsed = ElapsedMs();
  if (limits.MoveBudgetMs > elapsed) return false;
  if (Worker.IterDepth <= 3) return false;
  if (Worker.FailedLow && Time.ExtraMs > 0) {
    limits.MoveBudgetMs = ClampClockMs(limits.MoveBudgetMs + Time.ExtraMs);
    Time.ExtraMs = 0;
    return false;
  }
  Worker.SearchAborted = true;
  // A spent budget (none or negative) stops the search: ten of it would be no time at all, and
  // the restart below would come at every check.
  if (limits.MoveBudgetMs <= 0 || limits.MoveBudgetMs * 10 >= Time.MsAtImprovement) return true;
  // The recorded time exceeds ten budgets: the clock cannot be trusted, start it again.
  Time.SearchStart = Time.LastReading;
  Worker.SearchAborted = false;
  return false;
}

bool IterationGateCloses(int depth) {
  if (depth <= 5 || !IsLevelMode(Worker.Limits.Mode)) return false;
  return Worker.Limits.MoveBudgetMs * 8 / 10 < ElapsedMs() - GateAllowanceMs;
}
