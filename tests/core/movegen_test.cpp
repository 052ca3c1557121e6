// Generation order and scores, castling rules, attack tests and the recognised draws.
#include "tests/core/board_fixture.h"

namespace {

using Moves = std::vector<std::string>;

TEST_F(BoardTest, InitialPositionListsKnightsThenPawnsInSlotOrder) {
  GenerateMoves();
  const Moves expected = {"b1c3", "b1a3", "g1h3", "g1f3", "a2a3", "a2a4", "b2b3",
                          "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4",
                          "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"};
  EXPECT_EQ(ListedMoves(), expected);
  // The move list counts from 1 and the expected vector from 0, so entry 14 is e2e4 and entry 1 is
  // b1c3.
  EXPECT_EQ(Worker.MoveList.Moves[14].Kind, DoubleStep);
  EXPECT_EQ(Worker.MoveList.Moves[1].Kind, QuietMove);
}

TEST_F(BoardTest, PromotionsComeQueenKnightRookBishopAtOneScore) {
  PlayLine("b2b4 a7a5 b4a5 b7b6 a5a6 c7c6 a6a7 d7d6");
  GenerateMoves();
  std::vector<int> pieces;
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    const MoveRec& m = Worker.MoveList.Moves[i];
    // The rook on a8 blocks the pawn on a7, so capturing on b8 is its only way to promote. The
    // coordinate text leaves out the promotion piece, so the records for all four pieces match
    // this one text.
    if (MoveToCoord(m) != "a7b8") continue;
    EXPECT_EQ(m.Kind, CapturePromotion);
    EXPECT_EQ(m.Score, PromotionScore);
    pieces.push_back(m.Promotion);
  }
  EXPECT_EQ(pieces, (std::vector<int>{Queen, Knight, Rook, Bishop}));
}

TEST_F(BoardTest, EnPassantComesFirstFromTheLowerFile) {
  // White pawns on d5 and f5 both stand beside the pawn that has just reached e5, so two
  // en-passant captures on e6 compete for the first place.
  PlayLine("d2d4 a7a6 d4d5 a6a5 f2f4 h7h6 f4f5 e7e5");
  GenerateMoves();
  ASSERT_GE(Worker.MoveList.Count, 2);
  EXPECT_EQ(MoveToCoord(Worker.MoveList.Moves[1]), "d5e6");
  EXPECT_EQ(MoveToCoord(Worker.MoveList.Moves[2]), "f5e6");
  EXPECT_EQ(Worker.MoveList.Moves[1].Kind, EnPassant);
  EXPECT_EQ(Worker.MoveList.Moves[2].Kind, EnPassant);
}

TEST_F(BoardTest, CaptureGeneratorYieldsOnlyCapturesAndQueenPromotions) {
  // Black pawn on b2 with b1 free and a1/c1 holding white pieces.
  SetUpPosition("Ke1 Ra1 Bc1 Pe4", "Ke8 Pb2 Pd5", Black);
  GenerateCaptures();
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    const MoveRec& m = Worker.MoveList.Moves[i];
    EXPECT_NE(m.Kind, EnPassant);
    EXPECT_NE(m.Kind, Castling);
    EXPECT_TRUE(m.Kind == CaptureMove || m.Kind == PromotionMove || m.Kind == CapturePromotion);
    // GenerateMoves lists four pieces for each promotion; here the queen stands alone, whether the
    // pawn captures or just steps forward.
    if (m.Kind != CaptureMove) {
      EXPECT_EQ(m.Promotion, Queen);
    }
  }
  // The step to b1 takes nothing but must still be listed, because it makes a queen. The ASSERT
  // lines end the test before a null pointer from FindListed is used.
  const MoveRec* push = FindListed("b2b1");
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->Kind, PromotionMove);
  ASSERT_NE(FindListed("b2a1"), nullptr);
  EXPECT_EQ(FindListed("b2a1")->Kind, CapturePromotion);
  ASSERT_NE(FindListed("b2c1"), nullptr);
}

