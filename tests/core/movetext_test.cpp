// Coordinate text, its parser and the algebraic text of the game pane.
#include "tests/core/board_fixture.h"

namespace {

TEST_F(BoardTest, ParseMoveFindsGeneratedMovesOnly) {
  const MoveRec e4 = ParseMove("e2e4");
  EXPECT_EQ(e4.Kind, DoubleStep);
  EXPECT_EQ(ParseMove("g1f3").Kind, QuietMove);
  // A failed parse is reported by From being NoSquare. e2e5 is well formed but matches no
  // generated move; the other texts have the wrong case, form, length or squares.
  for (const char* bad : {"e2e5", "E2E4", "e2-e4", "Nf3", "e2", "", "i9j9", "e2e"})
    EXPECT_EQ(ParseMove(bad).From, NoSquare) << bad;
}

TEST_F(BoardTest, ParseMoveReadsEveryPromotionAsTheQueen) {
  PlayLine("b2b4 a7a5 b4a5 b7b6 a5a6 c7c6 a6a7 d7d6");
  for (const char* text : {"a7b8q", "a7b8n", "a7b8"}) {
    const MoveRec m = ParseMove(text);
    EXPECT_EQ(m.Kind, CapturePromotion) << text;
    EXPECT_EQ(m.Promotion, Queen) << text;
  }
  // The piece letter is lost on the way back to text, so a7b8n returns as a7b8.
  EXPECT_EQ(MoveToCoord(ParseMove("a7b8n")), "a7b8");
}

struct SanCase {
  const char* white;
  const char* black;
  const char* move;
  const char* san;
};

class SanTest : public BoardTest, public ::testing::WithParamInterface<SanCase> {};

TEST_P(SanTest, Text) {
  const SanCase& c = GetParam();
  SetUpPosition(c.white, c.black, White);
  const MoveRec m = ParseMove(c.move);
  // The ASSERT keeps a failed parse from reaching MoveToSan. The text is taken before the move is
  // made, while the position still shows the piece on its old square and what it captures.
  ASSERT_NE(m.From, NoSquare) << c.move;
  EXPECT_EQ(MoveToSan(m), c.san);
}

// When twins reach the same square, the file is added if it is enough, else the rank, else both.
// With queens on a1, a3 and c1 going to b2, the a-file is shared with a3 and the first rank with
// c1, which gives Qa1b2. Promotions show no piece, and checks get no sign: Qa1b2 attacks the king
// on h8.
INSTANTIATE_TEST_SUITE_P(
    Pieces, SanTest,
    ::testing::Values(SanCase{"Ke1 Ng1", "Ke8", "g1f3", "Nf3"},
                      SanCase{"Ke1 Pe4", "Ke8 Pd5", "e4d5", "exd5"},
                      SanCase{"Ke1 Nb1", "Ke8 Pd2", "b1d2", "Nxd2"},
                      SanCase{"Ke1 Nb1 Nf3", "Ke8", "b1d2", "Nbd2"},
                      SanCase{"Ke1 Nb1 Nf3", "Ke8", "f3d2", "Nfd2"},
                      SanCase{"Kh1 Ra1 Ra5", "Kh8", "a1a3", "R1a3"},
                      SanCase{"Kh1 Ra1 Ra5", "Kh8", "a5a3", "R5a3"},
                      SanCase{"Ke1 Pe7", "Ka1", "e7e8", "e8"},
                      SanCase{"Ke1 Pd7", "Ka1 Re8", "d7e8", "dxe8"},
                      // a pinned twin still disambiguates
                      SanCase{"Ke1 Nc3 Ng1", "Ke8 Bb4", "g1e2", "Nge2"},
                      // three queens: the file alone or the rank alone is not enough
                      SanCase{"Kh1 Qa1 Qa3 Qc1", "Kh8", "a1b2", "Qa1b2"},
                      SanCase{"Kh1 Qa1 Qc3 Qe1", "Kh8", "a1c1", "Qac1"},
                      SanCase{"Kh1 Qa1 Qa5 Qe1", "Kh8", "a1c3", "Qa1c3"},
                      SanCase{"Kh1 Qa1 Qa5 Qe1", "Kh8", "e1c3", "Qec3"}));

// Castling is written with zeros, while its coordinate text is the king's own two-square move. En
// passant reads like any pawn capture, although the target square is empty.
TEST_F(BoardTest, CastlingAndEnPassantText) {
  PlayLine("e2e4 e7e5 g1f3 b8c6 f1c4 g8f6");
  EXPECT_EQ(MoveToSan(ParseMove("e1g1")), "0-0");
  EXPECT_EQ(MoveToCoord(ParseMove("e1g1")), "e1g1");
  PlayLine("d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7");
  EXPECT_EQ(MoveToSan(ParseMove("e1c1")), "0-0-0");
  PlayLine("e2e4 a7a6 e4e5 d7d5");
  EXPECT_EQ(MoveToSan(ParseMove("e5d6")), "exd6");
}

}  // namespace
