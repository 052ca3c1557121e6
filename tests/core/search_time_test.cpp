// Time control in milliseconds: the budget of each mode, the time check and the iteration gate.
#include <cstdlib>

#include "engine/core/search/timecontrol.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

using TimeTest = SearchTest;

TEST_F(TimeTest, TheLevelCommandReadsItsFieldsByPosition) {
  const LevelCase cases[] = {
      {"level 0 5 0", 2, 10000, 300000, 0, 0},
      {"level 0 5 2", 2, 10000, 300000, 2000, 0},
      {"level 0 120 12", 2, 240000, 7200000, 12000, 0},
      {"level 40 5 0", 3, 10000, 300000, 0, 40},
      // An increment with a fraction counts it, to the millisecond.
      {"level 0 1 0.1", 2, 2000, 60000, 100, 0},
      {"level 0 1 0.5", 2, 2000, 60000, 500, 0},
      {"level 0 1 1.25", 2, 2000, 60000, 1250, 0},
      {"level 0 1 0.0005", 2, 2000, 60000, 0, 0},
      {"level 0 - 0", 2, 77, 300000, 0, 0},     // no number: the mode stays set, nothing else
      {"level 4-0 5 0", 3, 77, 300000, 0, 0},   // a period that does not convert
      {"level 0 5 -", 2, 10000, 300000, 0, 0},  // an increment that does not convert
      {"level 0 5 0.x", 2, 10000, 300000, 0, 0},
      {"level 0 99999999999 0", 2, 77, 300000, 0, 0},
  };
  for (const LevelCase& c : cases) {
    GameLimits.MaxDepth = 3;
    ExpectLevelReads(c);
    EXPECT_EQ(GameLimits.MaxDepth, 28) << c.line;
  }
}

// At controls of a minute and more, the budget in milliseconds stays within a second of what
// the rules give in whole seconds: a thirtieth of the base (and the increment), or half the
// base over the moves left and half over thirty.
TEST_F(TimeTest, BudgetsStayWithinASecondOfTheWholeSecondRules) {
  const struct {
    const char* line;
    int64_t usedSeconds;  // by the previous search
    int64_t wholeSeconds;
  } cases[] = {
      {"level 0 5 0", 0, 10},
      {"level 0 5 0", 20, (300 - 20) / 30},
      {"level 0 5 2", 0, 10 + 2},
      {"level 0 1 0", 0, 2},
      {"level 0 1 1", 10, 50 / 30 + 1},
      {"level 0 120 12", 100, 7100 / 30 + 12},
      {"level 40 5 0", 0, 300 / 2 / 39 + 300 / 2 / 30},
      {"level 40 1 0", 0, 60 / 2 / 39 + 60 / 2 / 30},
  };
  for (const auto& c : cases) {
    Time = TTimeState();
    ExecuteCommand(c.line);
    Time.MsOfLastSearch = c.usedSeconds * 1000;
    Time.SearchStart = 0;
    Time.LastReading = c.usedSeconds * 1000;
    UpdateMoveBudget(GameLimits);
    EXPECT_LT(std::abs(GameLimits.MoveBudgetMs - c.wholeSeconds * 1000), 1000) << c.line;
  }
}

TEST_F(TimeTest, GameTimeTakesAThirtiethOfWhatIsLeftAndAddsTheIncrement) {
  ExecuteCommand("level 0 5 0");
  UpdateMoveBudget(GameLimits);
  const int64_t first = GameLimits.MoveBudgetMs;
  Time.MsOfLastSearch = 20500;
  UpdateMoveBudget(GameLimits);
  EXPECT_EQ(Time.BaseMs, 300000 - 20500);  // the fraction of a second counts
  EXPECT_LT(GameLimits.MoveBudgetMs, first);
  // Ten seconds and a tenth a move: the increment is the larger part of the budget.
  ExecuteCommand("level 0 0:10 0.1");
  Time.MsOfLastSearch = 0;
  UpdateMoveBudget(GameLimits);
  EXPECT_EQ(Time.BaseMs, 10100);
  EXPECT_GT(GameLimits.MoveBudgetMs, 300);
  EXPECT_LT(GameLimits.MoveBudgetMs, 10000 / 30 + 100);
}

TEST_F(TimeTest, APeriodSharesItsBaseAndStartsAgainAfterItsLastMove) {
  ExecuteCommand("level 40 5 0");
  int64_t first = 0;
  for (int move = 1; move <= 40; ++move) {
    Time.SearchStart = 0;
    Time.LastReading = 3250;  // each search used 3.25 seconds
    UpdateMoveBudget(GameLimits);
    EXPECT_EQ(Time.BaseMs, move < 40 ? 300000 - 3250 * move : 300000) << move;
    EXPECT_EQ(Time.MovesLeft, move < 40 ? 40 - move : 40) << move;
    if (move == 1) first = GameLimits.MoveBudgetMs;
  }
  // The new period's first move is budgeted as the game's first was.
  UpdateMoveBudget(GameLimits);
  EXPECT_EQ(GameLimits.MoveBudgetMs, first);
}

// The period's last move (one move per period, or the GUI's count) never takes the clock: the
// hard limit keeps the GUI's overhead and more on it, whatever the fail-low extension adds.
TEST_F(TimeTest, TheLastMoveOfAPeriodKeepsAMargin) {
  for (const char* line : {"level 1 0:04 0", "level 2 0:06 0", "level 1 1 0"}) {
    ExecuteCommand(line);
    for (int move = 1; move <= 4; ++move) {
      Time.SearchStart = Time.LastReading = 0;
      UpdateMoveBudget(GameLimits);
      EXPECT_GT(GameLimits.HardLimitMs, 0) << line;
      EXPECT_LE(GameLimits.HardLimitMs, Time.BaseMs - 2 * GuiOverheadMs) << line << " " << move;
      EXPECT_LE(GameLimits.MoveBudgetMs, Time.BaseMs) << line;
    }
  }
}

