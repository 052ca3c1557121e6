// The limits of the fixed tables: a game longer than the per-ply stacks, and the positions
// with the most generated moves against the 250 places of the move list.
#include <algorithm>
#include <set>
#include <string>

#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/game/fen.h"
#include "engine/game/interpreter.h"
#include "engine/game/record.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

using LimitsTest = QuickEngineTest;

constexpr const char* TooLong = "The game is too long: no more moves can be played.";

// The published position with the most legal moves (218), all of them White's.
constexpr const char* MostMovesFen = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1";

TEST_F(LimitsTest, AGameLongerThanTheStacksIsRefusedAndTheProgramGoesOn) {
  const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (const Variant v : {Variant::Arvendel, Variant::Sablemir}) {
    SelectVariant(v);
    ExecuteCommand("new");
    ExecuteCommand("sd 1");
    ExecuteCommand("stop");
    out.statuses.clear();
    // 850 plies offered: the game takes moves up to the limit and refuses the rest.
    for (int i = 0; i < MaxPly + 50; ++i) ExecuteCommand(shuffle[i % 4]);
    EXPECT_EQ(Worker.Ply, GamePlyLimit);
    EXPECT_EQ(LastPly, GamePlyLimit);
    // Each offered move that the position has (White's g1f3, every fourth line) is refused
    // with the status text; the others name no move at all.
    EXPECT_EQ(out.statuses.size(), size_t(MaxPly + 50 - GamePlyLimit + 3) / 4);
    EXPECT_TRUE(std::all_of(out.statuses.begin(), out.statuses.end(),
                            [](const std::string& s) { return s == TooLong; }));
    EXPECT_TRUE(PositionIsConsistent());
    // The engine has no room either, and says nothing else.
    out.engineMoves.clear();
    ExecuteCommand("go");
    EXPECT_TRUE(out.engineMoves.empty());
    EXPECT_EQ(Worker.Ply, GamePlyLimit);
    EXPECT_EQ(EngineThinking, 0);
    // Commands are still answered.
    out.console.clear();
    ExecuteCommand("list");
    EXPECT_NE(out.console.find("g1f3"), std::string::npos);
    if (v == Variant::Arvendel) {
      EXPECT_FALSE(GameSanText().empty());
    }
    // A take-back makes room: the engine searches deeper than one ply at the limit and plays.
    ExecuteCommand("undo");
    EXPECT_EQ(Worker.Ply, GamePlyLimit - 1);
    ExecuteCommand("sd 4");
    ExecuteCommand("go");
    EXPECT_EQ(out.engineMoves.size(), 1u);
    EXPECT_EQ(Worker.Ply, GamePlyLimit);
    EXPECT_FALSE(LastMoveWasIllegal());
    EXPECT_TRUE(PositionIsConsistent());
    // A new game plays as usual.
    ExecuteCommand("new");
    ExecuteCommand("sd 1");
    ExecuteCommand("go");
    EXPECT_EQ(Worker.Ply, 1);
    ExecuteCommand("e7e5");
    EXPECT_EQ(Worker.Ply, 3);
  }
}

TEST_F(LimitsTest, TheMostMovesOfAnyPositionAreAllGenerated) {
  for (const Variant v : {Variant::Arvendel, Variant::Sablemir}) {
    SelectVariant(v);
    std::string reason;
    ASSERT_TRUE(SetupPosition(MostMovesFen, &reason)) << reason;
    GenerateMoves();
    ASSERT_EQ(Worker.MoveList.Count, 218);
    std::set<std::string> texts;
    for (int i = 1; i <= Worker.MoveList.Count; ++i)
      texts.insert(MoveToCoord(Worker.MoveList.Moves[i]));
    EXPECT_EQ(texts.size(), 218u);
    EXPECT_EQ(CountLegalMoves(), 218);
    // The engine searches and plays in it.
    ExecuteCommand("sd 2");
    ExecuteCommand("go");
    EXPECT_EQ(Worker.Ply, 1);
    EXPECT_FALSE(LastMoveWasIllegal());
    EXPECT_TRUE(PositionIsConsistent());
  }
}

TEST_F(LimitsTest, FifteenQueensAroundTheKingsStayWithinTheMoveList) {
  // The densest pseudo-legal position found for one side's sixteen pieces: Black's queens
  // have 238 moves, its king 6, one of which takes White's king. Sixteen pieces cannot reach
  // the 250 places of the list.
  SetUpPosition("Ka1 Na2 Nb1", "Kb2 Qa3 Qa8 Qb5 Qc2 Qc7 Qd4 Qe1 Qe6 Qe8 Qf1 Qf3 Qf8 Qg5 Qh2 Qh7",
                Black);
  GenerateMoves();
  EXPECT_EQ(Worker.MoveList.Count, 244);
  EXPECT_LE(Worker.MoveList.Count, MoveListSize);
  EXPECT_EQ(Worker.KingCaptureFlag, 1);
  GenerateCaptures();
  EXPECT_EQ(Worker.KingCaptureFlag, 1);
  EXPECT_TRUE(PositionIsConsistent());
}

}  // namespace
