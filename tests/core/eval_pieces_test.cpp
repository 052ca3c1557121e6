// Knight, bishop, rook and queen terms and what they add to the accumulators.
#include "engine/core/eval/pawns.h"
#include "engine/core/eval/pieces.h"
#include "tests/core/eval_fixture.h"

namespace {

// The pieces, the pawn file counts and zeroed accumulators, as at the start of an evaluation.
void Place(const std::string& pieces, int sideToMove = White) {
  PlacePieces(pieces, sideToMove);
  CountPawnFiles();
  Worker.EvalWork.WhiteMobility = Worker.EvalWork.BlackMobility = 0;
  Worker.EvalWork.WhiteThreats = Worker.EvalWork.BlackThreats = 0;
  Worker.EvalWork.WhiteBlockages = Worker.EvalWork.BlackBlockages = 0;
  Worker.EvalWork.WhitePressure = Worker.EvalWork.BlackPressure = 0;
  Worker.EvalWork.WhiteAttackers = Worker.EvalWork.BlackAttackers = 0;
  Worker.EvalWork.WhiteRooksLinked = Worker.EvalWork.BlackRooksLinked = 0;
}

int S(const char* name) {
  return SquareOf(name);
}

TEST_F(EvalTest, KnightMobilityCountsSafeSquares) {
  Place("Kh1 Na1 kh8");
  EXPECT_EQ(KnightTerm(White, S("a1")), -10 + 325);
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, 2);
  Place("Kh1 Na1 kh8 pc4 pd3");  // b3 and c2 both attacked by black pawns
  KnightTerm(White, S("a1"));
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, -6);
  Place("Kh1 Na1 kh8 pc4");
  KnightTerm(White, S("a1"));
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, 1 - 2);
  SelectVariant(Variant::Sablemir);
  Eval->MOB_ZERO = -9;
  Place("Kh1 Na1 kh8 pc4 pd3");
  KnightTerm(White, S("a1"));
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, -9);
}

TEST_F(EvalTest, KnightThreatsPressureAndTraps) {
  Place("Kh1 Nd4 kg8 bb5 rf5 qe6 nc6");
  KnightTerm(White, S("d4"));
  EXPECT_EQ(Worker.EvalWork.WhiteThreats, 5 + 15 + 25);
  // g5 jumps to f7 and h7, both next to the g8 king, and to e6 / h3 outside the zone.
  Place("Kh1 Ng5 kg8");
  KnightTerm(White, S("g5"));
  EXPECT_EQ(Worker.EvalWork.WhitePressure, 2);
  EXPECT_EQ(Worker.EvalWork.WhiteAttackers, 1);
  Place("Kh1 Na7 kg8 pb7 pc6");
  EXPECT_EQ(KnightTerm(White, S("a7")), -5 + 325 - 50);
  Place("Kh1 Nh8 kg8 pf7");
  EXPECT_EQ(KnightTerm(White, S("h8")), -10 + 325 - 50);
}

TEST_F(EvalTest, KnightOutpostNeedsTheSwitchAndDefendingPawns) {
  Place("Kh1 Nd5 Pc4 Pe4 kh8");
  const int32_t plain = KnightTerm(White, S("d5"));
  Eval->OUTPOSTS = 1;
  EXPECT_EQ(KnightTerm(White, S("d5")), plain + 2 * 6);
  EXPECT_EQ(KnightOutpostBonus(Black, S("e4")), 0);
}

TEST_F(EvalTest, PiecesThatEnemyPawnsCanChase) {
  const struct {
    const char* pieces;
    const char* piece;
    bool chased;
  } cases[] = {
      {"Kh1 Nd4 kh8 pe6", "d4", true},       // e6-e5
      {"Kh1 Nd4 Pe5 kh8 pe6", "d4", false},  // blocked by the own pawn
      {"Kh1 Nd4 Pf4 kh8 pe6", "d4", false},  // f4 would take it on e5
      {"Kh1 Nd4 kh8 pc6", "d4", true},       // c6-c5
      {"Kh1 Nd4 kh8 pe7", "d4", true},       // a double step onto e5
      {"Kh1 Nd5 kh8 pe7", "d5", true},       // e7-e6
      {"Kh1 Nd3 kh8 pe6", "d3", false},      // three ranks up only from the fourth rank
      {"Kh1 Nd4 Pe5 kh8 pe7", "d4", false},  //
      {"Kh1 kh8 nd5 Pe3", "d5", true},       // black's piece, a white pawn e3-e4
      {"Kh1 kh8 nd5 pe4 Pe3", "d5", false},  // black's own pawn in the way
      {"Kh1 kh8 nd5 Pc2", "d5", true},       // double step from the second rank
      {"Kh1 kh8 nd4 Pc1", "d4", false},      // black's double-step rank is the fifth
      {"Kh1 Nh4 kh8 pg6", "h4", true},       // the file beyond h is off the board
  };
  for (const auto& c : cases) {
    Place(c.pieces);
    const int colour = Worker.Position.At(S(c.piece)).Colour;
    EXPECT_EQ(CanBeChased(colour, S(c.piece)), c.chased) << c.pieces;
  }
  Place("Kh1 Nd4 kh8 pe6");
  EXPECT_EQ(KnightTerm(White, S("d4")), 15 + 325 - 8);
  Place("Kh1 Bd4 kh8 pe6");
  EXPECT_EQ(BishopTerm(White, S("d4")), 15 + 335 - 5);
}

