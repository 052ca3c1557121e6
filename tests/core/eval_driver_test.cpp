// The evaluation driver: start-position score, cache, grain, end-game scaling and draw rules.
#include "engine/core/eval/endgame.h"
#include "engine/core/eval/pawns.h"
#include "tests/core/eval_fixture.h"

namespace {

void Place(const std::string& pieces, int sideToMove = White) {
  PlacePieces(pieces, sideToMove);
  CountPawnFiles();
}

TEST_F(EvalTest, StartPositionScoresTempoAndWeightedMobility) {
  EXPECT_EQ(Evaluate(false), 7);
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, -20);
  EXPECT_EQ(Worker.EvalWork.BlackMobility, -20);
  Worker.Position.SideToMove = Black;
  ComputeKeys();
  EXPECT_EQ(Evaluate(false), 7);
  Worker.Position.SideToMove = White;
  ComputeKeys();
  AssignStyleWeights();  // mobility weights 100 for white, 150 for black
  EXPECT_EQ(Evaluate(false), 7 + 10);
}

TEST_F(EvalTest, SablemirStartPosition) {
  StartEvaluation(Variant::Sablemir);
  // Knights 2 each, bishops MOB_ZERO, rooks half of MOB_ZERO.
  EXPECT_EQ(Evaluate(false), 7);
  EXPECT_EQ(Worker.EvalWork.WhiteMobility, 2 + 2 - 6 - 6 - 3 - 3);
  AssignStyleWeights();
  EXPECT_EQ(Evaluate(false), 7 + 7);
}

TEST_F(EvalTest, SablemirKingsComeAfterThePatternsWithTheMatingDrive) {
  StartEvaluation(Variant::Sablemir);
  PlacePieces("Ka1 Qd1 kh8");
  // Tempo 7; queen 925 + 2 x (-4) - 5 on the first rank; white king in the end-game -5; then,
  // the total being above 500, the drive 10 x (-7) - 10 x (-5); black king -(-5).
  EXPECT_EQ(Evaluate(false), 7 + 912 - 5 - 20 + 5);
  PlacePieces("Ka1 Qd1 kh8", Black);
  EXPECT_EQ(Evaluate(false), -(-7 + 912 - 5 - 20 + 5));
}

TEST_F(EvalTest, CacheAnswersARepeatedPositionEvenAfterAChange) {
  PlayLine("e2e4 e7e5 g1f3");
  const int32_t first = Evaluate(true);
  Eval->TEMPO = 50;
  EXPECT_EQ(Evaluate(true), first);
  EXPECT_EQ(Evaluate(false), first + 43);  // black to move: the tempo counts against it
  EXPECT_EQ(Evaluate(true), first + 43);   // written back by the computation
  EXPECT_EQ(EvaluateUncached(), first + 43);
}

TEST_F(EvalTest, CachedScoresAreClampedNeverWrapped) {
  Eval->Q_VALUE = 40000;  // a silly value pushes the score beyond the slot
  PlayLine("e2e4 d7d5 e4d5 d8d5 b1c3 d5a5 c3b5 a5b5 f1b5");
  EXPECT_EQ(Evaluate(false), -MaxEvaluation);
  EXPECT_EQ(Evaluate(true), -MaxEvaluation);  // clamped, never wrapped to a positive score
}

// Weights at the ends of their ranges, on a board where they count many times over, in both
// variants and for both sides to move: the score stays below the mate range.
TEST_F(EvalTest, NoWeightLiftsTheScoreIntoTheMateRange) {
  for (Variant v : {Variant::Arvendel, Variant::Sablemir}) {
    for (int32_t queen : {10000, -10000, 40000}) {
      for (int side : {White, Black}) {
        StartEvaluation(v);
        Eval->Q_VALUE = queen;
        PlacePieces("Ke1 Qa2 Qb2 Qc2 Qd2 ke8", side);
        const int32_t expected = (queen > 0) == (side == White) ? MaxEvaluation : -MaxEvaluation;
        EXPECT_EQ(Evaluate(false), expected) << queen << " side " << side;
        EXPECT_EQ(Evaluate(true), expected) << queen << " side " << side;
      }
    }
  }
}

TEST_F(EvalTest, GrainRoundsTowardZero) {
  const char* lines[] = {"e2e4", "e2e4 e7e5", "d2d4 g8f6 c2c4", "g1f3 d7d5 g2g3 c8g4"};
  for (const char* line : lines) {
    PlayLine(line);
    Eval->EVAL_GRAIN = 1;
    const int32_t fine = Evaluate(false);
    Eval->EVAL_GRAIN = 5;
    const int32_t coarse = Evaluate(false);
    EXPECT_EQ(coarse % 5, 0) << line;
    EXPECT_EQ(coarse, fine / 5 * 5) << line;
    Eval->EVAL_GRAIN = 0;  // treated as 1 instead of dividing by zero
    EXPECT_EQ(Evaluate(false), fine) << line;
    Eval->EVAL_GRAIN = -3;
    EXPECT_EQ(Evaluate(false), fine) << line;
  }
}

