#pragma once
// What the terms of one evaluation share, filled once per evaluation by CountPawnFiles: every
// occupied square, the squares each colour's pawns attack (from the square sets the position
// keeps) and the enemy king zones. With the line sets of lines.h a slider finds the first piece
// on a line and the number of empty squares before it without walking the squares, and a
// knight counts its safe squares with two masks.
#include <cstdint>

#include "engine/board/lines.h"
#include "engine/board/position.h"

// Squares as bits rank * 8 + file (see SquareBit).
struct TBoardSets {
  uint64_t Occupied;
  uint64_t PawnAttacks[2];  // by colour: the squares its pawns attack
  // By colour: the enemy king zone its sliders aim at (the near side of the king) and the one
  // its knights aim at (the far side).
  uint64_t SliderZone[2];
  uint64_t KnightZone[2];
};
extern TBoardSets BoardSets;

// The bit of an on-board square (rank * 8 + file).
inline int BitOf(int sq) {
  return (sq + (sq & 7)) >> 1;
}

// The line geometry of lines.h by a square's bit instead of its 0x88 index: the squares of
// each line from a square to the edge (Bits[line][bit]) and their number. A slider's first
// piece on a line is then found, and the empty squares before it counted, without turning
// bits into squares and back.
struct TBitLines {
  uint64_t Bits[8][64]{};
  int8_t Length[8][64]{};
};
constexpr TBitLines MakeBitLines() {
  TBitLines t;
  for (int line = 0; line < 8; line++)
    for (int sq = 0; sq < 128; sq++)
      if ((sq & 0x88) == 0) {
        t.Bits[line][(sq + (sq & 7)) >> 1] = LineSquares.Bits[line][sq];
        t.Length[line][(sq + (sq & 7)) >> 1] = int8_t(LineSquares.Length[line][sq]);
      }
  return t;
}
inline constexpr TBitLines BitLines = MakeBitLines();

void FillBoardSets();
// Debug builds: true when BoardSets agrees with a square-by-square reading of the board.
bool BoardSetsAreCurrent();
