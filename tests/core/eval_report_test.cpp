// The "Evaluation details" texts: their exact lines and the values they show.
#include "engine/core/eval/pawns.h"
#include "engine/core/eval/report.h"
#include "tests/core/eval_fixture.h"

namespace {

// Line ends are put around both strings, so the first and last lines can match too and a line
// matches only as a whole: "Ke1 0" is not found in "Ke1 05". Trailing blanks in an expected line
// therefore count.
bool HasLine(const std::string& text, const std::string& line) {
  return ("\r\n" + text + "\r\n").find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST_F(EvalTest, StartPositionDetailsShowScorePhaseAndPieceLines) {
  const EvaluationTexts d = RunEvaluationDetails();
  EXPECT_EQ(d.General.substr(0, d.General.find("\r\n")), "Program plays White; result = 17");
  EXPECT_TRUE(HasLine(d.General, " Game phase : middle game "));
  // Fifteen characters: six for "WHITE:", four for the two line ends, five for the king, which
  // comes first here.
  EXPECT_EQ(d.White.substr(0, 15), "WHITE:\r\n\r\nKe1 0");
  // The parts in brackets need not add up to the total. The queen's t and d count twice, 925 + 2 *
  // -1 + 2 * -2 = 919, and Pe2 shows 110 - 12 = 98 beside a total of 88.
  for (const char* line :
       {"Ke1 0", "Qd1 919 (m 925 t -1 d -2 )", "Nb1 305 (m 325 t -20 )", "Bc1 320 (m 335 t -15 )",
        "Pe2 88  (m 110 t -12 )", "Pd2 98  (m 110 t -12 )", "Ra1 495 (m 495 t 0 )"})
    EXPECT_TRUE(HasLine(d.White, line)) << line << "\n" << d.White;
  EXPECT_EQ(d.Black.substr(0, 10), "BLACK:\r\n\r\n");
  EXPECT_TRUE(HasLine(d.Black, "Qd8 919 (m 925 t -1 d -2 )")) << d.Black;
  EXPECT_EQ(d.Black.substr(d.Black.size() - 7), "Ke8 0\r\n");  // the king last
}

TEST_F(EvalTest, GeneralTextLinesInOrderWithoutFinalLineEnd) {
  const EvaluationTexts d = RunEvaluationDetails();
  // The mobility weight depends on who plays: 100% for the program's side and 150% for the
  // opponent, so equal counts of -20 become -20 and -30.
  EXPECT_EQ(d.General,
            "Program plays White; result = 17\r\n"
            " Game phase : middle game \r\n"
            " Material adjustments 0\r\n"
            " White attackers: 0 pressure: 0 attack value: 0 * 200% = 0\r\n"
            " Black attackers: 0 pressure: 0 attack value: 0 * 200% = 0\r\n"
            " White mobility: 100% of -20 = -20\r\n"
            " Black mobility: 150% of -20 = -30\r\n"
            " White threats: 0\r\n"
            " Black threats: 0\r\n"
            " White blockages: -12\r\n"
            " Black blockages: -12");
}

TEST_F(EvalTest, EnginePlayingBlackIsNamedAndWeighted) {
  PlayLine("e2e4");
  const EvaluationTexts d = RunEvaluationDetails();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(d.General.rfind("Program plays Black; result = ", 0), 0u) << d.General;
  // 1...: white's knights and bishops have more room than black's.
  AssignStyleWeights();
  // The evaluation fills the mobility accumulator that m reads. The product is divided as an
  // integer and rounds towards zero: -5 would give -7.
  Evaluate(false);
  const int32_t m = Worker.EvalWork.WhiteMobility;
  EXPECT_TRUE(HasLine(GeneralReport(), " White mobility: 150% of " + std::to_string(m) + " = " +
                                           std::to_string(m * 150 / 100)));
}

// The total and the material value are padded separately, each getting a second blank when it is
// below 100.
TEST_F(EvalTest, PawnBelowHundredGetsTheExtraBlanks) {
  PlacePieces("Ke1 Pa5 Qd1 ke8 qd8 pb7");
  const std::string white = PieceReport(White);
  const std::string total = std::to_string(PawnStatic(White, SquareOf("a5")));
  EXPECT_NE(white.find("Pa5 " + total + "  (m 90  t 0 "), std::string::npos) << white;
}

TEST_F(EvalTest, PawnLineNamesWeakFreeAndDynamicParts) {
  // The b3 pawn spoils the fianchetto; the lone a-pawn is weak and passed.
  PlacePieces("Kg1 Pb3 Pa5 Qd1 Rf1 kg8 qd8 rf8 pf7 pg7 ph7");
  CountPawnFiles();
  const std::string white = PieceReport(White);
  const int b3 = SquareOf("b3");
  EXPECT_TRUE(HasLine(white, "Pb3 " + std::to_string(PawnStatic(White, b3)) + "  (m 100 t 0 weak " +
                                 std::to_string(WeakValue(White, b3)) + " free " +
                                 std::to_string(PassedValue(White, b3)) + " rel " +
                                 std::to_string(PawnDynamic(White, b3)) + "(f) )"))
      << white;
  // With the king on g1 only the basic -5 for the spoiled fianchetto applies.
  EXPECT_EQ(PawnDynamic(White, b3), -5);
  // The b3 pawn stands behind a5 on the neighbouring file, so a5 is not weak and its line has no
  // weak part: 90 + 40 = 130. For b3 itself, a5 has already advanced too far to help.
  EXPECT_TRUE(HasLine(white, "Pa5 130 (m 90  t 0 free 40 )")) << white;
}

TEST_F(EvalTest, RookOnFileWithoutOwnPawnsIsMarked) {
  PlacePieces("Kg1 Ra1 Rd1 Pa2 ke8 pd7");
  CountPawnFiles();
  const std::string white = PieceReport(White);
  EXPECT_TRUE(HasLine(white, "Ra1 495 (m 495 t 0 )")) << white;
  // The extra 10 shows only in the total: 5 for a file with just an enemy pawn, 5 for standing
  // next to the black king's file. Two rooks alone are too few units for the linked-rook bonus.
  EXPECT_TRUE(HasLine(white, "Rd1 505 (m 495 t 0 ) (file) ")) << white;
}

TEST_F(EvalTest, KnightOutpostMarkDiffersBetweenColours) {
  // Without this switch knights get no outpost bonus.
  Eval->OUTPOSTS = 1;
  PlacePieces("Kg1 Nd5 Pe4 Pc4 kg8 ne4 pf5 pd5");
  CountPawnFiles();
  EXPECT_NE(PieceReport(White).find(" outpost )\r\n"), std::string::npos) << PieceReport(White);
  const std::string black = PieceReport(Black);
  // Black's mark follows the number without a blank, unlike white's.
  EXPECT_NE(black.find(" t 15outpost )\r\n"), std::string::npos) << black;
}

TEST_F(EvalTest, AttackLineShowsTheWeightedAttackValue) {
  // Knight g5 on f7 and h7 (2), bishop b1 on g6 and h7 (2), rook h1 up to its own h6 pawn (3).
  PlacePieces("Ka1 Ng5 Bb1 Rh1 Ph6 kg8");
  // GeneralReport is called directly here, so the weights behind the 200% are assigned first.
  AssignStyleWeights();
  EXPECT_TRUE(
      HasLine(GeneralReport(), " White attackers: 3 pressure: 7 attack value: 14 * 200% = 28"))
      << GeneralReport();
}

TEST_F(EvalTest, GamePhaseNamesTheEndgameClass) {
  const struct {
    const char* pieces;
    const char* phase;
  } cases[] = {
      {"Kg1 Ra1 Pb2 kg8 ra8", " Game phase : endgame (KRPKR)"},
      {"Kg1 Ra1 Pb2 Pc2 kg8 ra8", " Game phase : endgame (rook endgame)"},
      {"Kg1 Pb2 kg8 pb7", " Game phase : endgame (pawns)"},
      {"Kg1 Nb1 Pb2 kg8 nb8 pb7", " Game phase : endgame knights"},
      {"Kg1 Bc1 Pb2 kg8 bf8 pb7", " Game phase : endgame (bishops)"},
      {"Kg1 Bc1 Pb2 kg8 bc8 pb7", " Game phase : endgame (opposite bishops)"},
      {"Kg1 Bc1 Pb2 kg8 nb8 pb7", " Game phase : endgame (bishop vs knight)"},
      {"Kg1 Bc1 Pb2 kg8 nb8", " Game phase : endgame "},
      {"Kg1 Qd1 Ra1 Rh1 kg8 qd8 ra8", " Game phase : middle game "},
  };
  // Small changes select the class: a second pawn turns KRPKR into a rook endgame, a bishop on c8
  // instead of f8 makes opposite colours, and without the b7 pawn bishop against knight has no
  // name, leaving "endgame" and a blank.
  for (const auto& c : cases) {
    PlacePieces(c.pieces);
    EXPECT_TRUE(HasLine(GeneralReport(), c.phase)) << c.pieces << "\n" << GeneralReport();
  }
}

}  // namespace
