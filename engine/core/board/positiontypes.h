#pragma once
// The position record, the move record and the board's constants and square arithmetic: what
// a search worker holds, without the queries on the worker's position (position.h).
#include <cstdint>

#include "engine/core/board/directions.h"

// 0x88 squares: 16 * rank + file, a1 = 0, h8 = 119.
constexpr int NoSquare = 120;
constexpr int MaxPly = 800;  // last index of the per-ply stacks
// Game moves stop this many plies short of the stacks' end, so a search always has room.
constexpr int SearchReserve = 100;
constexpr int GamePlyLimit = MaxPly - SearchReserve;

enum PieceTypeCode : int8_t {
  None = 0,
  Pawn = 1,
  Knight = 2,
  Bishop = 3,
  Rook = 4,
  Queen = 5,
  King = 6
};
enum ColourCode : uint8_t { Black = 0, White = 1, NoColour = 255 };

// Off-board cells of `Board` that hold castling flags and material counters.
enum BoardCell : int {
  WhiteKingMoved = 8,
  BlackKingMoved = 9,
  WhiteKingRookMoved = 10,
  WhiteQueenRookMoved = 11,
  BlackKingRookMoved = 12,
  BlackQueenRookMoved = 13,
  WhitePawnCount = 14,
  BlackPawnCount = 15,
  WhiteKnightCount = 24,
  BlackKnightCount = 25,
  WhiteBishopCount = 26,
  BlackBishopCount = 27,
  WhiteRookCount = 28,
  BlackRookCount = 29,
  WhiteQueenCount = 30,
  BlackQueenCount = 31,
  WhitePieceUnits = 40,
  BlackPieceUnits = 41,
};

// One piece of the fixed slot list: its type, its square (NoSquare once captured) and colour.
struct PieceEntry {
  int8_t PieceType;
  uint8_t Square;
  uint8_t Colour;
};

// The whole position, copied as one block per ply. Board cells hold slots (white 1..16,
// black -1..-16, 0 empty); PieceList[slot + 16] is the entry of a slot.
struct alignas(16) TPosition {
  int8_t Board[128];
  PieceEntry PieceList[33];
  uint8_t SideToMove;  // 1 white, 0 black
  uint8_t EpSquare;
  uint8_t Unused;  // always 0: the fields follow without padding, so every byte is defined
  // Half moves since the last capture or pawn move, as far as the FEN field and a long game
  // need (it saturates at MaxFiftyCount).
  uint16_t FiftyCount;
  // PositionKey() and PawnKingKey() of this position, kept up to date by make and the null
  // move (and copied with the block by unmake), so the search reads them instead of walking
  // the piece list at every node. Code that places pieces itself calls ComputeKeys().
  int32_t Key;
  int32_t PawnKey;
  // The squares of each colour's pieces and of its pawns (bit rank * 8 + file; index 1 white,
  // 0 black), kept like the keys, so the evaluation finds the pieces on a line without
  // walking it. ComputeKeys() sets them too.
  uint64_t Occupancy[2];
  uint64_t PawnSet[2];

  PieceEntry& Piece(int slot) { return PieceList[slot + 16]; }
  const PieceEntry& Piece(int slot) const { return PieceList[slot + 16]; }
  // The entry of the piece standing on an on-board square (slot 0's entry when empty).
  const PieceEntry& At(int sq) const { return PieceList[Board[sq] + 16]; }
};
constexpr int MaxFiftyCount = 65535;
static_assert(sizeof(TPosition) == 272, "the position block has no padding bytes");

// A move as the generator produces it. Kind: 1 quiet, 2 double step, 3 capture,
// 4 promotion, 5 capture with promotion, 6 en passant, 7 castling.
struct MoveRec {
  uint8_t From;
  uint8_t To;
  uint8_t Promotion;
  uint8_t Kind;
  int32_t Score;
};

enum MoveKind : uint8_t {
  QuietMove = 1,
  DoubleStep = 2,
  CaptureMove = 3,
  PromotionMove = 4,
  CapturePromotion = 5,
  EnPassant = 6,
  Castling = 7
};

extern const char* const SquareName[128];
extern const uint8_t FileMirror[128];
extern const char PieceLetters[8];  // ".PNBRQK"

// The square a file letter and a rank digit name ('e', '4' is e4), or NoSquare.
int SquareNamed(char file, char rank);
// The piece type of an upper-case letter of PieceLetters (P N B R Q K), None for any other.
int PieceOfLetter(char letter);

inline bool OnBoard(int sq) {
  return (sq & 0x88) == 0;
}
// The place of an on-board square in a set of squares (rank * 8 + file), its bit there, and
// the square of a place. Worked out unsigned, so that a table indexed by the place needs no
// sign extension.
constexpr int BitOf(int sq) {
  return int((unsigned(sq) + (unsigned(sq) & 7)) >> 1);
}
constexpr uint64_t SquareBit(int sq) {
  return uint64_t(1) << BitOf(sq);
}
inline int SquareOfBit(int bit) {
  return bit + (bit & ~7);
}
// The lowest and the highest square of a non-empty set.
inline int LowestSquare(uint64_t set) {
  return SquareOfBit(__builtin_ctzll(set));
}
inline int HighestSquare(uint64_t set) {
  return SquareOfBit(63 - __builtin_clzll(set));
}
// The number of squares of a set (one step per square: the sets counted hold a few).
inline int SquareCount(uint64_t set) {
  int n = 0;
  for (; set != 0; set &= set - 1) n++;
  return n;
}

inline int FileOf(int sq) {
  return sq % 16;
}
inline int RankOf(int sq) {
  return sq / 16;
}
