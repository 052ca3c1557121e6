// The WinBoard commands as Sablemir reads them: the GUI's time limits, force, new and remove.
#include "engine/core/search/timecontrol.h"
#include "engine/game/interpreter.h"
#include "tests/core/search_fixture.h"

namespace {

class SablemirCommandTest : public QuickEngineTest {
 protected:
  void SetUp() override {
    QuickEngineTest::SetUp();
    SelectVariant(Variant::Sablemir);
  }
};

// xboard flags an engine that takes its whole "st" time: the budget keeps a tenth in hand (at
// most 300 ms), and the search never passes the time less half of that.
TEST_F(SablemirCommandTest, FixedTimeKeepsAReserve) {
  const struct {
    const char* line;
    int64_t budgetMs, hardMs;
  } cases[] = {{"st 10", 9700, 9850},
               {"st 2", 1800, 1900},
               {"st 1", 900, 950},
               {"st 0", 0, 0},
               {"st -3", -3000, 0}};
  for (const auto& c : cases) {
    ExecuteCommand(c.line);
    EXPECT_EQ(GameLimits.MoveBudgetMs, c.budgetMs) << c.line;
    EXPECT_EQ(GameLimits.HardLimitMs, c.hardMs) << c.line;
    EXPECT_EQ(int(GameLimits.Mode), 0) << c.line;
    EXPECT_EQ(GameLimits.MaxDepth, 28) << c.line;
  }
  SelectVariant(Variant::Arvendel);
  ExecuteCommand("st 10");
  EXPECT_EQ(GameLimits.MoveBudgetMs, 10000);
  EXPECT_EQ(GameLimits.HardLimitMs, 0);
}

// GUIs write a base with seconds as minutes:seconds; "level 0 0:10 0" is a ten-second game.
TEST_F(SablemirCommandTest, LevelReadsMinutesAndSeconds) {
  const LevelCase cases[] = {
      {"level 0 0:10 0", 2, 333, 10000, 0, 0},
      {"level 0 1:30 5", 2, 3000, 90000, 5000, 0},
      {"level 0 0:10 0.1", 2, 333, 10000, 100, 0},
      {"level 0 2:00 0", 2, 4000, 120000, 0, 0},
      {"level 40 0:30 0", 3, 1000, 30000, 0, 40},
      {"level 40 2:30 0", 3, 5000, 150000, 0, 40},
      {"level 0 5 0", 2, 10000, 300000, 0, 0},
      {"level 0 1:x 0", 2, 77, 300000, 0, 0},   // seconds that do not convert: nothing else set
      {"level 0 1:-5 0", 2, 77, 300000, 0, 0},  // nor negative seconds
  };
  for (const LevelCase& c : cases) ExpectLevelReads(c);
}

// The GUI's "time N" (centiseconds left) replaces the base of the level modes at full
// resolution; the budget update then takes nothing off it.
TEST_F(SablemirCommandTest, TheGuiClockSetsTheBaseOfTheLevelModes) {
  ExecuteCommand("level 0 5 0");
  Time.MsOfLastSearch = 20000;
  ExecuteCommand("time 4550");
  UpdateMoveBudget(GameLimits);
  EXPECT_EQ(Time.BaseMs, 45500);
  EXPECT_EQ(GameLimits.MoveBudgetMs, LevelBudget(45500, 0, 0, GuiOverheadMs).BudgetMs);
  UpdateMoveBudget(GameLimits);  // without a new "time" the readings count again
  EXPECT_EQ(Time.BaseMs, 25500);

  ExecuteCommand("level 40 5 0");
  Time.SearchStart = 0;
  Time.LastReading = 9000;
  ExecuteCommand("time 12345");
  UpdateMoveBudget(GameLimits);
  EXPECT_EQ(Time.BaseMs, 123450);
  EXPECT_EQ(Time.MovesLeft, 39);
  EXPECT_EQ(GameLimits.MoveBudgetMs, LevelBudget(123450, 0, 39, GuiOverheadMs).BudgetMs);
  // A clock beyond any game is held at a year, not wrapped around.
  ExecuteCommand("time 99999999999999999999");
  EXPECT_EQ(Time.BaseMs, MaxClockMs);
  ExecuteCommand("sd 4");  // fixed depth and fixed time ignore the GUI's clock
  ExecuteCommand("time 100");
  UpdateMoveBudget(GameLimits);
  EXPECT_EQ(GameLimits.MoveBudgetMs, TwelveHoursMs);
  ExecuteCommand("level 0 5 0");
  SelectVariant(Variant::Arvendel);  // the window program has no GUI clock
  ExecuteCommand("time 100");
  EXPECT_EQ(Time.BaseMs, 300000);
}

// With the GUI's clock the period is counted from the game's moves, the GUI's own included:
// after a five-ply opening Black has 38 moves left in the period, this one included.
TEST_F(SablemirCommandTest, ThePeriodCountsTheMovesOfTheWholeGame) {
  ExecuteCommand("level 40 5 0");
  for (const char* move : {"force", "e2e4", "e7e6", "d2d4", "d7d5", "b1c3"}) ExecuteCommand(move);
  ExecuteCommand("time 30000");
  UpdateMoveBudget(GameLimits);
  EXPECT_EQ(Time.MovesLeft, 37);
  EXPECT_EQ(GameLimits.MoveBudgetMs, LevelBudget(300000, 0, 37, GuiOverheadMs).BudgetMs);
  // Black's 40th move, the last of the period: it is budgeted as the first of the next one
  // (the GUI adds the new period's time only after it), never as half the clock.
  for (int i = 0; i < 18; ++i)
    for (const char* move : {"g8f6", "g1f3", "f6g8", "f3g1"}) ExecuteCommand(move);
  for (const char* move : {"g8f6", "g1f3"}) ExecuteCommand(move);
  ASSERT_EQ(Worker.Ply, 79);
  ExecuteCommand("time 2000");
  UpdateMoveBudget(GameLimits);
  EXPECT_EQ(Time.MovesLeft, 40);
  EXPECT_EQ(GameLimits.MoveBudgetMs, LevelBudget(20000, 0, 40, GuiOverheadMs).BudgetMs);
}

// force stops the engine as stop does; new leaves that state; remove takes back two plies.
TEST_F(SablemirCommandTest, ForceNewAndRemove) {
  ExecuteCommand("force");
  EXPECT_EQ(EngineStopped, 1);
  ExecuteCommand("e2e4");
  ExecuteCommand("e7e5");
  ExecuteCommand("g1f3");
  EXPECT_EQ(Worker.Ply, 3);  // played, not answered
  ExecuteCommand("remove");
  EXPECT_EQ(Worker.Ply, 1);
  EXPECT_EQ(LastPly, 3);  // the moves stay for replay, as after undo
  ExecuteCommand("new");
  EXPECT_EQ(EngineStopped, 0);
  EXPECT_EQ(Worker.Ply, 0);
  SelectVariant(Variant::Arvendel);
  ExecuteCommand("stop");
  ExecuteCommand("new");
  EXPECT_EQ(EngineStopped, 1);  // the window program's new leaves its stop as it is
}

}  // namespace
