// The keys after a move, against the full computation from the position that MakeMove
// produces: KeyAfterMove's prediction, and the keys that make, unmake and the null move keep in
// the position. Every generated move (legal or not), two plies deep, of positions with
// castling, en passant, promotions and captures that change the piece units.
#include "tests/core/board_fixture.h"

namespace {

// The keys kept in the position equal the full computation.
void ExpectKeptKeys(const std::string& where) {
  EXPECT_EQ(Worker.Position.Key, PositionKey()) << where;
  EXPECT_EQ(Worker.Position.PawnKey, PawnKingKey()) << where;
}

// Every move of the side to move and every reply, then a null move in each position.
void WalkTwoPlies(const std::string& name) {
  ExpectKeptKeys(name);
  GenerateMoves();
  const TMoveList first = Worker.MoveList;
  for (int i = 1; i <= first.Count; ++i) {
    const MoveRec& m = first.Moves[i];
    const std::string line = name + " " + MoveToCoord(m);
    const int32_t predicted = KeyAfterMove(PositionKey(), m);
    MakeMove(m);
    EXPECT_EQ(predicted, PositionKey()) << line;
    ExpectKeptKeys(line);
    GenerateMoves();
    const TMoveList second = Worker.MoveList;
    for (int j = 1; j <= second.Count; ++j) {
      const MoveRec& r = second.Moves[j];
      const int32_t next = KeyAfterMove(PositionKey(), r);
      MakeMove(r);
      EXPECT_EQ(next, PositionKey()) << line << " " << MoveToCoord(r);
      ExpectKeptKeys(line + " " + MoveToCoord(r));
      UnmakeMove();
    }
    MakeNullMove();
    ExpectKeptKeys(line + " null");
    UnmakeMove();
    UnmakeMove();
    ExpectKeptKeys(name + " after unmake");
  }
}

class KeyAfterMoveTest : public BoardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyAfterMoveTest, EqualsTheKeyAfterTheMake) {
  PlayLine(GetParam());
  WalkTwoPlies(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Positions, KeyAfterMoveTest,
    ::testing::Values("",
                      // both sides may castle both ways
                      "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5 c1g5 d7d6 b1c3 c8g4 d1d2 d8d7",
                      // en passant
                      "e2e4 a7a6 e4e5 d7d5",
                      // promotions, with captures on a rook's corner
                      "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6",
                      "h2h4 g7g5 h4g5 h7h6 g5h6 f8g7 h6g7 g8f6"));

// Endings whose captures and promotions take a side below and above the few-pieces line of
// the pawn-structure key, down to no pieces at all, with pawns also in low slots.
TEST_F(BoardTest, KeptKeysFollowThePieceUnitsOfEndings) {
  const struct {
    const char* white;
    const char* black;
    int sideToMove;
  } cases[] = {
      {"Ke1 Rh1 Pb7 Pe5", "Ke8 Rc8 Nd5 Pd7 Pf2", White},
      {"Kg1 Pa2 Pc2", "Kg8 Bb3 Pb2 Ph4", White},  // axb3 leaves no pieces
      {"Kd4 Qe4 Rc1", "Kd6 Re5 Nc2", White},
  };
  for (const auto& c : cases) {
    SetUpPosition(c.white, c.black, c.sideToMove, true);
    WalkTwoPlies(std::string(c.white) + " / " + c.black);
  }
}

}  // namespace