TEST_F(EvalTest, EndgameClasses) {
  const struct {
    const char* pieces;
    int cls;
  } cases[] = {
      {"Kg1 Pa2 kg8 pa7", 1},         {"Kg1 Bc1 Pa2 kg8 bf8 pa7", 2},
      {"Kg1 Bc1 Pa2 kg8 bc8 pa7", 3}, {"Kg1 Nc1 Pa2 kg8 nc8 pa7", 4},
      {"Kg1 Bc1 Pa2 kg8 nc8 pa7", 5}, {"Kg1 Ra1 Pa2 kg8 ra8", 6},
      {"Kg1 Bc1 Pa2 kg8 nc8", 7},     {"Kg1 Ra1 Pa2 kg8 ra8 pa7", 8},
      {"Kg1 Ra1 Pa2 kg8 nb8 nc8", 0}, {"Kg1 Qd1 kg8 qd8", 0},
  };
  for (const auto& c : cases) {
    Place(c.pieces);
    EXPECT_EQ(EndgameClass(), c.cls) << c.pieces;
  }
}

TEST_F(EvalTest, EndgameScaling) {
  Place("Kg1 Pa2 Pb2 kg8 pa7");
  EXPECT_EQ(ScaleEndgame(100), 125);
  EXPECT_EQ(ScaleEndgame(-7), -8);  // toward zero
  Place("Kg1 Bc1 Pa2 Pb2 kg8 bc8 pa7");
  EXPECT_EQ(ScaleEndgame(101), 50);
  EXPECT_EQ(ScaleEndgame(-101), -50);
  // KRPKR: the defending king in front of the pawn takes a third off.
  Place("Kg1 Ra1 Pe4 ke6 rh8");
  EXPECT_EQ(ScaleEndgame(90), 60);
  EXPECT_EQ(ScaleEndgame(-90), -90);
  Place("Kg1 Ra8 Pa7 kg7 ra2");
  EXPECT_EQ(ScaleEndgame(300), 0);
  EXPECT_EQ(Evaluate(false), 0);
  SelectVariant(Variant::Sablemir);  // no 5/4 for pawn endings
  Place("Kg1 Pa2 Pb2 kg8 pa7");
  EXPECT_EQ(ScaleEndgame(100), 100);
}

TEST_F(EvalTest, DrawishMaterial) {
  Place("Kg1 Ra1 kg8 nb8");  // a rook is more than one minor piece
  EXPECT_FALSE(DrawishMaterial(200));
  Place("Kg1 Nb1 kg8 pa7 pb7");  // the knight cannot win
  EXPECT_TRUE(DrawishMaterial(50));
  EXPECT_FALSE(DrawishMaterial(-50));
  Place("Kg1 Nb1 kg8 nb8 nc8");  // two knights cannot win either
  EXPECT_TRUE(DrawishMaterial(-50));
  // King and bishop and a-pawn: the bishop that does not control a8.
  Place("Kg1 Bc1 Pa4 kb8");
  EXPECT_TRUE(DrawishMaterial(300));
  EXPECT_EQ(Evaluate(false), 0);
  Place("Kg1 Bf1 Pa4 kb8");
  EXPECT_FALSE(DrawishMaterial(300));
  EXPECT_GT(Evaluate(false), 0);
  // Pawn ending: rook pawns against the king in the corner.
  Place("Kb1 kg8 pa5 pa4");
  EXPECT_TRUE(DrawishMaterial(-400));
  Place("Kc1 kg8 pa5 pa4");
  EXPECT_FALSE(DrawishMaterial(-400));
}

TEST_F(EvalTest, WrongBishopInClassSeven) {
  Place("Kg1 Bc1 Pa5 ka8 nh8");  // a8 is light, the c1 bishop dark
  EXPECT_TRUE(KingBlocksPawn(Black));
  EXPECT_TRUE(WrongBishopDraw(100));
  EXPECT_FALSE(WrongBishopDraw(-100));
  Place("Kg1 Bf1 Pa5 ka8 nh8");
  EXPECT_FALSE(WrongBishopDraw(100));
}

TEST_F(EvalTest, NoScalingWhileAnySidehasFiveUnits) {
  Place("Kg1 Pa2 Pb2 kg8 qd8 ra8");
  Evaluate(false);
  EXPECT_EQ(Worker.EvalWork.DrawScaleAllowed, 0);
  Place("Kg1 Pa2 Pb2 kg8 rd8 pa7");
  Evaluate(false);
  EXPECT_EQ(Worker.EvalWork.DrawScaleAllowed, 1);
}

TEST_F(EvalTest, OppositeBishopsByTheirSlots) {
  Place("Kg1 Bc1 kg8 bc8");
  EXPECT_TRUE(OppositeBishops());
  Place("Kg1 Bc1 kg8 bf8");
  EXPECT_FALSE(OppositeBishops());
  Place("Kg1 Bc1 Bf1 kg8 bc8");
  EXPECT_FALSE(OppositeBishops());
}

}  // namespace