TEST_F(TimeTest, FixedTimeAndFixedDepthKeepTheirBudget) {
  for (const char* line : {"st 7", "sd 6"}) {
    ExecuteCommand(line);
    const int64_t budget = GameLimits.MoveBudgetMs;
    Time.MsOfLastSearch = 50000;
    UpdateMoveBudget(GameLimits);
    EXPECT_EQ(GameLimits.MoveBudgetMs, budget) << line;
  }
}

TEST_F(TimeTest, EveryClockNumberIsHeldWithinAYear) {
  const TLevelBudget a = LevelBudget(INT64_MAX, INT64_MAX, 0, INT64_MAX);
  const TLevelBudget b = LevelBudget(INT64_MIN, INT64_MIN, INT64_MAX, -1);
  for (const TLevelBudget& x : {a, b}) {
    EXPECT_LE(x.BudgetMs, 2 * MaxClockMs);
    EXPECT_GE(x.BudgetMs, 0);
    EXPECT_GT(x.HardLimitMs, 0);
    EXPECT_LE(x.HardLimitMs, MaxClockMs);
  }
}

struct CheckCase {
  const char* name;
  int64_t budgetMs, elapsedMs, atImprovementMs;
  int iterDepth;
  bool failedLow;
  int64_t extraMs;
  bool stop;
  int64_t budgetAfterMs;
};

TEST_F(TimeTest, TheTimeCheck) {
  const CheckCase cases[] = {
      {"budget left", 10000, 9999, 0, 8, false, 0, false, 10000},
      {"first three iterations are never cut", 10000, 50000, 0, 3, false, 0, false, 10000},
      {"spent budget stops from iteration 4", 10000, 10000, 5000, 4, false, 0, true, 10000},
      {"a fraction of a second counts", 400, 401, 100, 5, false, 0, true, 400},
      {"a fail low adds the extra once", 10000, 10000, 5000, 6, true, 10000, false, 20000},
      {"no extra after the fail low", 10000, 10000, 5000, 6, true, 0, true, 10000},
      {"a negative budget stops", -5000, 0, 0, 4, false, 0, true, -5000},
      {"a budget of none stops", 0, 3, 2, 4, false, 0, true, 0},
      {"an improvement beyond ten budgets restarts the clock", 10000, 12000, 150000, 6, false, 0,
       false, 10000},
  };
  for (const CheckCase& c : cases) {
    Time = TTimeState();
    testClockMs = c.elapsedMs;
    Time.SearchStart = 0;
    Time.MsAtImprovement = c.atImprovementMs;
    Time.ExtraMs = c.extraMs;
    Worker.Limits = SearchLimits{};
    Worker.Limits.MoveBudgetMs = c.budgetMs;
    Worker.IterDepth = c.iterDepth;
    Worker.FailedLow = c.failedLow;
    Worker.SearchAborted = false;
    EXPECT_EQ(TimeUp(), c.stop) << c.name;
    EXPECT_EQ(Worker.SearchAborted, c.stop) << c.name;
    EXPECT_EQ(Worker.Limits.MoveBudgetMs, c.budgetAfterMs) << c.name;
  }
  EXPECT_EQ(Time.SearchStart, 12000);  // the last case restarted the clock
}

// The hard limit stops a search from iteration 2 on, whatever the budget says.
TEST_F(TimeTest, TheHardLimitEndsTheSearch) {
  const struct {
    const char* name;
    int64_t elapsedMs, hardMs;
    int iterDepth;
    bool stop;
  } cases[] = {
      {"under the limit", 699, 700, 6, false},
      {"at the limit", 700, 700, 6, true},
      {"inside the first three iterations", 700, 700, 2, true},
      {"not in iteration 1", 5000, 700, 1, false},
  };
  for (const auto& c : cases) {
    Time = TTimeState();
    SearchLimits limits;
    limits.HardLimitMs = c.hardMs;
    limits.MoveBudgetMs = TwelveHoursMs;
    testClockMs = 0;
    Worker.Limits = limits;
    StartSearchClock(limits);
    testClockMs = c.elapsedMs;
    Worker.IterDepth = c.iterDepth;
    Worker.SearchAborted = false;
    EXPECT_EQ(TimeUp(), c.stop) << c.name;
    EXPECT_EQ(Worker.SearchAborted, c.stop) << c.name;
  }
  Time = TTimeState();
}

// A clock that reads 0 at the search start and 90 seconds at every later reading.
int clockReads = 0;
int64_t LateClock() {
  return clockReads++ == 0 ? 0 : 90000;
}

TEST_F(TimeTest, LevelModesStartNoIterationAfterFiveOnceEightyPercentAreGone) {
  const struct {
    const char* line;
    int64_t budgetMs;
    int lastIteration;
  } cases[] = {
      {"level 0 50 0", 111000, 5},  // 88.8 s < 90 s less the gate's second
      {"level 40 50 0", 111000, 5}, {"level 0 50 0", 112600, 6},  // 90.08 s is not
      {"sd 6", 100000, 6},          {"st 1000", 100000, 6},       // no gate in the fixed modes
  };
  for (const auto& c : cases) {
    SetUp();
    ExecuteCommand(c.line);
    GameLimits.MoveBudgetMs = c.budgetMs;
    GameLimits.HardLimitMs = 0;
    clockReads = 0;
    SetClockSource(LateClock);
    PlayLine("e2e4 e7e5");
    ThinkToDepth(6);
    EXPECT_EQ(Worker.IterDepth, c.lastIteration) << c.line << " " << c.budgetMs;
  }
}

}  // namespace
