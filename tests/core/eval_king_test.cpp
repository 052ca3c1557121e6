// King safety: pawn shield, king term, attack value and the combination patterns.
#include "engine/core/eval/king.h"
#include "engine/core/eval/pawns.h"
#include "tests/core/eval_fixture.h"

namespace {

void Place(const std::string& pieces, int sideToMove = White) {
  PlacePieces(pieces, sideToMove);
  CountPawnFiles();
}

int S(const char* name) {
  return SquareOf(name);
}

TEST_F(EvalTest, PawnShield) {
  const struct {
    const char* pieces;
    int32_t shield;
  } cases[] = {
      {"Kg1 Pf2 Pg2 Ph2 kg8", 24},
      {"Kg1 Pf2 Pg3 Ph2 kg8", 24},     // two ranks ahead still counts
      {"Kg1 Pf2 Ph2 kg8", 8 + 8 - 6},  // no pawn on the g-file at all
      {"Kg1 Pf2 Ph2 Pg4 kg8", 8 + 8},  // a g-pawn too far ahead: not deserted either
      {"Ka1 Pa2 Pb2 kg8", 16},         // the file left of a counts neither way
      {"Kb2 Pa2 Pc2 kg8", 8 + 8 - 6},  // pawns beside the king serve the neighbouring files
      {"Ka1 kg8", -6 - 6},             //
  };
  for (const auto& c : cases) {
    Place(c.pieces);
    EXPECT_EQ(KingShield(White), c.shield) << c.pieces;
  }
  Place("Kg1 Pf2 Ph2 kg8");
  WhiteShieldWeight = 150;
  EXPECT_EQ(KingShield(White), 15);
  Place("Kg1 kg8 pf7 ph7");
  BlackShieldWeight = 50;
  EXPECT_EQ(KingShield(Black), 5);
}

TEST_F(EvalTest, KingTermCastlingAndEndgamePlacement) {
  Place("Ke2 ke8 qd8 ra8");  // black has five units: middle game
  EXPECT_EQ(KingTerm(White, S("e2")), -15);
  EXPECT_EQ(Worker.EvalWork.DrawScaleAllowed, 0);
  Place("Kf1 ke8 qd8 ra8");
  EXPECT_EQ(KingTerm(White, S("f1")), 0);
  Place("Ke1 ke8 qd8 ra8");  // not moved yet
  EXPECT_EQ(KingTerm(White, S("e1")), 0);
  // Kings and pawns, all on the queen side.
  Place("Kg3 Pa2 kg8 pb7");
  Worker.EvalWork.DrawScaleAllowed = 1;
  EXPECT_EQ(KingTerm(White, S("g3")), 5 - 20);
  EXPECT_EQ(Worker.EvalWork.DrawScaleAllowed, 1);
  Place("Kb3 Ph2 kg8");
  EXPECT_EQ(KingTerm(White, S("b3")), 5 - 20);
  Place("Kd4 kg8");
  EXPECT_EQ(KingTerm(White, S("d4")), 25);  // no pawns: the centre only
}

TEST_F(EvalTest, QueenMateThreatNextToTheKing) {
  Place("Kh1 Ra1 kg8 qg2 be4");
  EXPECT_EQ(KingTerm(White, S("h1")), -1000);
  const int32_t corner = KingEndTable[S("h1")];  // black has four units: end-game placement
  Place("Kh1 Ra2 kg8 qg2 be4");                  // the queen is attacked by the rook
  EXPECT_EQ(KingTerm(White, S("h1")), corner);
  Place("Kh1 Ra1 kg8 qg2");  // the queen is not defended
  EXPECT_EQ(KingTerm(White, S("h1")), corner);
  Place("Kd1 Ra1 kg8 qd2 bf4");  // on the first rank, queen in front
  EXPECT_EQ(KingTerm(White, S("d1")), -1000);
  Place("Kc8 kg1 Qc7 Bf4");  // black's mirror: king on the eighth rank
  EXPECT_EQ(KingTerm(Black, S("c8")), -1000);
  SelectVariant(Variant::Sablemir);
  Place("Kh1 Ra1 kg8 qg2 be4");
  EXPECT_EQ(KingTerm(White, S("h1")), corner);
}

TEST_F(EvalTest, AttackValueByNumberOfAttackers) {
  const int32_t expected[] = {0, 0, 10, 20, 40, 80, 80, 80};
  for (int attackers = 0; attackers < 8; attackers++)
    EXPECT_EQ(AttackValue(10, attackers), expected[attackers]) << attackers;
}

TEST_F(EvalTest, CombinationPatterns) {
  const struct {
    const char* pieces;
    int side;
    int32_t value;
  } cases[] = {
      {"Ke1 Ng5 Qh5 kg8", White, 200},
      {"Ke1 Ng5 Qh5 kg8 ph6", White, 0},
      {"ke8 ng4 qh4 Kg1", White, -200},
      {"Ke1 Qh6 Bd3 kg8 pf7", White, 120},
      {"Ke1 Qh6 Bd3 kg8 pf7 pg7", White, 0},
      {"ka8 bd6 qh3 Kg1 Pf2", White, -120},
      {"ka8 pg4 rh8 qd8 Kg1", White, -75},
      {"ka8 pg4 rh8 Kg1", White, 0},  // black's queen is gone
      {"Ka1 Pg5 Rh1 Qd1 kg8", White, 75},
      {"Kh1 kg8 ph2", White, 120},  // +120 for white whoever is cornered
      {"Ka1 kg8 pa2", White, 120},
      {"Kg1 Ph7 kh8", White, 120},
      {"Ke1 Qh6 Pf6 kg8", White, 1200},
      {"Ke1 Qh6 Pf6 kg8", Black, 400},
      {"Ke1 Qh6 Pf6 kg8 nf5", Black, 0},  // g7 defended
      {"Ke1 Qa6 Bc6 kb8", Black, 200},
      {"ke8 qh3 pf3 Kg1", Black, -1200},
      {"ke8 qh3 pf3 Kg1", White, -200},
      {"ke8 qa3 bc3 Kb1", White, -200},
      // Each pattern against the other castled squares, and the bishop of the fianchetto mate.
      {"Ke1 Nb5 Qa5 kb8", White, 200},
      {"ke8 nb4 qa4 Kb1", White, -200},
      {"Ke1 Qa6 Be3 kb8 pc7", White, 120},
      {"ke8 qa3 be6 Kb1 Pc2", White, -120},
      {"ke8 qh3 bd6 Kg1 Pf2 Pg2", White, 0},  // a pawn of the king's wing is left
      {"Ke1 Pb5 Ra1 Qd1 kb8", White, 75},
      {"ke8 pb4 ra8 qd8 Kb1", White, -75},
      {"ke8 pb4 ra8 qd8 Kb1 Pa2", White, 0},  // a pawn on the rook's file
      {"Ke1 Pa7 ka8", White, 120},
      {"Ke1 Qh6 Bf6 kg8", White, 1200},
      {"ke8 qa3 bc3 Kb1", Black, -1200},
      {"ke8 qh3 bf3 Kg1 Rg8", Black, 0},  // g2 defended
  };
  for (const auto& c : cases) {
    Place(c.pieces, c.side);
    EXPECT_EQ(CombinationPatterns(), c.value) << c.pieces;
  }
}

}  // namespace