TEST_F(EvalTest, BishopMobilityThreatsAndBlockingPawns) {
  Place("Kh1 Be2 Pd3 Pf3 kh8");
  BishopTerm(White, S("e2"));
  EXPECT_EQ(Worker.EvalWork.WhiteBlockages, -2 - 2);
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, 0);  // d1 and f1: two squares are worth 0
  Place("Kh1 Be2 Pd3 Pf3 Pd1 kh8");             // an own pawn behind the bishop gives nothing
  BishopTerm(White, S("e2"));
  EXPECT_EQ(Worker.EvalWork.WhiteBlockages, -2 - 2);
  Place("Kh1 Bd4 kh8 nb6 rf6 qg1 ba1");
  BishopTerm(White, S("d4"));
  EXPECT_EQ(Worker.EvalWork.WhiteThreats, 5 + 15 + 25);  // a bishop threatens no bishop
}

TEST_F(EvalTest, BishopSquareRules) {
  Place("Kb1 Bc1 kh8");
  EXPECT_EQ(BishopTerm(White, S("c1")), 335 + 5);
  Place("Kg1 Bf1 kh8");
  EXPECT_EQ(BishopTerm(White, S("f1")), 335 + 5);
  // Pins of the f6 knight against the queen or king behind it.
  Place("Kh1 Bg5 kg8 nf6 qd8");
  EXPECT_EQ(BishopTerm(White, S("g5")), 335 + 10);
  Place("Kh1 Bg5 kg8 nf6 qd8 pe7");
  EXPECT_EQ(BishopTerm(White, S("g5")), 335);
  Place("Kh1 Bg5 kg8 nf6 ke7");
  EXPECT_EQ(BishopTerm(White, S("g5")), 335 + 10);
  Place("Kh1 Bh4 kg8 nf6 qe7");
  EXPECT_EQ(BishopTerm(White, S("h4")), -5 + 335 + 10);
  Place("Kh1 Bb5 nc6 ke8");
  EXPECT_EQ(BishopTerm(White, S("b5")), 335 + 10);
  Place("Kh1 Ba4 nc6 ke8 pb5");
  EXPECT_EQ(BishopTerm(White, S("a4")), -5 + 335);
  // Trapped bishops count as blockages.
  Place("Kh1 Ba7 kg8 pb6 pc7");
  BishopTerm(White, S("a7"));
  EXPECT_EQ(Worker.EvalWork.WhiteBlockages, -150);
  Place("Kh1 Bh6 kg8 pg5 pf6");
  BishopTerm(White, S("h6"));
  EXPECT_EQ(Worker.EvalWork.WhiteBlockages, -50);
}

TEST_F(EvalTest, BishopAttackRaysStopAtTheFirstHit) {
  // Both diagonals of the e5 bishop... only the first ray that reaches the zone counts.
  Place("Kh1 Bf5 kg8");
  BishopTerm(White, S("f5"));
  EXPECT_EQ(Worker.EvalWork.WhiteAttackers, 1);
  EXPECT_EQ(Worker.EvalWork.WhitePressure,
            2);  // g6 and h7 on the +17 ray; the -17 ray is not scanned
}

TEST_F(EvalTest, AttackRayPassesSlidersButNoOwnPawn) {
  Place("Kh1 Re1 Qe4 ke8");
  EXPECT_TRUE(AttackRay(White, S("e1"), 16, 3));  // through the own queen to e6 and e7
  EXPECT_EQ(Worker.EvalWork.WhitePressure, 3 * 2);
  Place("Kh1 Re1 Pe4 ke8");
  EXPECT_FALSE(AttackRay(White, S("e1"), 16, 3));
  Place("Kh1 Re1 Ne4 ke8");
  EXPECT_TRUE(AttackRay(White, S("e1"), 16, 3));  // through one other piece
  Place("Kh1 Re1 Ne3 Ne4 ke8");
  EXPECT_FALSE(AttackRay(White, S("e1"), 16, 3));  // but not through two
  Place("Kh1 Re1 Pe6 ke8");
  EXPECT_TRUE(AttackRay(White, S("e1"), 16, 3));  // the square where the line stops counts
  EXPECT_EQ(Worker.EvalWork.WhitePressure, 3);
}

