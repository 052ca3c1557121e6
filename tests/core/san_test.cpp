// Standard algebraic text read and written against the legal moves of a position.
#include "engine/core/board/san.h"

#include "tests/core/board_fixture.h"

namespace {

// A position set up from pieces (side to move white unless `black`), a text and the move it
// names in coordinate text with the promotion letter, or "" when it names none.
struct ReadCase {
  const char* white;
  const char* blackPieces;
  bool black;
  bool castling;
  const char* text;
  const char* coord;
};

std::string CoordWithPromotion(const MoveRec& m) {
  if (m.From == NoSquare) return "";
  std::string text = MoveToCoord(m);
  if (m.Kind == PromotionMove || m.Kind == CapturePromotion) text += ".pnbrqk"[m.Promotion];
  return text;
}

using SanReadTest = BoardTest;

TEST_F(SanReadTest, TextsNameTheirLegalMove) {
  const char* const initialWhite =
      "Ke1 Qd1 Ra1 Rh1 Bc1 Bf1 Nb1 Ng1 Pa2 Pb2 Pc2 Pd2 Pe2 Pf2 Pg2 Ph2";
  const char* const initialBlack =
      "Ke8 Qd8 Ra8 Rh8 Bc8 Bf8 Nb8 Ng8 Pa7 Pb7 Pc7 Pd7 Pe7 Pf7 Pg7 Ph7";
  const ReadCase cases[] = {
      {initialWhite, initialBlack, false, true, "e4", "e2e4"},
      {initialWhite, initialBlack, false, true, "Nf3", "g1f3"},
      {initialWhite, initialBlack, false, true, "Nf3+!?", "g1f3"},
      {initialWhite, initialBlack, false, true, "Ng1-f3", "g1f3"},
      {initialWhite, initialBlack, false, true, "g1f3", "g1f3"},
      {initialWhite, initialBlack, true, true, "Nf6", "g8f6"},
      {initialWhite, initialBlack, true, true, "e5", "e7e5"},
      {initialWhite, initialBlack, false, true, "e5", ""},    // too far
      {initialWhite, initialBlack, false, true, "Nd2", ""},   // own pawn on d2
      {initialWhite, initialBlack, false, true, "Nxf3", ""},  // nothing to take
      {initialWhite, initialBlack, false, true, "nf3", ""},
      {initialWhite, initialBlack, false, true, "Zf3", ""},
      {initialWhite, initialBlack, false, true, "", ""},
      {initialWhite, initialBlack, false, true, "O-O", ""},
      // two knights reach d2: the bare text is ambiguous
      {"Ke1 Nb1 Nf3", "Ke8", false, false, "Nd2", ""},
      {"Ke1 Nb1 Nf3", "Ke8", false, false, "Nbd2", "b1d2"},
      {"Ke1 Nb1 Nf3", "Ke8", false, false, "N1d2", "b1d2"},
      {"Ke1 Nb1 Nf3", "Ke8", false, false, "Nfd2", "f3d2"},
      // the pinned knight cannot go, so the other one needs no origin
      {"Ke1 Nc3 Ng1", "Ke8 Bb4", false, false, "Ne2", "g1e2"},
      {"Ke1 Nc3 Ng1", "Ke8 Bb4", false, false, "Nce2", ""},
      // promotions, with and without "=", and under-promotions
      {"Ke1 Pe7", "Ka1", false, false, "e8=Q", "e7e8q"},
      {"Ke1 Pe7", "Ka1", false, false, "e8Q", "e7e8q"},
      {"Ke1 Pe7", "Ka1", false, false, "e8", "e7e8q"},
      {"Ke1 Pe7", "Ka1", false, false, "e8=N", "e7e8n"},
      {"Ke1 Pe7", "Ka1", false, false, "e8r", "e7e8r"},
      {"Ke1 Pe7", "Ka1", false, false, "e7e8b", "e7e8b"},
      {"Ke1 Pe7", "Ka1", false, false, "e8=K", ""},
      {"Ke1 Pd7", "Ka1 Re8", false, false, "dxe8=Q+", "d7e8q"},
      // castling with letters or digits, and as king moves
      {"Ke1 Ra1 Rh1", "Ke8", false, true, "O-O", "e1g1"},
      {"Ke1 Ra1 Rh1", "Ke8", false, true, "0-0-0", "e1c1"},
      {"Ke1 Ra1 Rh1", "Ke8", false, true, "e1g1", "e1g1"},
      {"Ke1 Ra1 Rh1", "Ke8 Rf8", false, true, "O-O", ""},  // through an attacked square
  };
  for (const ReadCase& c : cases) {
    SetUpPosition(c.white, c.blackPieces, c.black ? Black : White, c.castling);
    std::string reason;
    const MoveRec m = ParseSan(c.text, &reason);
    EXPECT_EQ(CoordWithPromotion(m), c.coord)
        << c.white << " / " << c.blackPieces << ": " << c.text;
    if (m.From == NoSquare) {
      EXPECT_FALSE(reason.empty()) << c.text;
    }
  }
}

TEST_F(SanReadTest, EnPassantIsReadAsTheCaptureOnTheSquareBehind) {
  PlayLine("e2e4 a7a6 e4e5 d7d5");
  const MoveRec m = ParseSan("exd6", nullptr);
  EXPECT_EQ(MoveToCoord(m), "e5d6");
  EXPECT_EQ(m.Kind, EnPassant);
}

struct WriteCase {
  const char* white;
  const char* blackPieces;
  const char* coord;
  const char* san;
};

TEST_F(SanReadTest, MovesAreWrittenWithLegalOriginsPromotionsAndCheckSigns) {
  const WriteCase cases[] = {
      {"Ke1 Ng1", "Ke8", "g1f3", "Nf3"},         {"Ke1 Nb1 Nf3", "Ke8", "b1d2", "Nbd2"},
      {"Kh1 Ra1 Ra5", "Kh8", "a1a3", "R1a3"},    {"Kh1 Qa1 Qa3 Qc1", "Kh8", "a1b2", "Qa1b2+"},
      {"Ke1 Nc3 Ng1", "Ke8 Bb4", "g1e2", "Ne2"},  // the pinned twin cannot reach e2
      {"Ke1 Pe4", "Ka8 Pd5", "e4d5", "exd5"},    {"Ke1 Pe7", "Kh8", "e7e8q", "e8=Q+"},
      {"Ke1 Pe7", "Kh8", "e7e8n", "e8=N"},       {"Ke1 Pd7", "Ka1 Re8", "d7e8r", "dxe8=R"},
      {"Kg6 Ra1", "Kg8", "a1a8", "Ra8#"},
  };
  for (const WriteCase& c : cases) {
    SetUpPosition(c.white, c.blackPieces, White);
    const MoveRec m = ParseCoord(c.coord);
    ASSERT_NE(m.From, NoSquare) << c.coord;
    EXPECT_EQ(StandardSan(m), c.san) << c.white << " / " << c.blackPieces << ": " << c.coord;
  }
  SetUpPosition("Ke1 Ra1 Rh1", "Ke8", White, true);
  EXPECT_EQ(StandardSan(ParseMove("e1g1")), "O-O");
  EXPECT_EQ(StandardSan(ParseMove("e1c1")), "O-O-O");
}

// Every legal move's text reads back as that move, in positions with many kinds of move.
TEST_F(SanReadTest, EveryLegalMoveReadsBackFromItsText) {
  const char* const lines[] = {
      "",
      "e2e4 d7d5 e4d5 g8f6 d2d4 f6d5 g1f3 b8c6 f1b5 c8g4 e1g1 d8d6 b1c3 e8c8",
      "b2b4 a7a5 b4a5 b7b6 a5b6 c8a6 b6c7 a6b5",
      "e2e4 a7a6 e4e5 d7d5",
  };
  for (const char* line : lines) {
    PlayLine(line);
    GenerateMoves();
    const TMoveList list = Worker.MoveList;
    int legal = 0;
    for (int i = 1; i <= list.Count; ++i) {
      const MoveRec& m = list.Moves[i];
      MakeMove(m);
      const bool illegal = LastMoveWasIllegal();
      UnmakeMove();
      if (illegal) continue;
      ++legal;
      const std::string text = StandardSan(m);
      std::string reason;
      const MoveRec back = ParseSan(text, &reason);
      EXPECT_EQ(CoordWithPromotion(back), CoordWithPromotion(m))
          << line << ": " << text << " " << reason;
    }
    EXPECT_GT(legal, 0) << line;
  }
}

}  // namespace
