// The legal-move count that perft takes at its last ply, against Stockfish's counts of
// positions built around each rule it must honour, and against the generate-and-test count at
// every node of the standard perft positions' trees.
#include "engine/core/board/movecount.h"

#include <fstream>

#include "engine/game/fen.h"
#include "tests/core/board_fixture.h"

namespace {

struct CountCase {
  const char* fen;
  int legal;  // Stockfish's "go perft 1"
};

class MoveCountTest : public BoardTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(MoveCountTest, MatchesTheReferee) {
  std::string reason;
  ASSERT_TRUE(SetupPosition(GetParam().fen, &reason)) << reason;
  EXPECT_EQ(LegalMoveCount(), GetParam().legal) << GetParam().fen;
  EXPECT_EQ(CountLegalMoves(), GetParam().legal) << GetParam().fen;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MoveCountTest,
    ::testing::Values(
        // a pinned knight has no move
        CountCase{"4k3/8/8/8/4r3/8/4N3/4K3 w - - 0 1", 4},
        // a pinned bishop moves along the pin and takes the pinner
        CountCase{"4k3/8/8/8/7q/8/5B2/4K3 w - - 0 1", 6},
        // a pawn pinned on a diagonal only takes its pinner; pinned on a file it only steps
        CountCase{"4k3/8/8/8/8/5q2/4P3/3K4 w - - 0 1", 5},
        CountCase{"4k3/4r3/8/8/8/8/4P3/4K3 w - - 0 1", 6},
        // a pinned queen keeps the pin's line
        CountCase{"4k3/4r3/8/8/8/8/4Q3/4K3 w - - 0 1", 9},
        // en passant, and an en-passant capture that would open the rank to the king
        CountCase{"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", 7},
        CountCase{"8/8/8/KPp4r/8/8/8/4k3 w - c6 0 2", 4},
        // a pinned pawn takes its pinner with promotion, four ways, for each side
        CountCase{"7b/6P1/8/8/8/8/8/K6k w - - 0 1", 7},
        CountCase{"k6K/8/8/8/8/8/6p1/7B b - - 0 1", 7},
        // castling across an attacked square is refused, the other way is not
        CountCase{"4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", 23},
        CountCase{"r3k2r/8/8/8/8/8/8/4K2B b kq - 0 1", 26},
        // the king takes no defended piece and keeps away from the other king
        CountCase{"4k3/8/8/8/1b6/8/3n4/4K3 w - - 0 1", 3},
        CountCase{"8/8/8/3k4/8/3K4/8/8 w - - 0 1", 5},
        // in check
        CountCase{"4k3/8/8/1B6/8/8/8/4K3 b - - 0 1", 4},
        CountCase{"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 48}));

// The nodes of the legal-move tree to the given depth where the two counts differ.
int Disagreements(int depth) {
  return SumOverLegalTree(
      depth, [] { return LegalMoveCount() != CountLegalMoves() ? 1 : 0; }, [] { return 0; });
}

using MoveCountTreeTest = BoardTest;

TEST_F(MoveCountTreeTest, AgreesWithGenerateAndTestAtEveryNode) {
  std::ifstream in(PERFT_EPD);
  int positions = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string fen = line.substr(0, line.find(';'));
    std::string reason;
    ASSERT_TRUE(SetupPosition(fen, &reason)) << fen << ": " << reason;
    EXPECT_EQ(Disagreements(3), 0) << fen;
    ++positions;
  }
  EXPECT_GE(positions, 6);
}

}  // namespace
