#pragma once
// Helpers of the evaluation terms. Black's rules are the mirror images of white's, so a term
// is written once for a colour c, with squares and offsets given from white's side and
// turned to c's side by Rel and Off. Where black's rule is not the plain mirror, the term
// says so next to the shared code.
#include <cstdlib>

#include "engine/core/board/position.h"
#include "engine/core/eval/tables.h"
#include "engine/core/eval/teval.h"

namespace sq {
constexpr int a1 = 0, b1 = 1, c1 = 2, d1 = 3, e1 = 4, f1 = 5, g1 = 6, h1 = 7;
constexpr int a2 = 16, b2 = 17, c2 = 18, d2 = 19, e2 = 20, f2 = 21, g2 = 22, h2 = 23;
constexpr int a3 = 32, b3 = 33, c3 = 34, d3 = 35, e3 = 36, f3 = 37, g3 = 38, h3 = 39;
constexpr int a4 = 48, b4 = 49, c4 = 50, d4 = 51, e4 = 52, f4 = 53, g4 = 54, h4 = 55;
constexpr int a5 = 64, b5 = 65, c5 = 66, d5 = 67, e5 = 68, f5 = 69, g5 = 70, h5 = 71;
constexpr int a6 = 80, b6 = 81, c6 = 82, d6 = 83, e6 = 84, f6 = 85, g6 = 86, h6 = 87;
constexpr int a7 = 96, b7 = 97, c7 = 98, d7 = 99, e7 = 100, f7 = 101, g7 = 102, h7 = 103;
constexpr int a8 = 112, b8 = 113, c8 = 114, d8 = 115, e8 = 116, f8 = 117, g8 = 118, h8 = 119;
}  // namespace sq

inline int Enemy(int c) {
  return c ^ 1;
}
// +1 for white, -1 for black: turns a colour's own value into white's point of view.
inline int Sign(int c) {
  return c == White ? 1 : -1;
}

// The mirror of an offset (+16 becomes -16, file steps stay).
constexpr int MirrorOffset(int d) {
  const int dr = (d + 8 + 256) / 16 - 16;
  return -16 * dr + (d - 16 * dr);
}
// A square / an offset given from white's side, seen from colour c's side.
inline int Rel(int c, int whiteSq) {
  return c == White ? whiteSq : MirrorSquare(whiteSq);
}
inline int Off(int c, int whiteOffset) {
  return c == White ? whiteOffset : MirrorOffset(whiteOffset);
}
// The rank counted from colour c's first rank, 0..7.
inline int RelRank(int c, int sq) {
  return c == White ? RankOf(sq) : 7 - RankOf(sq);
}

// The bit of a square (SquareBit) by the square's low byte, 0 off the board: a square and an
// offset of a few ranks (-128..255) give the answer of OnBoard and SquareBit in one look-up.
struct TSquareMasks {
  uint64_t Of[256]{};
};
constexpr TSquareMasks MakeSquareMasks() {
  TSquareMasks t;
  for (int i = 0; i < 256; i++)
    if ((i & 0x88) == 0) t.Of[i] = SquareBit(i);
  return t;
}
inline constexpr TSquareMasks SquareMasks = MakeSquareMasks();
inline uint64_t SquareMask(int sq) {
  return SquareMasks.Of[uint8_t(sq)];
}

// A pawn of colour c (0 or 1) on the square, read from the position's pawn set.
inline bool HasPawn(int c, int sq) {
  return (Worker.Position.PawnSet[c] & SquareMask(sq)) != 0;
}
// A pawn of either colour on the square.
inline bool HasAnyPawn(int sq) {
  return ((Worker.Position.PawnSet[White] | Worker.Position.PawnSet[Black]) & SquareMask(sq)) != 0;
}

inline int KingSquare(int c) {
  return Worker.Position.Piece(c == White ? 1 : -1).Square;
}
inline int PieceUnits(int c) {
  return Worker.Position.Board[c == White ? WhitePieceUnits : BlackPieceUnits];
}
// A piece counter of colour c, given the white counter's cell (black's is the next one).
inline int Count(int c, BoardCell whiteCell) {
  return Worker.Position.Board[c == White ? whiteCell : whiteCell + 1];
}
inline bool SlotOnBoard(int slot) {
  return Worker.Position.Piece(slot).Square != NoSquare;
}
// The slot of colour c's original bishop that runs on squares of the given colour.
inline int BishopSlot(int c, int squareColour) {
  const int slot = squareColour == 1 ? 6 : 5;
  return c == White ? slot : -slot;
}
inline bool OnFiles(int sq, int first, int last) {
  return FileOf(sq) >= first && FileOf(sq) <= last;
}
inline bool KingMoved(int c) {
  return Worker.Position.Board[c == White ? WhiteKingMoved : BlackKingMoved] != 0;
}

// The accumulators of colour c.
inline int32_t& Attackers(int c) {
  return c == White ? Worker.EvalWork.WhiteAttackers : Worker.EvalWork.BlackAttackers;
}
inline int32_t& Pressure(int c) {
  return c == White ? Worker.EvalWork.WhitePressure : Worker.EvalWork.BlackPressure;
}
inline int32_t& Mobility(int c) {
  return c == White ? Worker.EvalWork.WhiteMobility : Worker.EvalWork.BlackMobility;
}
inline int32_t& Threats(int c) {
  return c == White ? Worker.EvalWork.WhiteThreats : Worker.EvalWork.BlackThreats;
}
inline int32_t& Blockages(int c) {
  return c == White ? Worker.EvalWork.WhiteBlockages : Worker.EvalWork.BlackBlockages;
}
inline int32_t& Runner(int c) {
  return c == White ? Worker.EvalWork.WhiteRunner : Worker.EvalWork.BlackRunner;
}
inline uint8_t& RooksLinked(int c) {
  return c == White ? Worker.EvalWork.WhiteRooksLinked : Worker.EvalWork.BlackRooksLinked;
}
