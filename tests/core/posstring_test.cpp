// The position text that keys the book files: where it differs from FEN matters.
#include "engine/core/board/posstring.h"

#include "tests/core/board_fixture.h"

namespace {

struct StringCase {
  const char* line;
  const char* text;
};

class PositionStringTest : public BoardTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(PositionStringTest, Text) {
  PlayLine(GetParam().line);
  EXPECT_EQ(PositionString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PositionStringTest,
    ::testing::Values(
        StringCase{"", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"},
        // no black pawn can take on e3, so no en-passant field
        StringCase{"e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -"},
        StringCase{"e2e4 d7d5 e4e5 f7f5",
                   "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6"},
        StringCase{"e2e4 e7e5 e1e2 e8e7", "rnbq1bnr/ppppkppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR w -- -"},
        StringCase{"e2e4 e7e5 e1e2", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR b -kq -"},
        // the black part looks at the white queen-side flag
        StringCase{"a2a4 h7h5 a1a2 h8h6", "rnbqkbn1/ppppppp1/7r/7p/P7/8/RPPPPPPP/1NBQKBNR w K- -"},
        StringCase{"a2a4 a7a5 h2h4 h7h5 g1f3 a8a7 f3g1 a7a8 g1f3 h8h7 f3g1 h7h8",
                   "rnbqkbnr/1pppppp1/8/p6p/P6P/8/1PPPPPP1/RNBQKBNR w KQ -"}));

TEST_F(BoardTest, RankOneDropsItsTrailingEmptyRun) {
  SetUpPosition("Ke1", "Ke8", White);
  EXPECT_EQ(PositionString(), "4k3/8/8/8/8/8/8/4K w -- -");
  SetUpPosition("Ke2", "Ke8", Black);
  EXPECT_EQ(PositionString(), "4k3/8/8/8/8/8/4K3/ b -- -");
}

}  // namespace
