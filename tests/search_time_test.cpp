// Time control: the budget of each mode, the time check and the iteration gate.
#include "engine/search/timecontrol.h"
#include "tests/board_fixture.h"
#include "tests/search_fixture.h"

namespace {

using TimeTest = SearchTest;

TEST_F(TimeTest, TheLevelCommandReadsItsFieldsByPosition) {
  // The expected budget is a thirtieth of the base in seconds in both level modes, without the
  // increment: 120 minutes are 7200 seconds, and 7200 / 30 = 240.
  const struct {
    const char* line;
    int timeMode;
    int32_t budget;
    int64_t base, increment, movesLeft;
  } cases[] = {
      {"level 0 5 0", 2, 10, 300, 0, 0},           {"level 0 5 2", 2, 10, 300, 2, 0},
      {"level 0 120 12", 2, 240, 7200, 12, 0},     {"level 40 5 0", 3, 10, 300, 0, 40},
      {"level 0 - 0", 2, 77, 300, 0, 0},    // no number: the mode stays set, nothing else
      {"level 4-0 5 0", 3, 77, 300, 0, 0},  // a period that does not convert
      {"level 0 5 -", 2, 10, 300, 0, 0},    // an increment that does not convert
      {"level 0 99999999999 0", 2, 77, 300, 0, 0},
  };
  for (const auto& c : cases) {
    Time = TTimeState();
    // 77 and 3 are markers. A budget still at 77 shows that the command gave up before setting
    // one, while the depth must become 28 even in those rows.
    GameLimits.MoveBudget = 77;
    GameLimits.MaxDepth = 3;
    ExecuteCommand(c.line);
    EXPECT_EQ(GameLimits.MaxDepth, 28) << c.line;
    EXPECT_EQ(int(GameLimits.Mode), c.timeMode) << c.line;
    EXPECT_EQ(GameLimits.MoveBudget, c.budget) << c.line;
    EXPECT_EQ(Time.Base, c.base) << c.line;
    EXPECT_EQ(Time.Increment, c.increment) << c.line;
    EXPECT_EQ(Time.MovesLeft, c.movesLeft) << c.line;
  }
}

TEST_F(TimeTest, GameTimeTakesAThirtiethOfWhatIsLeft) {
  ExecuteCommand("level 0 5 0");
  UpdateMoveBudget(GameLimits);
  EXPECT_EQ(GameLimits.MoveBudget, 10);
  Time.SecondsOfLastSearch = 20;
  UpdateMoveBudget(GameLimits);
  // Whole-number division: 280 / 30 gives 9, one less than the budget before the 20 seconds were
  // used.
  EXPECT_EQ(GameLimits.MoveBudget, (300 - 20) / 30);
  ExecuteCommand("level 0 5 2");
  Time.SecondsOfLastSearch = 0;
  UpdateMoveBudget(GameLimits);
  // The increment is added whole, 10 + 2 = 12, and it also goes into the stored base, which
  // becomes 302.
  EXPECT_EQ(GameLimits.MoveBudget, 300 / 30 + 2);
  EXPECT_EQ(Time.Base, 302);
}

TEST_F(TimeTest, APeriodSharesItsBaseAndStartsAgainAfterItsLastMove) {
  ExecuteCommand("level 40 5 0");
  for (int move = 1; move <= 40; ++move) {
    Time.SearchStart = 0;
    Time.LastReading = 1000 * 3;  // each search used 3 seconds
    UpdateMoveBudget(GameLimits);
    // The base shrinks by 3 seconds a move down to 183 at move 39; the 40th update starts a new
    // period with the full 300 seconds and 40 moves.
    const int64_t base = move < 40 ? 300 - 3 * move : 300;
    const int64_t left = move < 40 ? 40 - move : 40;
    EXPECT_EQ(Time.Base, base) << move;
    // Half the base is shared among the moves left and a thirtieth of the other half is added.
    // Move 1 gives 148 / 39 + 148 / 30 = 3 + 4 = 7, move 39 gives 91 / 1 + 91 / 30 = 94, and move
    // 40 is back at 3 + 5 = 8.
    EXPECT_EQ(GameLimits.MoveBudget, base / 2 / left + base / 2 / 30) << move;
  }
}

TEST_F(TimeTest, FixedTimeAndFixedDepthKeepTheirBudget) {
  for (const char* line : {"st 7", "sd 6"}) {
    ExecuteCommand(line);
    // Read back from the command, so the test checks only that the update leaves the budget alone,
    // even after a search of 50 seconds.
    const int32_t budget = GameLimits.MoveBudget;
    Time.SecondsOfLastSearch = 50;
    UpdateMoveBudget(GameLimits);
    EXPECT_EQ(GameLimits.MoveBudget, budget) << line;
  }
}

// One call of TimeUp: times are in seconds, and budgetAfter is the search's own budget after the
// call, which a fail low may raise. With budget 10, 10 seconds gone and extra 10, the budget
// becomes 20 and the search goes on.
struct CheckCase {
  const char* name;
  int32_t budget;
  int64_t elapsed, atImprovement;
  int iterDepth;
  bool failedLow;
  int64_t extra;
  bool stop;
  int32_t budgetAfter;
};

TEST_F(TimeTest, TheTimeCheck) {
  const CheckCase cases[] = {
      {"budget left", 10, 9, 0, 8, false, 0, false, 10},
      {"first three iterations are never cut", 10, 50, 0, 3, false, 0, false, 10},
      {"spent budget stops from iteration 4", 10, 10, 5, 4, false, 0, true, 10},
      {"a fail low adds the extra once", 10, 10, 5, 6, true, 10, false, 20},
      {"no extra after the fail low", 10, 10, 5, 6, true, 0, true, 10},
      {"a negative budget stops", -5, 0, 0, 4, false, 0, true, -5},
      {"an improvement beyond ten budgets restarts the clock", 10, 12, 150, 6, false, 0, false, 10},
  };
  for (const CheckCase& c : cases) {
    Time = TTimeState();
    testClockMs = c.elapsed * 1000;
    Time.SearchStart = 0;
    Time.SecondsAtImprovement = c.atImprovement;
    Time.Extra = c.extra;
    Search.Limits = SearchLimits{};
    Search.Limits.MoveBudget = c.budget;
    Search.IterDepth = c.iterDepth;
    Search.FailedLow = c.failedLow;
    // Cleared for each case because a stopping case leaves it set, and TimeUp must set it exactly
    // when it returns true.
    SearchAborted = false;
    EXPECT_EQ(TimeUp(), c.stop) << c.name;
    EXPECT_EQ(SearchAborted, c.stop) << c.name;
    EXPECT_EQ(Search.Limits.MoveBudget, c.budgetAfter) << c.name;
  }
  // Time is reset at the top of each case, so this sees only the last row, which must stay last.
  // Its improvement at 150 exceeds 10 * 10, and the start moves to the reading of 12 seconds.
  EXPECT_EQ(Time.SearchStart, 12000);  // the last case restarted the clock
}

TEST_F(TimeTest, AMillisecondLimitReplacesTheBudget) {
  const struct {
    const char* name;
    int32_t budget;
    int64_t elapsedMs, limitMs;
    int iterDepth;
    bool stop;
  } cases[] = {
      {"under the limit", 10, 699, 700, 6, false},
      {"at the limit", 10, 700, 700, 6, true},
      {"the whole-second budget is not read", 0, 300, 700, 6, false},
      {"first three iterations are never cut", 10, 5000, 700, 3, false},
  };
  for (const auto& c : cases) {
    Time = TTimeState();
    Search.Limits = SearchLimits{};
    // With this set, the milliseconds alone decide: a budget of 0 does not stop the search at 300
    // of 700 ms, and a budget of 10 seconds does not carry it past 700.
    Search.Limits.LimitMs = c.limitMs;
    testClockMs = c.elapsedMs;
    Time.SearchStart = 0;
    Search.Limits.MoveBudget = c.budget;
    Search.IterDepth = c.iterDepth;
    SearchAborted = false;
    EXPECT_EQ(TimeUp(), c.stop) << c.name;
    EXPECT_EQ(SearchAborted, c.stop) << c.name;
  }
  Time = TTimeState();
}

// A clock that reads 0 at the search start and 90 seconds at every later reading.
int clockReads = 0;
// Only the first call after clockReads is zeroed returns 0, so the counter has to be reset before
// each search.
int64_t LateClock() {
  return clockReads++ == 0 ? 0 : 90000;
}

TEST_F(TimeTest, LevelModesStartNoIterationAfterFiveOnceEightyPercentAreGone) {
  const struct {
    const char* line;
    int lastIteration;
  } cases[] = {{"level 0 50 0", 5}, {"level 40 50 0", 5}, {"sd 6", 6}, {"st 1000", 6}};
  for (const auto& c : cases) {
    // Runs the fixture's set-up again, so that a case does not start from the state the previous
    // search left.
    SetUp();
    ExecuteCommand(c.line);
    // Set after the command, which would otherwise overwrite it with a budget of its own.
    GameLimits.MoveBudget = 100;  // 80 < 90 - 1, and the budget itself is not spent
    clockReads = 0;
    SetClockSource(LateClock);
    PlayLine("e2e4 e7e5");
    ThinkToDepth(6);
    EXPECT_EQ(Search.IterDepth, c.lastIteration) << c.line;
  }
}

}  // namespace
