// The command language: substring rules, the numeric arguments, the user-move and engine-move
// steps.
#include "engine/game/interpreter.h"

#include <cstring>

#include "engine/book/bookchoice.h"
#include "engine/core/board/movegen.h"
#include "engine/game/tokens.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

using InterpreterTest = QuickEngineTest;

// One command line and the limits expected after it. The budget is in milliseconds, and timeMode
// is the number behind the TimeMode value, so a row can be compared with int(GameLimits.Mode).
struct SettingCase {
  const char* line;
  int32_t maxDepth;
  int64_t budgetMs;
  int timeMode;
};

TEST_F(InterpreterTest, DepthAndTimeCommandsSetTheirSettings) {
  const SettingCase cases[] = {
      {"sd 5", 5, 43200000, 1},
      {"st 3", 28, 3000, 0},
      {"sd 12", 12, 43200000, 1},
      {"sd 40", 35, 43200000, 1},  // clamped to the tables
      {"sd 0", 1, 43200000, 1},
      {"sd -3", 1, 43200000, 1},
      {"st -5", 28, -5000, 0},
      // Seconds with a fraction, as GUIs write short limits.
      {"st 0.5", 28, 500, 0},
      {"st 1.9", 28, 1900, 0},
      {"st 0.05", 28, 50, 0},
      {"st 2.0001", 28, 2000, 0},
      {"st=7", 2, 43200000, 1},  // "st " needs its blank
      // A time beyond any clock is held at a year, not wrapped around.
      {"st 99999999999999999999", 28, MaxClockMs, 0},
  };
  for (const SettingCase& c : cases) {
    // Reset for each row, so nothing carries over from the row before. Depth 2 is expected by the
    // "st=7" row alone, which therefore passes only if that line is ignored.
    GameLimits.MaxDepth = 2;
    GameLimits.MoveBudgetMs = TwelveHoursMs;
    GameLimits.Mode = TimeMode::FixedDepth;
    ExecuteCommand(c.line);
    EXPECT_EQ(GameLimits.MaxDepth, c.maxDepth) << c.line;
    EXPECT_EQ(GameLimits.MoveBudgetMs, c.budgetMs) << c.line;
    EXPECT_EQ(int(GameLimits.Mode), c.timeMode) << c.line;
  }
}

TEST_F(InterpreterTest, MissingOrBadNumbersChangeNothing) {
  // A number with a bad tail is refused whole rather than cut short: "st 1-2" does not set one
  // second, and "st 1." fails because no digit follows the point.
  for (const char* line : {"sd", "sd x", "sd -", "st 1-2", "st ", "sd --4", "st 1.", "st 1.x"}) {
    // Nine plies, 77 ms and Periods match no result in the table of accepted commands, so a
    // partial change to any of the three fields shows.
    GameLimits.MaxDepth = 9;
    GameLimits.MoveBudgetMs = 77;
    GameLimits.Mode = TimeMode::Periods;
    ExecuteCommand(line);
    EXPECT_EQ(GameLimits.MaxDepth, 9) << line;
    EXPECT_EQ(GameLimits.MoveBudgetMs, 77) << line;
    EXPECT_EQ(int(GameLimits.Mode), 3) << line;
  }
}

// A run may also start at the beginning of the text, as in "12 sd". A value too large for 32 bits
// gives no number here, whereas "st" holds an oversized time at its maximum.
TEST_F(InterpreterTest, CommandNumbersTakeTheFirstRunAfterABlankOrEquals) {
  EXPECT_EQ(NumberValue("sd 12"), 12);
  EXPECT_EQ(NumberValue("FUT_1 150"), 150);  // the 1 after "_" starts no run
  EXPECT_EQ(NumberValue("x=-7 9"), -7);
  EXPECT_EQ(NumberValue("12 sd"), 12);
  EXPECT_FALSE(NumberValue("sd x").has_value());
  EXPECT_FALSE(NumberValue("sd -").has_value());
  EXPECT_FALSE(NumberValue("sd 99999999999").has_value());
}

