// Pawn structure: per-pawn values, passed, weak and doubled pawns, storms, runners, and the
// dynamic pawn patterns.
#include "engine/core/eval/pawns.h"
#include "engine/core/eval/relative.h"
#include "tests/core/eval_fixture.h"

namespace {

// The pieces, then the pawn file counts as an evaluation recounts them.
void Place(const std::string& pieces, int sideToMove = White) {
  PlacePieces(pieces, sideToMove);
  CountPawnFiles();
}

int32_t SumOfPawnStatics() {
  int32_t v = 0;
  for (int slot = 9; slot <= 16; slot++) {
    if (SlotOnBoard(slot)) v += PawnStatic(White, Worker.Position.Piece(slot).Square);
    if (SlotOnBoard(-slot)) v -= PawnStatic(Black, Worker.Position.Piece(-slot).Square);
  }
  return v;
}

TEST_F(EvalTest, StartPositionPawnValues) {
  CountPawnFiles();
  EXPECT_EQ(PawnStructure(), 0);
  const struct {
    const char* sq;
    int32_t value;
  } pawns[] = {{"a2", 90}, {"b2", 100}, {"c2", 100}, {"d2", 98},
               {"e2", 88}, {"f2", 100}, {"g2", 100}, {"h2", 90}};
  for (const auto& p : pawns) {
    EXPECT_EQ(PawnStatic(White, SquareOf(p.sq)), p.value) << p.sq;
    std::string black = p.sq;
    black[1] = '7';
    EXPECT_EQ(PawnStatic(Black, SquareOf(black)), p.value) << black;
  }
}

TEST_F(EvalTest, CentrePawnPatterns) {
  PlayLine("e2e4");
  CountPawnFiles();
  EXPECT_EQ(PawnStatic(White, SquareOf("e4")), 110 + 20 - 5);
  PlayLine("d2d4 d7d5 c2c4 e7e6 e2e3");
  CountPawnFiles();
  EXPECT_EQ(PawnStatic(White, SquareOf("d4")), 110 + 20 + 10 + 5);
  EXPECT_EQ(PawnStatic(Black, SquareOf("d5")), 110 + 20 + 5);
}

TEST_F(EvalTest, TripledPawnsCostThreeTimesTheDoubledValue) {
  // Rooks keep both sides above the shelter and runner thresholds' pawn-ending rules.
  Place("Kg1 Ra1 Pb2 Pb3 Pb4 kg8 ra8");
  EXPECT_EQ(PawnStructure() - SumOfPawnStatics(), 3 * -20);
  Place("Kg1 Ra1 Pb2 Pb3 Pb4 kg8 ra8 pe7 pe6");
  EXPECT_EQ(PawnStructure() - SumOfPawnStatics(), 3 * -20 + 20);
}

TEST_F(EvalTest, SupportedPassedPawnGetsAQuarterMore) {
  Place("Kg1 Qd1 Ra1 Pb7 Pa6 kg8 qd8 ra8 ph7");
  EXPECT_TRUE(IsPassed(White, SquareOf("b7")));
  EXPECT_EQ(PassedValue(White, SquareOf("b7")), 150);
  EXPECT_EQ(PassedValue(White, SquareOf("a6")), 70);  // the pawn ahead of it does not defend it
  // With few pieces left the defending king's proximity comes off.
  Place("Kg1 Qd1 Pb7 Pa6 kg8 qd8 ph7");
  EXPECT_EQ(PassedValue(White, SquareOf("b7")),
            150 - Eval->Proximity[SquareOf("b7")][SquareOf("g8")]);
  Place("Kg1 Qd1 Pb5 kg8 qd8 pa7");
  EXPECT_FALSE(IsPassed(White, SquareOf("b5")));  // the a7 pawn guards b6
  Place("Kg1 Qd1 Pb5 kg8 qd8 pa5 pc4");
  EXPECT_TRUE(IsPassed(White, SquareOf("b5")));  // level or behind does not matter
}

TEST_F(EvalTest, UnstoppablePasserInAPawnEnding) {
  const int a5 = SquareOf("a5");
  for (int side : {White, Black}) {
    Place("Ka1 Pa5 kh8", side);
    PawnStructure(false);
    EXPECT_EQ(Worker.EvalWork.WhiteRunner, 3) << side;
    EXPECT_EQ(Worker.EvalWork.BlackRunner, 9);
  }
  // The proximity to the defending king comes off in a pawn ending.
  Place("Ka1 Pa5 kh8");
  const int32_t passed = PassedValue(White, a5);
  EXPECT_EQ(passed, 40 - Eval->Proximity[a5][SquareOf("h8")]);
  Place("Ka1 Pa5 kh8");
  EXPECT_EQ(PawnStructure(false), PawnStatic(White, a5) + 500);
  // The king catches it: h8 king against a4 pawn (pd 4, kd 7) still runs; b6 king does not.
  Place("Ka1 Pa5 kb6");
  PawnStructure(false);
  EXPECT_EQ(Worker.EvalWork.WhiteRunner, 9);
  // A runner at most one rank slower than the other side's does not count.
  Place("Ka1 Pa5 kh8 ph4", Black);
  PawnStructure(false);
  EXPECT_EQ(Worker.EvalWork.WhiteRunner, 3);
  EXPECT_EQ(Worker.EvalWork.BlackRunner, 3);
  const int32_t v = PawnStructure(false);
  EXPECT_EQ(v, PawnStatic(White, a5) - PawnStatic(Black, SquareOf("h4")));
}

TEST_F(EvalTest, WeakPawnValues) {
  const int d4 = SquareOf("d4");
  Place("Kg1 Qd1 Pd4 Pg2 kg8 qd8 pg7");
  EXPECT_TRUE(IsWeak(White, d4));
  EXPECT_EQ(WeakValue(White, d4), -6 - 10 - 5);
  Place("Kg1 Qd1 Pd4 kg8 qd8 pd5");
  EXPECT_EQ(WeakValue(White, d4), -6 - 10 + 5);  // an enemy pawn right in front
  Place("Kg1 Qd1 Pd4 Pc3 kg8 qd8");
  EXPECT_FALSE(IsWeak(White, d4));
  Place("Kg1 Qd1 Pd4 Pc5 kg8 qd8");
  EXPECT_TRUE(IsWeak(White, d4));  // backward: the neighbour has advanced past it
  Place("Kg1 Qd1 Pa4 kg8 qd8");
  EXPECT_TRUE(IsWeak(White, SquareOf("a4")));  // the file left of a counts as empty
}

// Passed and weak pawns by their rules, square by square on a board of pawns given by file and
// rank, against the evaluation's answers, for many random pawn structures of both colours.
TEST_F(EvalTest, PassedAndWeakPawnsFollowTheirRulesOnEveryFile) {
  std::mt19937 random(2026);
  for (int round = 0; round < 300; round++) {
    int pawnAt[8][8] = {};  // [file][rank]: 0 empty, 1 white pawn, 2 black pawn
    int count[3] = {};      // at most 8 of a colour, one for each pawn slot
    std::string pieces = "Kh1 kh8";
    for (int n = 0; n < 14; n++) {
      const int file = int(random() % 8), rank = 1 + int(random() % 6);
      const int who = 1 + int(random() % 2);
      if (pawnAt[file][rank] != 0 || count[who] == 8) continue;
      count[who]++;
      pawnAt[file][rank] = who;
      pieces += std::string(" ") + (pawnAt[file][rank] == 1 ? 'P' : 'p') + char('a' + file) +
                char('1' + rank);
    }
    Place(pieces);
    auto pawn = [&](int file, int rank, int who) {
      return file >= 0 && file < 8 && rank >= 0 && rank < 8 && pawnAt[file][rank] == who;
    };
    for (int file = 0; file < 8; file++)
      for (int rank = 1; rank < 7; rank++) {
        const int who = pawnAt[file][rank];
        if (who == 0) continue;
        const int c = who == 1 ? White : Black, up = c == White ? 1 : -1, them = 3 - who;
        bool passed = true, weak = true;
        for (int r = rank + up; r >= 0 && r < 8; r += up)
          if (pawn(file, r, 1) || pawn(file, r, 2) || pawn(file - 1, r, them) ||
              pawn(file + 1, r, them))
            passed = false;
        for (int r = rank; r >= 0 && r < 8; r -= up)
          if (pawn(file - 1, r, who) || pawn(file + 1, r, who)) weak = false;
        const int sq = 16 * rank + file;
        EXPECT_EQ(IsPassed(c, sq), passed) << pieces << " at " << SquareName[sq];
        EXPECT_EQ(IsWeak(c, sq), weak) << pieces << " at " << SquareName[sq];
      }
  }
}

TEST_F(EvalTest, PawnStormAgainstTheKingOnTheOtherWing) {
  const int b5 = SquareOf("b5");
  Place("Kg1 Qd1 Ra1 Pb5 kc8 qd8 pa7");
  const int32_t storm = PawnStatic(White, b5);
  Place("Kg1 Qd1 Ra1 Pb5 kg8 qd8 pa7");
  EXPECT_EQ(storm - PawnStatic(White, b5), 6);
  // Not when white has four units of pieces or fewer, and never in Sablemir.
  Place("Kg1 Qd1 Nb1 Pb5 kc8 qd8 pa7");
  EXPECT_EQ(PawnStatic(White, b5), storm - 6);
  SelectVariant(Variant::Sablemir);
  Place("Kg1 Qd1 Ra1 Pb5 kc8 qd8 pa7");
  EXPECT_EQ(PawnStatic(White, b5), storm - 6);
}

TEST_F(EvalTest, DynamicPawnPatterns) {
  const struct {
    const char* pieces;
    const char* pawn;
    int32_t value;
  } cases[] = {
      {"Kg1 Pc2 Pd4 Nc3 kg8", "c2", -5},              // knight in front of the c-pawn
      {"Kg1 Pc2 Pd4 Pe4 Nc3 kg8", "c2", 0},           // not with the e-pawn on e4
      {"Kg1 Pd2 Bd3 kg8", "d2", -15},                 // blocked d-pawn
      {"Kg1 Pe2 kg8 ne3", "e2", -15},                 // blocked by an enemy piece too
      {"Kg1 Pc5 Pd4 kg8 pc6 pd5", "c5", -10},         // the c5 wedge
      {"Kg1 Pc5 Pd4 Pb2 kg8 pc6 pd5", "c5", 0},       // black has fewer b-pawns
      {"Kg1 Pg3 kg8 qd8 ra8 bc8", "g3", -5 - 15},     // spoiled fianchetto, colour weak
      {"Ke1 Pg3 kg8 qd8 ra8 bc8", "g3", -5 - 15},     // the king still on e1
      {"Kg1 Pg3 kg8 qd8 ra8", "g3", -5 - 5},          // black's light bishop gone too
      {"Kg1 Pg3 Bf1 kg8 qd8 ra8 bc8", "g3", -5 - 5},  // white's light bishop still there
      {"Kg1 Pg3 Bg2 kg8 qd8 ra8 bc8", "g3", 0},       // the fianchetto bishop is there
      {"Kc1 Pg3 kg8 qd8 ra8 bc8", "g3", -5},          // king elsewhere
      {"Kg1 Pg3 kg8 qd8 bc8", "g3", 0},               // black has four units only
      {"Kb1 Pb3 kg8 qd8 ra8 bf8", "b3", -5 - 15},     // queen side, dark squares
      {"Kb1 Pb3 Ba3 kg8 qd8 ra8 bf8", "b3", 0},       // a bishop on a3 will do
      {"Kg1 Pb3 kg8 qd8 ra8 bf8", "b3", -5},          // king not on the queen side
      {"Ke1 Pb3 kg8 qd8 ra8 bf8", "b3", -5},          // no e1 case on the queen side
      {"Kg1 Pf3 Pe4 Bf1 kg8 qd8 bf8", "f3", -12},     // centre on light squares
      {"Kg1 Pc3 Pd4 Bc1 kg8 qd8 bc8", "c3", -12},     // centre on dark squares
  };
  for (const auto& c : cases) {
    Place(c.pieces);
    EXPECT_EQ(PawnDynamic(White, SquareOf(c.pawn)), c.value) << c.pieces;
  }
}

TEST_F(EvalTest, PawnThreatsOnBiggerPieces) {
  Place("Kg1 Pe4 Pb4 kg8 nd5 rf5 qa5 pc5");
  PawnDynamic(White, SquareOf("e4"));
  EXPECT_EQ(Worker.EvalWork.WhiteThreats, 30 + 50);
  PawnDynamic(White, SquareOf("b4"));
  EXPECT_EQ(Worker.EvalWork.WhiteThreats, 30 + 50 + 90);  // the c5 pawn adds nothing
  // The h2 pawn's s + 17 is an off-board cell holding a counter: never read as a piece.
  PlayLine("");
  CountPawnFiles();
  EXPECT_EQ(PawnDynamic(White, SquareOf("h2")), 0);
  EXPECT_EQ(Worker.EvalWork.WhiteThreats, 30 + 50 + 90);
  SelectVariant(Variant::Sablemir);
  Place("Kg1 Pe4 kg8 nd5 rf5");
  Worker.EvalWork.WhiteThreats = 0;
  PawnDynamic(White, SquareOf("e4"));
  EXPECT_EQ(Worker.EvalWork.WhiteThreats, 0);
}

TEST_F(EvalTest, PawnCacheAnswersTheSamePawnsAndKings) {
  Place("Kg1 Qd1 Pd4 Pg2 Ph2 kg8 qd8 pg7 ph7");
  const int32_t first = PawnStructure();
  Eval->P_WEAK = -100;  // a changed weight: the cached score stays
  EXPECT_EQ(PawnStructure(), first);
  EXPECT_NE(PawnStructure(false), first);
  EXPECT_EQ(PawnStructure(), PawnStructure(false));  // rewritten by the computation
}

}  // namespace
