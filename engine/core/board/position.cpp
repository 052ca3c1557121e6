/*
 * Sets up the calling thread's position and checks that its redundant parts agree. A piece is
 * recorded twice, as a slot number in a board cell and as a square in the slot's entry, and
 * off-board cells of the same array hold castling flags and material counters. Set-up therefore
 * runs in a fixed order: clear, place the pieces, write the counters, then compute keys and square
 * sets from the result. The two checking functions rebuild these facts from scratch and change
 * nothing.
 */
#include "engine/core/board/position.h"

#include <cstring>

#include "engine/core/board/history.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/variant.h"

// clang-format off
const char* const SquareName[128] = {
    "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1", "*", "x", "x", "x", "x", "x", "x", "x",
    "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2", "x", "x", "x", "x", "x", "x", "x", "x",
    "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3", "x", "x", "x", "x", "x", "x", "x", "x",
    "a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4", "x", "x", "x", "x", "x", "x", "x", "x",
    "a5", "b5", "c5", "d5", "e5", "f5", "g5", "h5", "x", "x", "x", "x", "x", "x", "x", "x",
    "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6", "x", "x", "x", "x", "x", "x", "x", "x",
    "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7", "x", "x", "x", "x", "x", "x", "x", "x",
    "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8", "*", "x", "x", "x", "x", "x", "x", "x",
};