TEST_F(InterpreterTest, GoIsIgnoredAtPlyTwo) {
  // Stopped first, so that the two moves go unanswered and the game stands at exactly ply 2.
  ExecuteCommand("stop");
  ExecuteCommand("e2e4");
  ExecuteCommand("e7e5");
  ASSERT_EQ(Worker.Ply, 2);
  ExecuteCommand("go");
  EXPECT_EQ(Worker.Ply, 2);
  // Still set, which shows that the ignored "go" did not even clear the stop.
  EXPECT_EQ(EngineStopped, 1);
  EXPECT_TRUE(out.engineMoves.empty());
}

TEST_F(InterpreterTest, GoClearsStopAndTheEngineMovesForTheSideToMove) {
  ExecuteCommand("stop");
  ExecuteCommand("e2e4");
  ExecuteCommand("go");
  EXPECT_EQ(EngineStopped, 0);
  EXPECT_EQ(Worker.Ply, 2);
  EXPECT_EQ(EngineColour, Black);
  ASSERT_EQ(out.engineMoves.size(), 1u);
}

TEST_F(InterpreterTest, AMoveIsAnsweredUnlessStopped) {
  ExecuteCommand("new");
  ExecuteCommand("e2e4");
  EXPECT_EQ(Worker.Ply, 2);
  EXPECT_EQ(out.engineMoves.size(), 1u);
  ExecuteCommand("new");
  ExecuteCommand("stop");
  ExecuteCommand("e2e4");
  EXPECT_EQ(Worker.Ply, 1);
  // The list keeps the reply from the first game, so a count still at 1 means the second e2e4 got
  // no answer.
  EXPECT_EQ(out.engineMoves.size(), 1u);
}

TEST_F(InterpreterTest, NewGoMovesFirstThenStartsANewGame) {
  ExecuteCommand("stop");
  ExecuteCommand("e2e4");
  ExecuteCommand("new go");
  EXPECT_EQ(out.engineMoves.size(), 1u);  // "go" acted in the old game
  EXPECT_EQ(Worker.Ply, 0);               // then "new" set up the start
  EXPECT_EQ(Worker.Position.SideToMove, White);
}

TEST_F(InterpreterTest, NoMoveAndListChangeNothingInTheGame) {
  ExecuteCommand("stop");
  const TPosition before = Worker.Position;
  ExecuteCommand("e2e5");
  ExecuteCommand("list");
  EXPECT_EQ(Worker.Ply, 0);
  EXPECT_EQ(0, std::memcmp(&before, &Worker.Position, sizeof before));
  // rfind from position 0 is a starts-with test: the refused e2e5 must have printed nothing ahead
  // of the list.
  EXPECT_EQ(out.console.rfind(" List of generated moves: \n", 0), 0u);
  EXPECT_NE(out.console.find("e2e4 "), std::string::npos);
}

struct PromotionCase {
  const char* text;
  int piece;
};

// A missing or unknown fifth letter falls back to the queen, as "e7e8" and "e7e8x" show.
TEST_F(InterpreterTest, AFifthLetterChoosesTheUnderPromotion) {
  const PromotionCase cases[] = {
      {"e7e8n", Knight}, {"e7e8b", Bishop}, {"e7e8r", Rook}, {"e7e8", Queen}, {"e7e8x", Queen}};
  for (const PromotionCase& c : cases) {
    SetBoard("k7/4P3/8/8/8/8/8/K7", White);
    // Without the stop the engine would answer the promotion and the ply would be 2.
    EngineStopped = 1;
    ExecuteCommand(c.text);
    EXPECT_EQ(Worker.Ply, 1) << c.text;
    // The high hex digit is the rank and the low one the file, both from 0: 0x74 is rank 8, file
    // e.
    EXPECT_EQ(Worker.Position.At(0x74).PieceType, c.piece) << c.text;
  }
}

TEST_F(InterpreterTest, AnInteractivePromotionAsksTheWindow) {
  SetBoard("k7/4P3/8/8/8/8/8/K7", White);
  // A rook rather than the default queen, so the piece on e8 can only come from the window's
  // answer.
  out.promotionChoice = Rook;
  EXPECT_TRUE(UserMove("e7e8", true));
  EXPECT_EQ(Worker.Position.At(0x74).PieceType, Rook);
}

