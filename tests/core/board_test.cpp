// The position record, make and unmake, and the counters kept in the board's spare cells.
#include <cstring>
#include <random>

#include "engine/core/board/history.h"
#include "engine/game/init.h"
#include "tests/core/board_fixture.h"

namespace {

// Plays moves through MakeMove, MakeNullMove and UnmakeMove and checks the shared Worker state
// after them. MakeMove raises Ply and stores the new position in PositionStack at that ply;
// UnmakeMove must bring the earlier one back. BoardTest sets up a new game before each test,
// MakeMoveTest runs one body over a table of moves, and the last test plays random games.
// SamePosition compares raw bytes, so one stale counter or flag is enough to make two positions
// differ.
bool SamePosition(const TPosition& a, const TPosition& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(BoardTest, NewGameSetsSlotsCountersAndStackEntryZero) {
  const int8_t* b = Worker.Position.Board;
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(b[116], -1);
  EXPECT_EQ(b[114], -6);  // the c8 bishop is the light-squared one
  EXPECT_EQ(b[117], -5);
  EXPECT_EQ(b[2], 5);
  // Units are 1 for a knight or bishop, 2 for a rook and 3 for a queen, counted up from -16: 2 + 2
  // + 4 + 3 - 16 = -5.
  EXPECT_EQ(b[WhitePieceUnits], -5);
  EXPECT_EQ(b[BlackPieceUnits], -5);
  for (int cell = WhiteKingMoved; cell <= BlackQueenRookMoved; ++cell) EXPECT_EQ(b[cell], 0);
  EXPECT_EQ(Worker.Position.EpSquare, NoSquare);
  EXPECT_EQ(Worker.Position.FiftyCount, 0);
  EXPECT_EQ(Worker.Position.SideToMove, 1);
  EXPECT_EQ(Worker.Ply, 0);
  EXPECT_TRUE(SamePosition(Worker.Position, Worker.PositionStack[0]));
  EXPECT_TRUE(PositionIsConsistent());
}

TEST_F(BoardTest, EmptySquareReadsAsNoPieceOfNoColour) {
  const PieceEntry& e = Worker.Position.At(36);
  EXPECT_EQ(e.PieceType, 0);
  EXPECT_EQ(e.Square, NoSquare);
  EXPECT_EQ(e.Colour, NoColour);
  for (int t = 0; t <= 6; ++t) {
    // Type 0 is in the loop because an empty square itself reads as type 0, and even that must not
    // match a colour.
    EXPECT_FALSE(HasPiece(White, t, 36));
    EXPECT_FALSE(HasPiece(Black, t, 36));
  }
}

TEST_F(BoardTest, OffBoardSquaresNeverReadAsPieces) {
  // Cell 31 holds BlackQueenCount (1), which read as a slot would be the white king.
  EXPECT_EQ(Worker.Position.Board[31], 1);
  EXPECT_FALSE(HasPiece(White, King, 31));
  EXPECT_FALSE(HasType(King, 31));
  EXPECT_FALSE(HasType(0, 31));
  EXPECT_FALSE(HasPiece(Black, Pawn, -1));
}

TEST_F(BoardTest, SquareHelpers) {
  // -1 must give file -1 and rank 0, as truncating / and % by 16 do; an arithmetic shift and a
  // mask would give rank -1 and file 15.
  EXPECT_EQ(FileOf(-1), -1);
  EXPECT_EQ(RankOf(-1), 0);
  for (int sq : {0, 7, 112, 119, 3, 48, 71, 116}) EXPECT_TRUE(IsEdgeSquare(sq)) << sq;
  for (int sq : {17, 102, 51}) EXPECT_FALSE(IsEdgeSquare(sq)) << sq;
  EXPECT_STREQ(SquareName[0], "a1");
  EXPECT_STREQ(SquareName[119], "h8");
  EXPECT_STREQ(SquareName[8], "*");
  EXPECT_STREQ(SquareName[120], "*");
  EXPECT_STREQ(SquareName[9], "x");
  EXPECT_EQ(FileMirror[0], 7);
  EXPECT_EQ(FileMirror[113], 118);
}

struct MakeCase {
  const char* line;  // moves before the tested one
  const char* move;
  // ep is the square the pawn skipped, 36 (e3) after e2e4, and it is set even when no enemy pawn
  // can capture there.
  int ep, fifty;
  int cell, cellValue;  // one counter or flag cell and its value afterwards
};

class MakeMoveTest : public BoardTest, public ::testing::WithParamInterface<MakeCase> {};

TEST_P(MakeMoveTest, SetsCountersAndUnmakeRestoresExactly) {
  const MakeCase& c = GetParam();
  PlayLine(c.line);
  const TPosition before = Worker.Position;
  const int ply = Worker.Ply;
  const MoveRec move = ParseCoord(c.move);
  ASSERT_NE(move.From, NoSquare);
  MakeMove(move);
  EXPECT_EQ(Worker.Ply, ply + 1);
  EXPECT_EQ(Worker.Position.EpSquare, c.ep);
  // Castling counts like a quiet move: e7e5 leaves 0, the next four piece moves make 4, and e1g1
  // makes 5.
  EXPECT_EQ(Worker.Position.FiftyCount, c.fifty);
  EXPECT_EQ(Worker.Position.Board[c.cell], c.cellValue);
  EXPECT_EQ(Worker.MoveHistory[Worker.Ply].From, move.From);
  EXPECT_TRUE(SamePosition(Worker.Position, Worker.PositionStack[Worker.Ply]));
  EXPECT_TRUE(PositionIsConsistent());
  UnmakeMove();
  EXPECT_TRUE(SamePosition(Worker.Position, before));
}

// Each case checks one cell, so a move that touches several is listed again. For a7b8n the white
// units go from -5 to -4 for the new knight and the black ones from -5 to -6 for the lost one;
// pawns do not count in the units.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MakeMoveTest,
    ::testing::Values(
        MakeCase{"", "e2e4", 36, 0, WhitePawnCount, 8},
        MakeCase{"", "g1f3", NoSquare, 1, WhitePieceUnits, -5},
        // en passant removes the d5 pawn
        MakeCase{"e2e4 a7a6 e4e5 d7d5", "e5d6", NoSquare, 0, BlackPawnCount, 7},
        // the rook moves inside castling: its own flag stays clear
        MakeCase{"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6", "e1g1", NoSquare, 5, WhiteKingRookMoved, 0},
        MakeCase{"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6", "e1g1", NoSquare, 5, WhiteKingMoved, 1},
        // a7xb8=N: black loses a knight, white trades a pawn for a knight
        MakeCase{"b2b4 a7a5 b4a5 b7b6 a5a6 c7c6 a6a7 d7d6", "a7b8n", NoSquare, 0, WhiteKnightCount,
                 3},
        MakeCase{"b2b4 a7a5 b4a5 b7b6 a5a6 c7c6 a6a7 d7d6", "a7b8n", NoSquare, 0, WhitePieceUnits,
                 -4},
        MakeCase{"b2b4 a7a5 b4a5 b7b6 a5a6 c7c6 a6a7 d7d6", "a7b8n", NoSquare, 0, BlackPieceUnits,
                 -6}));

TEST_F(BoardTest, UnderPromotionChangesTheSlotType) {
  PlayLine("b2b4 a7a5 b4a5 b7b6 a5a6 c7c6 a6a7 d7d6 a7b8n");
  EXPECT_EQ(Worker.Position.At(113).PieceType, Knight);
  // Promotion changes the type in the piece's entry while the board keeps slot 10, so the type
  // cannot be told from the slot number.
  EXPECT_EQ(Worker.Position.Board[113], 10);  // the b-pawn keeps its slot
  EXPECT_EQ(Worker.Position.Board[WhitePawnCount], 7);
}

TEST_F(BoardTest, FlagsFollowTheFromSquareWhateverMoves) {
  // The king leaves e1 and a rook later lands there and leaves again: the flag stays set.
  PlayLine("a2a4 a7a5 a1a3 h7h6 a3a1");
  EXPECT_EQ(Worker.Position.Board[WhiteQueenRookMoved], 1);
  EXPECT_EQ(Worker.Position.Board[WhiteKingMoved], 0);
}

TEST_F(BoardTest, CapturedCornerRookCannotBeReplacedForCastling) {
  // Black's h8 rook is taken on its corner; the other black rook then reaches h8.
  PlayLine(
      "h2h4 g7g5 h4g5 h7h6 g5h6 f8g7 h6g7 g8f6 g7h8q f6g8 h8h5 g8f6 c2c3 f6d5 d2d3 a7a5 "
      "e2e3 a8a6 f2f3 a6h6 g2g3 h6h8 b2b3");
  EXPECT_EQ(Worker.Position.Board[BlackKingRookMoved], 1);
  EXPECT_EQ(Worker.Position.At(119).PieceType, Rook);
  GenerateMoves();
  // f8 and g8 are empty, the king has not moved and a black rook stands on h8, so it is the flag
  // that keeps castling out of the list.
  EXPECT_EQ(FindListed("e8g8"), nullptr);
}

TEST_F(BoardTest, NullMoveKeepsFiftyClearsEpAndUnmakeRestoresIt) {
  PlayLine("g1f3 g8f6 e2e4");
  ASSERT_EQ(Worker.Position.EpSquare, 36);
  const int fifty = Worker.Position.FiftyCount;
  MakeNullMove();
  EXPECT_EQ(Worker.Position.EpSquare, NoSquare);
  // The count is 0 after e2e4, so this shows that a null move adds nothing to it.
  EXPECT_EQ(Worker.Position.FiftyCount, fifty);
  EXPECT_EQ(Worker.Position.SideToMove, 1);
  UnmakeMove();
  EXPECT_EQ(Worker.Position.EpSquare, 36);
}

TEST_F(BoardTest, FiftyCountCountsPastAByteAndSaturatesInsteadOfWrapping) {
  // 70 rounds of 4 knight moves make 280 plies, above the 255 a byte can hold, with no pawn move
  // or capture to reset the count.
  for (int i = 0; i < 70; ++i)
    for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"}) MakeMove(ParseMove(m));
  EXPECT_EQ(Worker.Position.FiftyCount, 280);
  Worker.Position.FiftyCount = MaxFiftyCount - 1;
  for (const char* m : {"g1f3", "g8f6"}) MakeMove(ParseMove(m));
  EXPECT_EQ(Worker.Position.FiftyCount, MaxFiftyCount);
}

TEST_F(BoardTest, CountLegalMoves) {
  EXPECT_EQ(CountLegalMoves(), 20);
  PlayLine("f2f3 e7e5 g2g4 d8h4");
  EXPECT_EQ(CountLegalMoves(), 0);
}

TEST_F(BoardTest, NewGameAfterALongGameLeavesNoTrace) {
  PlayLine("e2e4 d7d5 e4d5 d8d5 b1c3 d5a5 e1e2 e8d8");
  ResignCount = 3;
  InitPieceList();
  NewGame();
  EXPECT_TRUE(SamePosition(Worker.Position, Worker.PositionStack[0]));
  EXPECT_EQ(Worker.Ply, 0);
  EXPECT_EQ(LastPly, 0);
  EXPECT_EQ(ResignCount, 0);
  for (int cell = WhiteKingMoved; cell <= BlackQueenRookMoved; ++cell)
    EXPECT_EQ(Worker.Position.Board[cell], 0);
}

TEST_F(BoardTest, SablemirAloneClearsHistoryInInitEngineTables) {
  for (Variant v : {Variant::Arvendel, Variant::Sablemir}) {
    SelectVariant(v);
    Worker.History.Add(3, 6, 21);
    InitEngineTables();
    // Add with 3 leaves 9, its square, which Arvendel keeps and Sablemir wipes.
    EXPECT_EQ(Worker.History.Get(6, 21), v == Variant::Sablemir ? 0 : 9);
    Worker.History.Clear();
  }
}

// Random games: after every make and unmake the counters agree with the piece list, and no
// generated move leaves the board.
TEST_F(BoardTest, RandomGamesKeepTheCountersTrue) {
  std::mt19937 random(2024);
  for (int game = 0; game < 200; ++game) {
    InitPieceList();
    NewGame();
    for (int ply = 0; ply < 120; ++ply) {
      GenerateMoves();
      TMoveList moves = Worker.MoveList;
      std::vector<MoveRec> legal;
      for (int i = 1; i <= moves.Count; ++i) {
        const MoveRec& m = moves.Moves[i];
        ASSERT_TRUE(OnBoard(m.From) && OnBoard(m.To));
        MakeMove(m);
        // Checked before legality, since an illegal move is only found out after it is made; the
        // counters must hold for those moves too.
        ASSERT_TRUE(PositionIsConsistent());
        if (!LastMoveWasIllegal()) legal.push_back(m);
        UnmakeMove();
        ASSERT_TRUE(PositionIsConsistent());
      }
      if (legal.empty()) break;
      // This move is not taken back, so the game goes on from it. The break above keeps
      // legal.size() from being 0 here, and the fixed seed makes a failing game repeatable.
      MakeMove(legal[random() % legal.size()]);
    }
  }
}

}  // namespace
