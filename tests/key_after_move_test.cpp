// KeyAfterMove against the full key of the position that MakeMove produces, for every
// generated move (legal or not) of positions with castling, en passant and promotions.
#include "tests/board_fixture.h"

namespace {

class KeyAfterMoveTest : public BoardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyAfterMoveTest, EqualsTheKeyAfterTheMake) {
  PlayLine(GetParam());
  // Two plies deep, so that the moves of the replies are covered too.
  GenerateMoves();
  const TMoveList first = MoveList;
  for (int i = 1; i <= first.Count; ++i) {
    const MoveRec& m = first.Moves[i];
    const int32_t predicted = KeyAfterMove(PositionKey(), m);
    MakeMove(m);
    EXPECT_EQ(predicted, PositionKey()) << GetParam() << " " << MoveToCoord(m);
    GenerateMoves();
    const TMoveList second = MoveList;
    for (int j = 1; j <= second.Count; ++j) {
      const MoveRec& r = second.Moves[j];
      const int32_t next = KeyAfterMove(PositionKey(), r);
      MakeMove(r);
      EXPECT_EQ(next, PositionKey())
          << GetParam() << " " << MoveToCoord(m) << " " << MoveToCoord(r);
      UnmakeMove();
    }
    UnmakeMove();
  }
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

}  // namespace
