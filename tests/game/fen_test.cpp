// FEN records: the set-up keeps the slot and counter rules of a game played from the start,
// writes back what it read, refuses bad records without touching the game, and the move
// generator gives the same trees from a record as after the moves.
#include "engine/game/fen.h"

#include <cstring>

#include "engine/core/board/perft.h"
#include "tests/core/board_fixture.h"

namespace {

constexpr const char* StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

bool SamePosition(const TPosition& a, const TPosition& b) {
  return std::memcmp(&a, &b, sizeof(TPosition)) == 0;
}

int SlotOn(const char* square) {
  return Worker.Position.Board[16 * (square[1] - '1') + (square[0] - 'a')];
}

using FenTest = BoardTest;

TEST_F(FenTest, InitialPositionIsTheNewGame) {
  const TPosition fresh = Worker.Position;
  const int32_t key = PositionKey(), pawnKey = PawnKingKey();
  PlayLine("e2e4 e7e5 e1e2 e8e7");
  ResignCount = 3;
  std::string reason;
  ASSERT_TRUE(SetupPosition(StartFen, &reason)) << reason;
  EXPECT_TRUE(SamePosition(Worker.Position, fresh));
  EXPECT_TRUE(SamePosition(Worker.PositionStack[0], fresh));
  EXPECT_EQ(Worker.Ply, 0);
  EXPECT_EQ(LastPly, 0);
  EXPECT_EQ(ResignCount, 0);
  EXPECT_EQ(PositionKey(), key);
  EXPECT_EQ(PawnKingKey(), pawnKey);
  EXPECT_EQ(Worker.KeyHistory[0], key);
  EXPECT_EQ(Worker.EpHistory[0], 0);
  EXPECT_EQ(PositionFen(), StartFen);
}

// Every piece keeps its starting slot after 1.e4 e5 2.Nf3 Nc6, so the record gives exactly
// the position the moves give.
TEST_F(FenTest, RecordGivesThePositionOfTheMoves) {
  PlayLine("e2e4 e7e5 g1f3 b8c6");
  const TPosition played = Worker.Position;
  const int32_t key = PositionKey();
  NewGame();
  ASSERT_TRUE(
      SetupPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", nullptr));
  EXPECT_TRUE(SamePosition(Worker.Position, played));
  EXPECT_EQ(PositionKey(), key);
}

// Records that read back unchanged: castling subsets, en passant, promoted pieces, black to
// move, counters.
TEST_F(FenTest, RoundTrip) {
  const char* const records[] = {
      StartFen,
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
      "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
      "rnbqkbnr/ppp1pppp/8/8/3pP3/5N2/PPPP1PPP/RNBQKB1R b KQkq e3 0 3",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 5 40",
      "r3k2r/8/8/8/8/8/8/R3K2R b Qk - 0 1",
      "rnbqk2Q/pppppp2/5n2/8/8/8/PPPPPPP1/RNBQKBNR b KQq - 0 5",
      "rnbqkNn1/pppppp2/8/8/8/8/PPPPPPr1/RNBQKBNR b KQq - 0 5",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "4k3/8/8/8/8/8/8/4K3 w - - 99 120",
      "QQQQQQQQ/1Q6/8/8/8/8/8/k6K b - - 0 1",
  };
  for (const char* fen : records) {
    std::string reason;
    ASSERT_TRUE(SetupPosition(fen, &reason)) << fen << ": " << reason;
    EXPECT_TRUE(PositionIsConsistent()) << fen;
    EXPECT_EQ(PositionFen(), fen);
  }
}

// Records that are read with the common practice for what they leave out or get wrong.
TEST_F(FenTest, NormalisedFields) {
  struct Case {
    const char* input;
    const char* written;
  } const cases[] = {
      // no move counters
      {"4k3/8/8/8/8/8/8/4K3 b - -", "4k3/8/8/8/8/8/8/4K3 b - - 0 1"},
      // blanks around and between the fields
      {"  4k3/8/8/8/8/8/8/4K3   w  -  - 3  9 ", "4k3/8/8/8/8/8/8/4K3 w - - 3 9"},
      {"4k3/8/8/8/8/8/8/4K3\tw - - 3 9\r\n", "4k3/8/8/8/8/8/8/4K3 w - - 3 9"},
      // rights that the board contradicts are dropped: the rook left h1, the black king e8
      {"r3k2r/8/8/8/8/8/8/R3K1R1 w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K1R1 w Qkq - 0 1"},
      {"r2k3r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "r2k3r/8/8/8/8/8/8/R3K2R w KQ - 0 1"},
      // castling letters in any order
      {"r3k2r/8/8/8/8/8/8/R3K2R w qkQK - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"},
      // an en-passant square with no pawn that could just have passed over it is cleared
      {"4k3/8/8/3P4/8/8/8/4K3 w - d6 0 1", "4k3/8/8/3P4/8/8/8/4K3 w - - 0 1"},
      {"4k3/3p4/8/3pP3/8/8/8/4K3 w - d6 0 1", "4k3/3p4/8/3pP3/8/8/8/4K3 w - - 0 1"},
      // a move number of 0 counts as 1
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 0", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
  };
  for (const Case& c : cases) {
    std::string reason;
    ASSERT_TRUE(SetupPosition(c.input, &reason)) << c.input << ": " << reason;
    EXPECT_TRUE(PositionIsConsistent()) << c.input;
    EXPECT_EQ(PositionFen(), c.written) << c.input;
  }
}

// A missing right makes castling impossible the way make sets the flags: the king's flag
// when neither right is left, the rook's flag for one right.
TEST_F(FenTest, CastlingFlags) {
  ASSERT_TRUE(SetupPosition("r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", nullptr));
  const int8_t* b = Worker.Position.Board;
  EXPECT_EQ(b[WhiteKingMoved], 0);
  EXPECT_EQ(b[WhiteKingRookMoved], 0);
  EXPECT_EQ(b[WhiteQueenRookMoved], 1);
  EXPECT_EQ(b[BlackKingMoved], 0);
  EXPECT_EQ(b[BlackKingRookMoved], 1);
  EXPECT_EQ(b[BlackQueenRookMoved], 0);
  GenerateMoves();
  EXPECT_NE(FindListed("e1g1"), nullptr);
  EXPECT_EQ(FindListed("e1c1"), nullptr);
  ASSERT_TRUE(SetupPosition("r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1", nullptr));
  EXPECT_EQ(b[BlackKingMoved], 1);
  EXPECT_EQ(b[WhiteKingMoved], 1);
  GenerateMoves();
  EXPECT_EQ(FindListed("e8g8"), nullptr);
  EXPECT_EQ(FindListed("e8c8"), nullptr);
}

TEST_F(FenTest, EnPassantSquareAndCounters) {
  ASSERT_TRUE(SetupPosition("4k3/8/8/3pP3/8/8/8/4K3 w - d6 7 30", nullptr));
  EXPECT_EQ(Worker.Position.EpSquare, 83);  // d6, the square the pawn passed over
  EXPECT_EQ(Worker.Position.FiftyCount, 7);
  EXPECT_EQ(Worker.EpHistory[0], 1);
  GenerateMoves();
  const MoveRec* ep = FindListed("e5d6");
  ASSERT_NE(ep, nullptr);
  EXPECT_EQ(ep->Kind, EnPassant);
  // A half-move clock is kept whole as far as the position holds it, written back the same,
  // and refused beyond that, never cut.
  for (const char* clock : {"300", "65535"}) {
    const std::string fen = std::string("4k3/8/8/8/8/8/8/4K3 w - - ") + clock + " 200";
    ASSERT_TRUE(SetupPosition(fen, nullptr)) << fen;
    EXPECT_EQ(Worker.Position.FiftyCount, std::stoi(clock));
    EXPECT_EQ(PositionFen(), fen);
  }
  std::string why;
  EXPECT_FALSE(SetupPosition("4k3/8/8/8/8/8/8/4K3 w - - 65536 200", &why));
  EXPECT_FALSE(SetupPosition("4k3/8/8/8/8/8/8/4K3 w - - 999999 200", &why));
  EXPECT_EQ(why, "the half-move clock is too large");
}

// Pieces of one kind take their slots in the scan a1..a8, b1..b8, ..; a piece with no free
// slot of its kind takes the first free pawn slot.
TEST_F(FenTest, SlotAssignment) {
  struct Case {
    const char* fen;
    const char* square;
    int slot;
  } const cases[] = {
      // a second queen
      {"4k3/8/8/8/8/8/1P6/Q2QK3 w - - 0 1", "a1", 2},
      {"4k3/8/8/8/8/8/1P6/Q2QK3 w - - 0 1", "b2", 10},
      {"4k3/8/8/8/8/8/1P6/Q2QK3 w - - 0 1", "d1", 9},
      // a third knight
      {"4k3/8/8/8/8/8/8/NN2K1N1 w - - 0 1", "a1", 7},
      {"4k3/8/8/8/8/8/8/NN2K1N1 w - - 0 1", "b1", 8},
      {"4k3/8/8/8/8/8/8/NN2K1N1 w - - 0 1", "g1", 9},
      // bishops by square colour, a second one of a colour in a pawn slot
      {"2b1kb2/8/8/8/8/8/8/2B1KB1B w - - 0 1", "c1", 5},
      {"2b1kb2/8/8/8/8/8/8/2B1KB1B w - - 0 1", "f1", 6},
      {"2b1kb2/8/8/8/8/8/8/2B1KB1B w - - 0 1", "h1", 9},
      {"2b1kb2/8/8/8/8/8/8/2B1KB1B w - - 0 1", "c8", -6},
      {"2b1kb2/8/8/8/8/8/8/2B1KB1B w - - 0 1", "f8", -5},
      // doubled pawns: the lower one keeps the file's slot
      {"4k3/4p3/4p3/8/4P3/8/4P3/4K3 w - - 0 1", "e2", 13},
      {"4k3/4p3/4p3/8/4P3/8/4P3/4K3 w - - 0 1", "e4", 9},
      {"4k3/4p3/4p3/8/4P3/8/4P3/4K3 w - - 0 1", "e6", -13},
      {"4k3/4p3/4p3/8/4P3/8/4P3/4K3 w - - 0 1", "e7", -9},
      // rooks on other squares than the corners
      {"4k3/8/8/8/8/8/8/1R1RK3 w - - 0 1", "b1", 3},
      {"4k3/8/8/8/8/8/8/1R1RK3 w - - 0 1", "d1", 4},
      {"4k3/8/8/8/8/8/8/1R1RK3 w - - 0 1", "e1", 1},
      {"4k3/8/8/8/8/8/8/1R1RK3 w - - 0 1", "e8", -1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetupPosition(c.fen, nullptr)) << c.fen;
    EXPECT_TRUE(PositionIsConsistent()) << c.fen;
    EXPECT_EQ(SlotOn(c.square), c.slot) << c.fen << " " << c.square;
  }
  ASSERT_TRUE(SetupPosition("4k3/8/8/8/8/8/1P6/Q2QK3 w - - 0 1", nullptr));
  EXPECT_EQ(Worker.Position.Board[WhiteQueenCount], 2);
  EXPECT_EQ(Worker.Position.Board[WhitePawnCount], 1);
  EXPECT_EQ(Worker.Position.Board[WhitePieceUnits], -10);
  EXPECT_EQ(Worker.Position.Board[BlackPieceUnits], -16);
}

// Each bad record is refused with a one-line reason, and the game stays as it was.
TEST_F(FenTest, BadRecordsAreRefused) {
  struct Case {
    const char* fen;
    const char* reasonPart;
  } const cases[] = {
      {"", "fields"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", "fields"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0", "fields"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 x", "fields"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1", "character"},
      {"rnbqkbnr/pppppppp/8/8/8/0/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "character"},
      {"rnbqkbnr/pppppppp/8/8/8/9/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "character"},
      {"rnbqkbnr/pppppppp/8/8/8/7/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "8 squares"},
      {"rnbqkbnr/pppppppp/8/8/8/8p/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "8 squares"},
      {"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "8 squares"},
      {"rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "8 ranks"},
      {"rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "8 ranks"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ w KQkq - 0 1", "8 ranks"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR w kq - 0 1", "white must have exactly one"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKKNR w kq - 0 1", "white must have exactly one"},
      {"rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", "black must have exactly one"},
      {"4k3/8/8/8/8/8/8/3PK3 w - - 0 1", "first or the last rank"},
      {"3pk3/8/8/8/8/8/8/4K3 w - - 0 1", "first or the last rank"},
      {"4k3/8/8/8/8/8/8/RRRRKRRR/ w - - 0 1", "8 ranks"},
      {"4k3/8/8/8/8/RRRR4/8/RRRRKRRR w - - 0 1", "white has more pieces than slots"},
      {"rrrrkrrr/rrrr4/8/8/8/8/8/4K3 w - - 0 1", "black has more pieces than slots"},
      {"4k3/8/8/8/8/8/PPPPPPPP/4K2P w - - 0 1", "first or the last rank"},
      {"4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1", "white has more pieces than slots"},
      {"4k3/4R3/8/8/8/8/8/4K3 w - - 0 1", "can take the enemy king"},
      {"4k3/8/8/8/8/8/4r3/4K3 b - - 0 1", "can take the enemy king"},
      {"8/8/8/8/8/8/3k4/4K3 w - - 0 1", "can take the enemy king"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", "side to move"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR W KQkq - 0 1", "side to move"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1", "castling"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KK - 0 1", "castling"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1", "castling"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w -K - 0 1", "castling"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e6 0 1", "en-passant"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e9 0 1", "en-passant"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq i3 0 1", "en-passant"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3x 0 1", "en-passant"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1", "half-move"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1", "half-move"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1.5", "move number"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 99999999999", "move number"},
  };
  PlayLine("e2e4 e7e5 g1f3");
  UnmakeMove();  // a replayable move is part of the game too
  const TPosition position = Worker.Position, start = Worker.PositionStack[0],
                  next = Worker.PositionStack[3];
  const int32_t ply = Worker.Ply, lastPly = LastPly, key = Worker.KeyHistory[0];
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(SetupPosition(c.fen, &reason)) << c.fen;
    EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.fen << ": " << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    EXPECT_TRUE(SamePosition(Worker.Position, position)) << c.fen;
    EXPECT_TRUE(SamePosition(Worker.PositionStack[0], start)) << c.fen;
    EXPECT_TRUE(SamePosition(Worker.PositionStack[3], next)) << c.fen;
    EXPECT_EQ(Worker.Ply, ply);
    EXPECT_EQ(LastPly, lastPly);
    EXPECT_EQ(Worker.KeyHistory[0], key);
  }
  EXPECT_FALSE(SetupPosition("junk", nullptr));  // no reason asked for
}

TEST_F(FenTest, MoveNumberCountsFromTheRecord) {
  ASSERT_TRUE(SetupPosition("4k3/8/8/8/8/8/4P3/4K3 b - - 0 30", nullptr));
  PlayLine("");  // a new game numbers from 1 again
  EXPECT_EQ(PositionFen(), StartFen);
  ASSERT_TRUE(SetupPosition("4k3/8/8/8/8/8/4P3/4K3 b - - 0 30", nullptr));
  for (const char* move : {"e8d8", "e2e4", "d8e8"}) {
    const MoveRec m = ParseMove(move);
    ASSERT_NE(m.From, NoSquare) << move;
    MakeMove(m);
  }
  EXPECT_EQ(PositionFen(), "4k3/8/8/8/4P3/8/8/4K3 w - - 1 32");
}

// The same position set up from its record and reached by moves has the same move tree.
// The records are a peer engine's for the moves.
TEST_F(FenTest, PerftFromRecordAgreesWithMoves) {
  struct Case {
    const char* moves;
    const char* fen;
    int depth;
  } const cases[] = {
      {"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5 c1g5 d7d6 b1c3 c8g4 d1d2 d8d7",
       "r3k2r/pppq1ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPPQ1PPP/R3K2R w KQkq - 4 8", 3},
      {"e2e4 a7a6 e4e5 d7d5", "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", 4},
      {"a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6",
       "r2qkbnr/1Ppppppp/2n5/8/8/8/1PPPPPPP/RNBQKBNR w KQkq - 1 5", 4},
      {"h2h4 g7g5 h4g5 h7h6 g5h6 f8g7 h6g7 g8f6 g7h8q",
       "rnbqk2Q/pppppp2/5n2/8/8/8/PPPPPPP1/RNBQKBNR b KQq - 0 5", 4},
      {"g2g4 h7h5 g4h5 g7g5 h5g6 h8h2 g6g7 h2g2 g7f8n",
       "rnbqkNn1/pppppp2/8/8/8/8/PPPPPPr1/RNBQKBNR b KQq - 0 5", 4},
      {"e2e4 e7e5 e1e2 e8e7", "rnbq1bnr/ppppkppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR w - - 2 3", 4},
  };
  for (const Case& c : cases) {
    PlayLine(c.moves);
    EXPECT_EQ(PositionFen(), c.fen) << c.moves;
    const uint64_t played = Perft(c.depth);
    NewGame();
    ASSERT_TRUE(SetupPosition(c.fen, nullptr)) << c.fen;
    EXPECT_EQ(Perft(c.depth), played) << c.fen;
  }
}

}  // namespace
