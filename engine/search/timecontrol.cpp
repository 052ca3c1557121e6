#include "engine/search/timecontrol.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/board/position.h"
#include "engine/search/hashtable.h"
#include "engine/search/search.h"
#include "engine/search/stats.h"

TTimeState Time;
bool HostBoundSet = false;
std::atomic<bool> StopRequested{false};

namespace {

int64_t SteadyNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t (*clockSource)() = SteadyNow;

int32_t ClampBudget(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// The host's deadline and node limit.
bool HostBoundReached() {
  const SearchLimits& l = Search.Limits;
  if (l.Deadline != 0 && ClockNow() >= l.Deadline) return true;
  return l.Nodes != 0 && Stat.Nodes >= l.Nodes;
}

// The host's limits, checked before the time modes' rules (which never stop iterations 1-3).
bool HostLimitReached() {
  if (Search.IterDepth < 2) return false;
  return StopRequested.load(std::memory_order_relaxed) || HostBoundReached();
}

// Calls of StopRaised since the bounds were last read.
uint32_t stopPolls = 0;

}  // namespace

int64_t ClockNow() {
  return clockSource();
}
void SetClockSource(int64_t (*nowMs)()) {
  clockSource = nowMs ? nowMs : SteadyNow;
}

int64_t ElapsedSeconds() {
  Time.LastReading = ClockNow();
  return (Time.LastReading - Time.SearchStart) / 1000;
}

void StartSearchClock(const SearchLimits& limits) {
  Time.Extra = limits.Mode != TimeMode::FixedTime ? limits.MoveBudget : 0;
  HostBoundSet = limits.Deadline != 0 || limits.Nodes != 0;
  Time.SearchStart = Time.LastReading = ClockNow();
}

void SetBaseFromGui(TimeMode mode, int64_t centiseconds) {
  if (!IsLevelMode(mode)) return;
  Time.Base = centiseconds / 100;
  Time.BaseFromGui = true;
}

void UpdateMoveBudget(SearchLimits& limits) {
  const bool fromGui = Time.BaseFromGui;
  Time.BaseFromGui = false;
  if (limits.Mode == TimeMode::WholeGame) {
    if (!fromGui) Time.Base -= Time.SecondsOfLastSearch;
    int64_t budget = Time.Base / MovesAssumedLeft;
    if (Time.Increment > 0) {
      budget += Time.Increment;
      Time.Base += Time.Increment;
    }
    limits.MoveBudget = ClampBudget(budget);
  } else if (limits.Mode == TimeMode::Periods) {
    // With the GUI's clock the period is the GUI's: it counts the side's moves from the start
    // of the game, those it played itself (an opening set up with "force") included.
    if (fromGui && Time.MovesPerPeriod > 0)
      Time.MovesLeft = Time.MovesPerPeriod - (Ply / 2) % Time.MovesPerPeriod;
    Time.MovesLeft -= 1;
    if (!fromGui) Time.Base -= (Time.LastReading - Time.SearchStart) / 1000;
    if (Time.MovesLeft == 0) {
      Time.MovesLeft = Time.MovesPerPeriod;
      // The GUI's clock already holds the new period's time.
      if (!fromGui) Time.Base = Time.PeriodBase;
    }
    // A period of zero or fewer moves (bad input) divides by one instead.
    const int64_t left = std::max<int64_t>(Time.MovesLeft, 1);
    limits.MoveBudget = ClampBudget(Time.Base / 2 / left + Time.Base / 2 / MovesAssumedLeft);
  }
}

bool HostStopCheck() {
  if (Search.IterDepth < 2) return false;
  bool stop = StopRequested.load(std::memory_order_relaxed);
  // The clock is read at one call in 64 only; a node costs far more than that reading.
  if (!stop && HostBoundSet && (++stopPolls & 63) == 0) stop = HostBoundReached();
  if (stop) SearchAborted = true;
  return stop;
}

bool TimeUp() {
  if (HostLimitReached()) {
    SearchAborted = true;
    return true;
  }
  SearchLimits& limits = Search.Limits;
  const int64_t elapsed = ElapsedSeconds();
  if (limits.LimitMs > 0) {
    if (Time.LastReading - Time.SearchStart < limits.LimitMs || Search.IterDepth <= 3) return false;
    SearchAborted = true;
    return true;
  }
  if (limits.MoveBudget > elapsed) return false;
  if (Search.IterDepth <= 3) return false;
  if (Search.FailedLow && Time.Extra > 0) {
    limits.MoveBudget = ClampBudget(int64_t(limits.MoveBudget) + Time.Extra);
    Time.Extra = 0;
    return false;
  }
  SearchAborted = true;
  // A spent (negative) budget counts as none, so that it stops the search.
  if (std::max<int64_t>(limits.MoveBudget, 0) * 10 >= Time.SecondsAtImprovement) return true;
  // The recorded seconds exceed ten budgets: the clock cannot be trusted, start it again.
  Time.SearchStart = Time.LastReading;
  SearchAborted = false;
  return false;
}

bool IterationGateCloses(int depth) {
  if (depth <= 5 || !IsLevelMode(Search.Limits.Mode)) return false;
  return int64_t(Search.Limits.MoveBudget) * 8 / 10 < ElapsedSeconds() - 1;
}