// One capture with its expected score under each variant. The attacker weighs far more in
// Arvendel: taking a pawn scores 90 with a pawn and 8 with a queen, a gap of 82, while Sablemir
// gives 99 and 95, a gap of 4.
struct ScoreCase {
  const char* white;
  const char* black;
  const char* capture;
  int arvendel, sablemir;  // score above CaptureBase
};

class CaptureScoreTest : public BoardTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(CaptureScoreTest, VictimMinusAttackerPerVariant) {
  const ScoreCase& c = GetParam();
  for (Variant v : {Variant::Arvendel, Variant::Sablemir}) {
    // The variant is selected before the position is set up and the moves are generated, so that
    // the scores come from its own scale.
    SelectVariant(v);
    SetUpPosition(c.white, c.black, White);
    GenerateMoves();
    const MoveRec* m = FindListed(c.capture);
    ASSERT_NE(m, nullptr) << c.capture;
    EXPECT_EQ(m->Kind, CaptureMove);
    EXPECT_EQ(m->Score - CaptureBase, v == Variant::Sablemir ? c.sablemir : c.arvendel);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scale, CaptureScoreTest,
    ::testing::Values(ScoreCase{"Ka1 Pd4", "Kh8 Qe5", "d4e5", 915, 924},  // PxQ
                      ScoreCase{"Ka1 Qd4", "Kh8 Pe5", "d4e5", 8, 95},     // QxP
                      ScoreCase{"Ka1 Nb1", "Kh8 Bd2", "b1d2", 298, 328},  // NxB
                      ScoreCase{"Ka1 Pd4", "Kh8 Pe5", "d4e5", 90, 99},    // PxP
                      ScoreCase{"Ka1 Kb2", "Kh8 Rb3", "b2b3", 403, 494}));

TEST_F(BoardTest, KingCaptureRaisesTheFlagForEveryKindOfCapture) {
  // A pawn's capture-promotion, a pawn's capture, a knight and a rook each reach the king.
  for (const char* white : {"Kh1 Pd7", "Kh1 Pf6 Pa2", "Kh1 Nd6", "Kh1 Re1"}) {
    // The pawn on f6 attacks e7 and g7, so in that case the black king stands on e7 instead of e8.
    // The conversion to std::string makes == compare the text and not the pointers.
    SetUpPosition(white, std::string(white) == "Kh1 Pf6 Pa2" ? "Ke7 Pa7" : "Ke8 Pa7", White);
    GenerateMoves();
    EXPECT_EQ(Worker.KingCaptureFlag, 1) << white;
    GenerateCaptures();
    EXPECT_EQ(Worker.KingCaptureFlag, 1) << white;
  }
  // A pawn on d5 attacks only c6 and e6. The flag was 1 at the end of the loop, so the 0 also
  // shows that it does not stay set from one position to the next.
  SetUpPosition("Kh1 Pd5", "Ke8 Pa7", White);
  GenerateMoves();
  EXPECT_EQ(Worker.KingCaptureFlag, 0);
}

struct CastleCase {
  const char* line;
  const char* castle;
  bool offered;
};

class CastlingTest : public BoardTest, public ::testing::WithParamInterface<CastleCase> {};

// The generator answers for the king's own square, the square it crosses, the pieces in between
// and the moved flags. An attacked target square is not tried here: the legality tests expect such
// a castling move to be generated and then refused by IsLegalMove.
TEST_P(CastlingTest, OfferedOnlyWhenTheRulesAllow) {
  const CastleCase& c = GetParam();
  PlayLine(c.line);
  GenerateMoves();
  EXPECT_EQ(FindListed(c.castle) != nullptr, c.offered) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CastlingTest,
    ::testing::Values(
        CastleCase{"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6", "e1g1", true},
        // the king stands in check
        CastleCase{"d2d4 e7e6 g1f3 g8f6 e2e3 b8c6 f1e2 f8b4", "e1g1", false},
        // f1 is attacked by the a6 bishop
        CastleCase{"e2e4 b7b6 g1f3 c8a6 g2g3 e7e6 f1h3 d7d6", "e1g1", false},
        // the king has moved and come back
        CastleCase{"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1e2 d7d6 e2e1 c8d7", "e1g1", false},
        // the rook has moved and come back
        CastleCase{"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 h1g1 d7d6 g1h1 c8d7", "e1g1", false},
        // queen side: d1 attacked blocks, b1 occupied blocks
        CastleCase{"d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7", "e1c1", true},
        CastleCase{"d2d4 d7d5 c1f4 c8f5 d1d2 d8d7 b2b3 e7e6", "e1c1", false},
        CastleCase{"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f8c5 d2d3", "e8g8", true}));

// A square is 16 * rank + file, both counted from 0: c5 is 16 * 4 + 2 = 66 and h8 is 16 * 7 + 7 =
// 119. The last argument says whether the king counts as an attacker, which decides d1, as no
// other white piece reaches it. The attacking side is passed in, so it need not be the side to
// move.
TEST_F(BoardTest, AttackTestWithAndWithoutKing) {
  SetUpPosition("Ke1 Pd4 Nb1 Rh3 Bf1", "Ke8", Black);
  EXPECT_TRUE(IsSquareAttacked(White, 66, true));    // c5: pawn
  EXPECT_TRUE(IsSquareAttacked(White, 68, false));   // e5: pawn
  EXPECT_TRUE(IsSquareAttacked(White, 34, false));   // c3: knight
  EXPECT_TRUE(IsSquareAttacked(White, 103, false));  // h7: rook along the file
  EXPECT_TRUE(IsSquareAttacked(White, 20, false));   // e2: bishop f1
  EXPECT_TRUE(IsSquareAttacked(White, 3, true));     // d1: king
  EXPECT_FALSE(IsSquareAttacked(White, 3, false));   // d1 without the king
  EXPECT_FALSE(IsSquareAttacked(White, 52, true));   // e4: nothing
  EXPECT_TRUE(IsSquareAttacked(White, 119, false));  // h8: the open h-file
  EXPECT_FALSE(IsSquareAttacked(Black, 3, true));    // d1: black has only its king far away
}

// The side to move is part of the case, since the same pieces can change verdict with it, as Ke4
// against Ke6 Pe5 does. A false verdict means only that no draw is recognised, not that a side is
// winning: Kh4 Nf4 against Kd6 is false although a lone knight cannot force mate.
struct DrawCase {
  const char* white;
  const char* black;
  int side;
  bool recognised;
};

class RecognisedDrawTest : public BoardTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(RecognisedDrawTest, Verdict) {
  const DrawCase& c = GetParam();
  SetUpPosition(c.white, c.black, c.side);
  EXPECT_EQ(IsRecognisedDraw(), c.recognised) << c.white << " / " << c.black;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RecognisedDrawTest,
    ::testing::Values(
        DrawCase{"Ke4", "Ke6 Pe5", White, true}, DrawCase{"Ke4", "Ke6 Pe5", Black, false},
        DrawCase{"Ke4", "Kd6 Pe5", Black, true}, DrawCase{"Ke4", "Kf6 Pe5", Black, true},
        DrawCase{"Ke3 Pe4", "Ke5", Black, true}, DrawCase{"Ke3 Pe4", "Ke5", White, false},
        DrawCase{"Kd3 Pe4", "Ke5", White, true}, DrawCase{"Kd4 Nf4", "Kd6", White, true},
        DrawCase{"Kh4 Nf4", "Kd6", White, false}, DrawCase{"Kd4 Be3", "Kd6 Nb8", White, true},
        DrawCase{"Kd4 Rf4", "Kd6", White, false}, DrawCase{"Kd4", "Kf5", White, true},
        DrawCase{"Kd4 Pa2", "Kf5 Ph7", White, false}));

}  // namespace