TEST_F(EvalTest, RookFilesAndShutInRook) {
  Place("Kg1 Rd1 kg8");
  EXPECT_EQ(RookTerm(White, S("d1")), 495 + 10);
  Place("Kg1 Rd1 kg8 pd6");
  EXPECT_EQ(RookTerm(White, S("d1")), 495 + 5);
  Place("Kg1 Rf1 kg8 pd6");
  EXPECT_EQ(RookTerm(White, S("f1")), 495 + 10 + 5);  // next to the king's file
  Place("Kg1 Rh1 Ph2 kg8");
  EXPECT_EQ(RookTerm(White, S("h1")), 495);
  EXPECT_EQ(Worker.EvalWork.WhiteBlockages, -25);
  Place("Kg1 Rh1 Ph3 Pg2 kg8");
  RookTerm(White, S("h1"));
  EXPECT_EQ(Worker.EvalWork.WhiteBlockages, -25);
  Place("Kb1 Ra2 Pa4 Pc2 kg8");
  RookTerm(White, S("a2"));
  EXPECT_EQ(Worker.EvalWork.WhiteBlockages, -25);
  Place("Kb1 Ra2 Pa4 kg8");
  RookTerm(White, S("a2"));
  EXPECT_EQ(Worker.EvalWork.WhiteBlockages, 0);  // no pawn on b2 or c2
  SelectVariant(Variant::Sablemir);
  Place("Kg1 Rh1 Ph2 kg8");
  EXPECT_EQ(RookTerm(White, S("h1")), 495 - 25);  // part of the rook's own value
  EXPECT_EQ(Worker.EvalWork.WhiteBlockages, 0);
}

TEST_F(EvalTest, LinkedRooksBothGetTheBonus) {
  Place("Ke2 Qd3 Ra1 Rh1 ke8");
  EXPECT_EQ(RookTerm(White, S("a1")), 495 + 1 + 10);
  EXPECT_EQ(RookTerm(White, S("h1")), 495 + 1 + 10);
  Place("Ke2 Ra1 Rh1 ke8");  // two rooks are four units: no bonus
  EXPECT_EQ(RookTerm(White, S("a1")), 495 + 10);
  Place("Ke2 Qd3 Ra1 Rh1 Pa2 Ph2 ke8");
  EXPECT_EQ(RookTerm(White, S("a1")), 495 + 1);
  // Black's bonus only on a file without black pawns.
  Place("Ke1 ke7 qd6 ra8 rh8 pa7");
  EXPECT_EQ(RookTerm(Black, S("a8")), 495);
  EXPECT_EQ(RookTerm(Black, S("h8")), 495 + 1 + 10);
  Place("Ke2 Qd3 Ra1 Rh1 Pa2 ke8");  // where white's rook gets it
  EXPECT_EQ(RookTerm(White, S("a1")), 495 + 1);
}

TEST_F(EvalTest, RookMobility) {
  Place("Kh1 Ra1 Pa2 Nb1 kh8");
  RookTerm(White, S("a1"));
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, -6);
  SelectVariant(Variant::Sablemir);
  Place("Kh1 Ra1 Pa2 Nb1 kh8");
  RookTerm(White, S("a1"));
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, -3);  // half of MOB_ZERO
  Place("Kh1 Ra1 Pa2 Nd1 kh8");
  RookTerm(White, S("a1"));
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, 1);  // two squares, halved
  Place("Kh1 Ra1 Pa2 Ne1 kh8");
  RookTerm(White, S("a1"));
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, 0);  // three squares become MOB_TWO
}

TEST_F(EvalTest, QueenDistanceDevelopmentAndEarlyMoves) {
  EXPECT_EQ(QueenTerm(White, S("d1")), 925 + 2 * (7 - 1 - 7) - 4);
  EXPECT_EQ(QueenTerm(White, S("d1")), 919);
  // 1.e4 and Qh5: four black minor pieces, on the fifth rank, three undeveloped own minors.
  PlayLine("e2e4 e7e5 d1h5");
  const int h5 = S("h5");
  EXPECT_EQ(QueenTerm(White, h5), 925 + 2 * Eval->Proximity[h5][S("e8")] + 4 * -1 + 4 * -5);
  SelectVariant(Variant::Sablemir);
  EXPECT_EQ(QueenTerm(White, h5), 925 + 2 * Eval->Proximity[h5][S("e8")] + 4 * -5);
  EXPECT_EQ(QueenTerm(Black, S("d8")), 925 + 2 * Eval->Proximity[S("d8")][S("e1")] - 5);
}

}  // namespace