// The same rank with the file reversed: e4 (52) becomes d4 (51). Off-board places hold 0, which is
// also a1, so test OnBoard before the lookup.
const uint8_t FileMirror[128] = {
    7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    23, 22, 21, 20, 19, 18, 17, 16, 0, 0, 0, 0, 0, 0, 0, 0,
    39, 38, 37, 36, 35, 34, 33, 32, 0, 0, 0, 0, 0, 0, 0, 0,
    55, 54, 53, 52, 51, 50, 49, 48, 0, 0, 0, 0, 0, 0, 0, 0,
    71, 70, 69, 68, 67, 66, 65, 64, 0, 0, 0, 0, 0, 0, 0, 0,
    87, 86, 85, 84, 83, 82, 81, 80, 0, 0, 0, 0, 0, 0, 0, 0,
    103, 102, 101, 100, 99, 98, 97, 96, 0, 0, 0, 0, 0, 0, 0, 0,
    119, 118, 117, 116, 115, 114, 113, 112, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

const char PieceLetters[8] = ".PNBRQK";

// Ranks are 16 apart: 'e' and '4' give 16 * 3 + 4 = 52.
int SquareNamed(char file, char rank) {
  if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return NoSquare;
  return 16 * (rank - '1') + (file - 'a');
}

int PieceOfLetter(char letter) {
  for (int type = Pawn; type <= King; ++type)
    if (PieceLetters[type] == letter) return type;
  return None;
}

// The step d is a difference of 0x88 squares: 1 along a rank, 16 along a file, 15 and 17 along the
// diagonals. The queen accepts every d, so the caller must pass one of these steps.
bool MovesAlong(int type, int d) {
  switch (type) {
    case Bishop:
      return d == 15 || d == 17 || d == -17 || d == -15;
    case Rook:
      return d == 1 || d == 16 || d == -16 || d == -1;
    case Queen:
      return true;
    default:
      return false;
  }
}

bool IsEdgeSquare(int sq) {
  const int file = FileOf(sq), rank = RankOf(sq);
  return file == 0 || file == 7 || rank == 0 || rank == 7;
}

// Links the cell and the slot in both directions. The colour, the counters, the keys and the cell
// the slot stood on before are left alone, so this places a piece but does not move one.
void PutPiece(int type, int sq, int slot) {
  Worker.Position.Board[sq] = int8_t(slot);
  Worker.Position.Piece(slot).Square = uint8_t(sq);
  Worker.Position.Piece(slot).PieceType = int8_t(type);
}

// The colour follows from the slot's sign. Slot 0 stands for an empty square, and its NoColour
// keeps HasPiece from matching White or Black there.
void InitPieceList() {
  for (int s = -16; s <= 16; ++s) {
    PieceEntry& e = Worker.Position.Piece(s);
    e.PieceType = None;
    e.Square = NoSquare;
    e.Colour = s >= 0 ? White : Black;
  }
  Worker.Position.Piece(0).Colour = NoColour;
}

// The colours in the piece list stay, so InitPieceList must have run once before. Clearing the
// whole array also sets the castling flags to "not moved" and the counters to 0. For the piece
// units 0 is not the empty value, which is -16, so code that places pieces must write the counters
// afterwards.
void ClearBoard() {
  Worker.Ply = 0;
  Worker.Position.SideToMove = 1;
  Worker.Position.EpSquare = NoSquare;
  Worker.Position.FiftyCount = 0;
  std::memset(Worker.Position.Board, 0, sizeof Worker.Position.Board);
  for (PieceEntry& e : Worker.Position.PieceList) {
    e.PieceType = None;
    e.Square = NoSquare;
  }
}

void SetInitialPosition() {
  ClearBoard();
  PutPiece(King, 4, 1);
  PutPiece(King, 116, -1);
  PutPiece(Queen, 3, 2);
  PutPiece(Queen, 115, -2);
  PutPiece(Rook, 0, 3);
  PutPiece(Rook, 112, -3);
  PutPiece(Rook, 7, 4);
  PutPiece(Rook, 119, -4);
  // Bishops with the same slot number stand on squares of the same shade: 5 on c1 and -5 on f8 are
  // dark, 6 on f1 and -6 on c8 are light.
  PutPiece(Bishop, 2, 5);
  PutPiece(Bishop, 114, -6);
  PutPiece(Bishop, 5, 6);
  PutPiece(Bishop, 117, -5);
  PutPiece(Knight, 1, 7);
  PutPiece(Knight, 113, -7);
  PutPiece(Knight, 6, 8);
  PutPiece(Knight, 118, -8);
  for (int file = 0; file < 8; ++file) {
    PutPiece(Pawn, 16 + file, 9 + file);
    PutPiece(Pawn, 96 + file, -9 - file);
  }
  int8_t* b = Worker.Position.Board;
  b[WhitePawnCount] = b[BlackPawnCount] = 8;
  b[WhiteKnightCount] = b[BlackKnightCount] = 2;
  b[WhiteBishopCount] = b[BlackBishopCount] = 2;
  b[WhiteRookCount] = b[BlackRookCount] = 2;
  b[WhiteQueenCount] = b[BlackQueenCount] = 1;
  // Units start at -16 and add 1 per knight or bishop, 2 per rook and 3 per queen: -16 + 2 + 2 + 4
  // + 3 = -5.
  b[WhitePieceUnits] = b[BlackPieceUnits] = -5;
  // This comes after the counters, because the pawn key reads the piece units, and before the
  // copy, so that the entry for ply 0 holds finished keys and square sets.
  ComputeKeys();
  Worker.PositionStack[0] = Worker.Position;
  // The initial position is on record, so that a return to it counts as a repetition.
  Worker.KeyHistory[0] = PositionKey();
  Worker.EpHistory[0] = 0;
}

void InitBoardTables() {
  if (IsSablemir()) Worker.History.Clear();
  InitPieceList();
}

void ComputeSquareSets() {
  uint64_t pieces[2] = {0, 0}, pawns[2] = {0, 0};
  for (int s = -16; s <= 16; ++s) {
    const PieceEntry& e = Worker.Position.Piece(s);
    if (s == 0 || e.Square == NoSquare) continue;
    const int c = s > 0 ? White : Black;
    pieces[c] |= SquareBit(e.Square);
    if (e.PieceType == Pawn) pawns[c] |= SquareBit(e.Square);
  }
  for (int c = 0; c < 2; ++c) {
    Worker.Position.Occupancy[c] = pieces[c];
    Worker.Position.PawnSet[c] = pawns[c];
  }
}

// Starts from the board cells and works out the bit by hand, so it shares neither the source nor
// SquareBit with ComputeSquareSets.
bool SquareSetsAreCurrent() {
  uint64_t pieces[2] = {0, 0}, pawns[2] = {0, 0};
  for (int sq = 0; sq < 128; ++sq) {
    if (!OnBoard(sq) || Worker.Position.Board[sq] == 0) continue;
    const uint64_t bit = uint64_t(1) << (RankOf(sq) * 8 + FileOf(sq));
    const int c = Worker.Position.Board[sq] > 0 ? White : Black;
    pieces[c] |= bit;
    if (Worker.Position.At(sq).PieceType == Pawn) pawns[c] |= bit;
  }
  return pieces[White] == Worker.Position.Occupancy[White] &&
         pieces[Black] == Worker.Position.Occupancy[Black] &&
         pawns[White] == Worker.Position.PawnSet[White] &&
         pawns[Black] == Worker.Position.PawnSet[Black];
}

bool PositionIsConsistent() {
  int counts[2][7] = {};
  for (int s = -16; s <= 16; ++s) {
    if (s == 0) continue;
    const PieceEntry& e = Worker.Position.Piece(s);
    if (e.Square == NoSquare) continue;
    // The cell must point back at the slot, which also rules out two slots claiming one square.
    if (!OnBoard(e.Square) || Worker.Position.Board[e.Square] != s) return false;
    if (e.PieceType < Pawn || e.PieceType > King) return false;
    ++counts[s > 0 ? 1 : 0][e.PieceType];
  }
  for (int sq = 0; sq < 128; ++sq) {
    if (!OnBoard(sq) || Worker.Position.Board[sq] == 0) continue;
    // The opposite direction: catches a cell that still names a slot which was captured or stands
    // elsewhere.
    if (Worker.Position.At(sq).Square != sq) return false;
  }
  const int8_t* b = Worker.Position.Board;
  for (int c = 0; c < 2; ++c) {
    const int* n = counts[c];
    const int units = -16 + n[Knight] + n[Bishop] + 2 * n[Rook] + 3 * n[Queen];
    // Each black counter lies one cell after the white one, so 1 - c adds 0 for white (c = 1) and
    // 1 for black.
    if (b[WhitePawnCount + 1 - c] != n[Pawn] || b[WhiteKnightCount + 1 - c] != n[Knight] ||
        b[WhiteBishopCount + 1 - c] != n[Bishop] || b[WhiteRookCount + 1 - c] != n[Rook] ||
        b[WhiteQueenCount + 1 - c] != n[Queen] || b[WhitePieceUnits + 1 - c] != units)
      return false;
  }
  return true;
}
