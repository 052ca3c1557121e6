// The square sets the position keeps (each colour's pieces and pawns) follow every kind of
// move: after each make and each unmake they equal a square-by-square reading of the board.
#include "tests/core/board_fixture.h"

namespace {

// Walks every legal move to the given depth and counts the positions whose kept sets differ
// from the board, after each make and after each unmake.
int StaleSets(int depth) {
  const auto stale = [] { return SquareSetsAreCurrent() ? 0 : 1; };
  return SumOverLegalTree(depth, stale, stale);
}

class SquareSetsTest : public BoardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SquareSetsTest, FollowMakeAndUnmake) {
  PlayLine(GetParam());
  EXPECT_EQ(StaleSets(3), 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    MoveKinds, SquareSetsTest,
    ::testing::Values(
        // castling both ways for both sides
        "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5 c1g5 d7d6 b1c3 c8g4 d1d2 d8d7",
        // en passant
        "e2e4 a7a6 e4e5 d7d5",
        // promotions to every piece, with and without a capture
        "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6", "b2b4 a7a5 b4a5 b7b5 a5b6 h7h6 b6b7 h6h5"));

}  // namespace
