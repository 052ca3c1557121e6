// GivesCheck, asked before the move is made, against the full attack test once it is made, for
// every move (three plies deep) that a side could generate without capturing a king: direct
// checks of every piece kind, promotions, discovered checks along ranks, files and diagonals,
// sliders moving along the line to the king, and king moves next to the enemy king.
#include "tests/core/board_fixture.h"

namespace {

void ExpectSameVerdicts(const std::string& line, int plies) {
  GenerateMoves();
  if (Worker.KingCaptureFlag) return;  // the search answers such a position before its move loop
  const TMoveList list = Worker.MoveList;
  for (int i = 1; i <= list.Count; ++i) {
    const MoveRec& m = list.Moves[i];
    const bool predicted = GivesCheck(m);
    MakeMove(m);
    EXPECT_EQ(predicted, InCheck()) << line << " " << MoveToCoord(m);
    if (plies > 1) ExpectSameVerdicts(line + " " + MoveToCoord(m), plies - 1);
    UnmakeMove();
  }
}

TEST_F(BoardTest, TheCheckForeseenBeforeAMoveEqualsTheFullAttackTest) {
  const struct {
    const char* white;
    const char* black;
    int sideToMove;
  } cases[] = {
      // discovered checks by a rook and a bishop, sliders and a pawn that can give check
      {"Ke1 Ra2 Na5 Bh1 Nd5 Pg7", "Ka8 Rh4 Bh2 Pb6 Pc3", White},
      // promotions next to the king, knight checks, kings facing each other
      {"Kd5 Pb7 Pg7 Nf5 Qa1", "Kf7 Nc8 Pc2 Rh1", Black},
      {"Kd4 Pb7 Pg7 Nf4 Qa1", "Kd6 Nc8 Pc2 Rh1", White},
      // a queen behind a pawn on the king's file, a rook that can take along its line or step
      // back along the line to the king, a bishop pinned to nothing but blocking a diagonal
      {"Kh1 Re4 Qe2 Pe6 Bc4", "Ke8 Nb4 Bc6 Pg6 Rg4", White},
  };
  for (const auto& c : cases) {
    SetUpPosition(c.white, c.black, c.sideToMove, true);
    GenerateMoves();
    ASSERT_EQ(Worker.KingCaptureFlag, 0)
        << c.white << " / " << c.black << " is not a legal position";
    ExpectSameVerdicts(std::string(c.white) + " / " + c.black, 3);
  }
  // Castling and en passant in a game.
  PlayLine("e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d4 e5d4 e4e5 d7d5");
  ExpectSameVerdicts("open game", 3);
}

}  // namespace
