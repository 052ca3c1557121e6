// The game layer's operations for the window: the queries of the game position and the trying
// of the generated moves, which must leave the game as it was.
#include "engine/game/frontend.h"

#include <optional>

#include "engine/core/board/zobrist.h"
#include "engine/game/fen.h"
#include "engine/game/record.h"
#include "engine/game/setup.h"
#include "tests/core/board_fixture.h"

namespace {

class FrontendTest : public BoardTest {
 protected:
  void Play(const std::vector<std::string>& moves) {
    std::string error;
    ASSERT_TRUE(PlayMoves(moves, &error)) << error;
  }
};

// The squares of the move that led to the shown position, through take-back and replay.
TEST_F(FrontendTest, LastMoveSquaresFollowTheShownPly) {
  Play({"e2e4", "e7e5", "g1f3"});
  const struct {
    int ply;
    std::optional<TMoveSquares> squares;
  } cases[] = {
      {3, TMoveSquares{6, 0, 5, 2}},
      {2, TMoveSquares{4, 6, 4, 4}},
      {1, TMoveSquares{4, 1, 4, 3}},
      {0, std::nullopt},
  };
  for (const auto& c : cases) {
    GoToPly(c.ply);
    EXPECT_EQ(GamePly(), c.ply);
    EXPECT_EQ(GameLastPly(), 3);
    const std::optional<TMoveSquares> got = LastMoveSquares();
    ASSERT_EQ(got.has_value(), c.squares.has_value()) << c.ply;
    if (!got) continue;
    EXPECT_EQ(got->FromFile, c.squares->FromFile) << c.ply;
    EXPECT_EQ(got->FromRank, c.squares->FromRank) << c.ply;
    EXPECT_EQ(got->ToFile, c.squares->ToFile) << c.ply;
    EXPECT_EQ(got->ToRank, c.squares->ToRank) << c.ply;
  }
}

// The record's keys are those of its positions, and a ply outside the record has none.
TEST_F(FrontendTest, KeysAtPliesAreTheRecordsPositions) {
  const int32_t start = GameKey();
  Play({"g1f3", "g8f6", "f3g1", "f6g8"});
  EXPECT_EQ(GameKey(), start);  // the same position again
  EXPECT_EQ(GameKeyAtPly(0), start);
  EXPECT_EQ(GameKeyAtPly(4), start);
  GoToPly(1);
  EXPECT_EQ(GameKeyAtPly(1), GameKey());
  EXPECT_EQ(GameKey(), PositionKey());
  EXPECT_NE(GameKeyAtPly(2), start);
  for (int outside : {-1, 5, MaxPly + 1}) EXPECT_EQ(GameKeyAtPly(outside), 0) << outside;
}

// Trying the moves finds those after which the condition holds, and keeps the position, the
// generated list and the move a replay after a take-back plays.
TEST_F(FrontendTest, TryingTheGeneratedMovesKeepsTheGame) {
  ASSERT_TRUE(SetupPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1", nullptr));
  Play({"a1a2", "e8d8"});
  GoToPly(1);  // Black to move, e8d8 to be replayed
  const std::string fen = PositionFen();
  GenerateMoves();
  const std::vector<std::string> listed = ListedMoves();
  // Every king move is tried (e8d7 after e8d8 and the others); one ends on d7. The condition
  // generates White's moves in the tried position, as the book's lookup does.
  int tried = 0;
  const std::string found = GeneratedMovesWhere([&tried] {
    ++tried;
    const std::optional<TMoveSquares> m = LastMoveSquares();
    return IsGeneratedMoveText("a2a8") && m && m->ToFile == 3 && m->ToRank == 6;
  });
  EXPECT_EQ(found, "e8d7 ");
  EXPECT_EQ(tried, int(listed.size()));
  EXPECT_EQ(PositionFen(), fen);
  EXPECT_EQ(ListedMoves(), listed);
  EXPECT_EQ(GamePly(), 1);
  RedoMove();
  EXPECT_EQ(MoveToCoord(Worker.MoveHistory[Worker.Ply]), "e8d8");
}

// Only a move of the position passes, never a command word the interpreter would run.
TEST_F(FrontendTest, AMoveTextNamesAGeneratedMove) {
  const struct {
    const char* text;
    bool move;
  } cases[] = {
      {"e2e4", true},  {"g1f3", true}, {"e2e4 more", true}, {"e2e5", false},
      {"e7e5", false}, {"new", false}, {"e2", false},       {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsGeneratedMoveText(c.text), c.move) << c.text;
}

}  // namespace
