#pragma once
// What the terms of one evaluation share, filled once per evaluation by CountPawnFiles: every
// occupied square, the squares each colour's pawns attack (from the square sets the position
// keeps) and the enemy king zones; and the fixed line geometry the terms read them with. A slider
// finds the first piece on a line and the number of empty squares before it without walking the
// squares; a knight counts its safe squares with two masks.
#include <array>
#include <cstdint>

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

void FillBoardSets();
// Debug builds: true when BoardSets agrees with a square-by-square reading of the board.
bool BoardSetsAreCurrent();

// The lowest and the highest square of a non-empty set.
inline int LowestSquare(uint64_t set) {
  return SquareOfBit(__builtin_ctzll(set));
}
inline int HighestSquare(uint64_t set) {
  return SquareOfBit(63 - __builtin_clzll(set));
}
// The number of squares of a set (the sets counted here hold a few squares: one step each).
inline int SquareCount(uint64_t set) {
  int n = 0;
  for (; set != 0; set &= set - 1) n++;
  return n;
}

// The eight line directions, and for each the squares from a square to the board's edge:
// Bits[Line[d + 17]][square], and their number Length[Line[d + 17]][square].
struct TLineSquares {
  int8_t Line[35]{};
  uint64_t Bits[8][128]{};
  uint8_t Length[8][128]{};
  // Steps between two squares of one line, indexed by their difference + 119.
  uint8_t Steps[239]{};
};
constexpr TLineSquares MakeLineSquares() {
  TLineSquares t;
  for (int i = 0; i < 8; i++) {
    const int d = LineDirections[i];
    t.Line[d + 17] = int8_t(i);
    for (int s = 0; s < 128; s++)
      for (int x = s + d; (s & 0x88) == 0 && (x & 0x88) == 0; x += d) {
        t.Bits[i][s] |= uint64_t(1) << ((x >> 4) * 8 + (x & 7));
        t.Length[i][s]++;
      }
    for (int k = 1; k < 8; k++) t.Steps[119 + k * d] = uint8_t(k);
  }
  return t;
}
inline constexpr TLineSquares LineSquares = MakeLineSquares();

// The squares a knight on a square reaches.
constexpr std::array<uint64_t, 128> MakeKnightTargets() {
  std::array<uint64_t, 128> t{};
  constexpr int offsets[8] = {18, -18, 33, -33, 31, -31, 14, -14};
  for (int s = 0; s < 128; s++)
    for (int d : offsets)
      if ((s & 0x88) == 0 && s + d >= 0 && ((s + d) & 0x88) == 0)
        t[s] |= uint64_t(1) << (((s + d) >> 4) * 8 + ((s + d) & 7));
  return t;
}
inline constexpr std::array<uint64_t, 128> KnightTargets = MakeKnightTargets();