TEST_F(InterpreterTest, AMoveIntoCheckIsRefused) {
  // The white king on e1 may not step onto the d-file the black rook holds.
  SetBoard("k2r4/8/8/8/8/8/8/4K3", White);
  EXPECT_FALSE(UserMove("e1d1", false));
  EXPECT_EQ(Worker.Ply, 0);
  EXPECT_TRUE(UserMove("e1f1", false));
}

TEST_F(InterpreterTest, TheEnginePlaysNothingInAFinishedGame) {
  const char* finished[] = {"k7/1Q6/1K6/8/8/8/8/8", "k7/2Q5/1K6/8/8/8/8/8"};  // mate, stalemate
  for (const char* board : finished) {
    SetBoard(board, Black);
    // The move runs from b3 to b4, and b3 is empty on both boards. If GoCommand played BestMove
    // without a fresh result, the ply and the position would change.
    Worker.BestMove = MoveRec{0x21, 0x31, 0, QuietMove, 0};  // a stale move from another position
    const TPosition before = Worker.Position;
    GoCommand();
    EXPECT_EQ(Worker.Ply, 0) << board;
    EXPECT_EQ(0, std::memcmp(&before, &Worker.Position, sizeof before)) << board;
    EXPECT_TRUE(out.engineMoves.empty());
    EXPECT_EQ(EngineThinking, 0);
  }
}

TEST_F(InterpreterTest, StopUndoAndQuit) {
  ExecuteCommand("stop");
  EXPECT_EQ(EngineStopped, 1);
  ExecuteCommand("d2d4");
  ExecuteCommand("undo");
  EXPECT_EQ(Worker.Ply, 0);
  ExecuteCommand("quit");
  EXPECT_EQ(out.quits, 1);
}

TEST_F(InterpreterTest, TheEngineMoveIsReportedAndBracketedByThinking) {
  ExecuteCommand("e2e4");
  ASSERT_EQ(out.engineMoves.size(), 1u);
  // MoveHistory is indexed by ply from 1: the user's e2e4 is entry 1 and the reply entry 2.
  EXPECT_EQ(out.engineMoves[0], MoveToCoord(Worker.MoveHistory[2]));
  EXPECT_EQ(EngineThinking, 0);
  EXPECT_GT(OutOfBookCount, 0);
}

TEST_F(InterpreterTest, AFullGameRecordTakesNoMoreMoves) {
  const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  EngineStopped = 1;
  // Four knight moves restore the start position, so shuffle[i % 4] is playable at every ply.
  for (int i = 0; Worker.Ply < GamePlyLimit; ++i)
    ASSERT_TRUE(UserMove(shuffle[i % 4], false)) << Worker.Ply;
  // This is the next move of the same cycle and would be legal on the board, so only the full
  // record can cause the refusal.
  EXPECT_FALSE(UserMove(shuffle[GamePlyLimit % 4], false));
  EXPECT_EQ(Worker.Ply, GamePlyLimit);
  GoCommand();  // nor does the engine play one
  EXPECT_EQ(Worker.Ply, GamePlyLimit);
}

TEST_F(InterpreterTest, TheEnginePlaysAWholeGameAgainstItselfWithLegalMoves) {
  for (const Variant v : {Variant::Arvendel, Variant::Sablemir}) {
    SelectVariant(v);
    ExecuteCommand("new");
    ExecuteCommand("sd 3");
    // Each pass adds one ply, and the game ends after 160 plies or when the side to move has no
    // legal move.
    for (int ply = 1; ply <= 160 && HasLegalMove(); ++ply) {
      if (Worker.Ply == 2) {
        GoCommand();  // the command "go" is ignored at ply 2
      } else {
        ExecuteCommand("go");
      }
      ASSERT_EQ(Worker.Ply, ply);
      ASSERT_FALSE(LastMoveWasIllegal())
          << MoveToCoord(Worker.MoveHistory[Worker.Ply]) << " at ply " << Worker.Ply;
      ASSERT_TRUE(PositionIsConsistent()) << Worker.Ply;
    }
  }
}

}  // namespace
