// Leaf counts of the legal-move tree against published and peer-checked numbers.
#include "engine/core/board/perft.h"

#include "tests/core/board_fixture.h"

namespace {

struct PerftCase {
  const char* line;  // moves from the start
  int depth;
  uint64_t nodes;
};

class PerftTest : public BoardTest, public ::testing::WithParamInterface<PerftCase> {};

TEST_P(PerftTest, Count) {
  PlayLine(GetParam().line);
  EXPECT_EQ(Perft(GetParam().depth), GetParam().nodes) << GetParam().line;
}

// From the start: the published counts. The others were checked against another engine's
// perft on the same move sequences.
INSTANTIATE_TEST_SUITE_P(
    Known, PerftTest,
    ::testing::Values(PerftCase{"", 1, 20}, PerftCase{"", 2, 400}, PerftCase{"", 3, 8902},
                      PerftCase{"", 4, 197281}, PerftCase{"", 5, 4865609},
                      // both sides may castle both ways
                      PerftCase{
                          "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5 c1g5 d7d6 b1c3 c8g4 d1d2 d8d7",
                          4, 3427165},
                      // en passant on the first move
                      PerftCase{"e2e4 a7a6 e4e5 d7d5", 4, 630536},
                      // promotions by capture on a rook's corner
                      PerftCase{"a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6", 4, 775934},
                      PerftCase{"h2h4 g7g5 h4g5 h7h6 g5h6 f8g7 h6g7 g8f6 g7h8q", 4, 20388},
                      PerftCase{"b2b4 a7a5 b4a5 b7b5 a5b6 h7h6 b6b7 h6h5 b7a8q", 3, 12475},
                      PerftCase{"g2g4 h7h5 g4h5 g7g5 h5g6 h8h2 g6g7 h2g2 g7f8n", 4, 556697},
                      // checkmate
                      PerftCase{"f2f3 e7e5 g2g4 d8h4", 2, 0},
                      PerftCase{"f2f3 e7e5 g2g4", 3, 17519}));

}  // namespace
