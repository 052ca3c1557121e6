// The legality test without a make (IsLegalMove) against the full make and attack test, on
// positions where a shortcut would go wrong: pins, checks, en passant and castling.
#include "engine/core/board/legality.h"

#include "tests/core/board_fixture.h"

namespace {

struct LegalityCase {
  const char* name;
  const char* white;
  const char* black;
  int side;
  int epSquare;  // NoSquare when there is none
  bool castling;
  const char* legal;    // moves that must be legal, space-separated
  const char* illegal;  // moves that must be illegal
};

bool FullMakeSaysLegal(const MoveRec& move) {
  MakeMove(move);
  const bool illegal = LastMoveWasIllegal();
  UnmakeMove();
  return !illegal;
}

class LegalityTest : public BoardTest, public ::testing::WithParamInterface<LegalityCase> {};

TEST_P(LegalityTest, AgreesWithTheFullMake) {
  const LegalityCase& c = GetParam();
  SetUpPosition(c.white, c.black, c.side, c.castling);
  Worker.Position.EpSquare = uint8_t(c.epSquare);
  Worker.PositionStack[0] = Worker.Position;
  GenerateMoves();
  const TMoveList moves = Worker.MoveList;
  const TLegality facts = PositionLegality();
  for (int i = 1; i <= moves.Count; ++i) {
    const MoveRec& m = moves.Moves[i];
    EXPECT_EQ(IsLegalMove(m, facts), FullMakeSaysLegal(m)) << c.name << ": " << MoveToCoord(m);
  }
  auto verdict = [&](const std::string& coord) {
    for (int i = 1; i <= moves.Count; ++i)
      if (MoveToCoord(moves.Moves[i]) == coord) return IsLegalMove(moves.Moves[i], facts) ? 1 : 0;
    return -1;  // not generated
  };
  for (const std::string& m : SplitMoves(c.legal)) EXPECT_EQ(verdict(m), 1) << c.name << ": " << m;
  for (const std::string& m : SplitMoves(c.illegal))
    EXPECT_EQ(verdict(m), 0) << c.name << ": " << m;
  // The test leaves the position as it found it.
  EXPECT_TRUE(PositionIsConsistent());
}

INSTANTIATE_TEST_SUITE_P(
    Tricky, LegalityTest,
    ::testing::Values(
        // b5xc6 en passant takes both pawns off the fifth rank: the rook then sees the king.
        LegalityCase{"en passant opens a rank", "Ka5 Pb5", "Ke8 Rh5 Pc5", White, 82, false, "b5b6",
                     "b5c6"},
        // The pawn that gives check is taken en passant.
        LegalityCase{"en passant takes the checker", "Ke4 Pe5", "Ke8 Pd5", White, 83, false,
                     "e5d6 e4d5", "e5e6"},
        LegalityCase{"rook pinned on a file", "Ke1 Re2", "Ke8 Re7", White, NoSquare, false,
                     "e2e3 e2e7", "e2a2 e2h2"},
        LegalityCase{"bishop pinned on a diagonal", "Kb1 Bc2", "Kh8 Qf5", White, NoSquare, false,
                     "c2d3 c2f5", "c2b3 c2d1"},
        LegalityCase{"two pieces shield the king: neither is pinned", "Ke1 Re2 Ne3", "Ke8 Re7",
                     Black, NoSquare, false, "", ""},
        LegalityCase{"king steps along the checking rank", "Ke1", "Kh8 Ra1", White, NoSquare, false,
                     "e1e2 e1d2", "e1f1 e1d1"},
        LegalityCase{"double check leaves only king moves", "Ke1 Rd4 Nb1", "Ke8 Re4 Bb4", White,
                     NoSquare, false, "e1f2", "d4e4 b1c3"},
        LegalityCase{"castling onto an attacked square", "Ke1 Rh1 Ra1", "Ke8 Rg8 Rc8", White,
                     NoSquare, true, "", "e1g1 e1c1"},
        LegalityCase{"pinned pawn captures its pinner with promotion", "Ka1 Pb7", "Kh1 Qc8 Nb8",
                     White, NoSquare, false, "", ""},
        // Check along h5-e8 while the knight on d7 is pinned along b5-e8.
        LegalityCase{"black in check with a pinned knight", "Kh1 Qh5 Bb5", "Ke8 Nd7 Pg7", Black,
                     NoSquare, false, "g7g6 e8e7", "d7f6 d7b6 g7g5"}));

}  // namespace
