#pragma once
// What the terms of one evaluation share, filled once per evaluation by CountPawnFiles: every
// occupied square, the squares each colour's pawns attack (from the square sets the position
// keeps) and the enemy king zones. With the line sets of lines.h a slider finds the first piece
// on a line and the number of empty squares before it without walking the squares, and a
// knight counts its safe squares with two masks.
#include <cstdint>

#include "engine/core/board/lines.h"
#include "engine/core/board/positiontypes.h"

// Squares as bits rank * 8 + file (see SquareBit).
struct TBoardSets {
  uint64_t Occupied;
  uint64_t PawnAttacks[2];  // by colour: the squares its pawns attack
  // By colour: the enemy king zone its sliders aim at (the near side of the king) and the one
  // its knights aim at (the far side).
  uint64_t SliderZone[2];
  uint64_t KnightZone[2];
};

// The empty squares a slider reaches along one line through its square, both ways together,
// from the line's occupied squares as a byte: Empty[place][byte], where bit i of the byte is
// the line's square on file i (on rank i for a file) and the slider stands at `place`. A set
// bit stops the count like the edge, so that places a diagonal lacks are given as set bits.
// With it a rook or bishop counts its empty squares with two look-ups instead of four walks.
struct TLineReach {
  int8_t Empty[8][256]{};
  // By a square's bit: its two diagonals (up to the right, up to the left) as sets of squares,
  // and the files each of them lacks as a byte.
  uint64_t Diagonal[2][64]{};
  uint8_t Lacks[2][64]{};
};
constexpr TLineReach MakeLineReach() {
  TLineReach t;
  for (int place = 0; place < 8; place++)
    for (int byte = 0; byte < 256; byte++) {
      int n = 0;
      for (int i = place + 1; i < 8 && ((byte >> i) & 1) == 0; i++) n++;
      for (int i = place - 1; i >= 0 && ((byte >> i) & 1) == 0; i--) n++;
      t.Empty[place][byte] = int8_t(n);
    }
  for (int bit = 0; bit < 64; bit++)
    for (int way = 0; way < 2; way++) {
      const int rank = bit >> 3, file = bit & 7, step = way == 0 ? 1 : -1;
      uint8_t lacks = 0;
      for (int f = 0; f < 8; f++) {
        const int r = rank + (f - file) * step;
        if (r >= 0 && r < 8)
          t.Diagonal[way][bit] |= uint64_t(1) << (r * 8 + f);
        else
          lacks |= uint8_t(1 << f);
      }
      t.Lacks[way][bit] = lacks;
    }
  return t;
}
inline constexpr TLineReach LineReach = MakeLineReach();

// The empty squares a rook (StraightReach) or a bishop (DiagonalReach) on the square with the
// given bit reaches among the occupied squares, the same count as walking its four lines. A
// rank is one byte of the set; a file's squares, one per rank, and a diagonal's, one per
// file, are gathered into the top byte by one multiplication without carries.
inline int StraightReach(int bit, uint64_t occupied) {
  constexpr uint64_t fileA = 0x0101010101010101ull, fileToByte = 0x0102040810204080ull;
  const int rankByte = int((occupied >> (bit & 56)) & 0xff);
  const int fileByte = int((((occupied >> (bit & 7)) & fileA) * fileToByte) >> 56);
  return LineReach.Empty[bit & 7][rankByte] + LineReach.Empty[bit >> 3][fileByte];
}
inline int DiagonalReach(int bit, uint64_t occupied) {
  constexpr uint64_t fileA = 0x0101010101010101ull;
  const int up =
      int(((occupied & LineReach.Diagonal[0][bit]) * fileA) >> 56) | LineReach.Lacks[0][bit];
  const int down =
      int(((occupied & LineReach.Diagonal[1][bit]) * fileA) >> 56) | LineReach.Lacks[1][bit];
  return LineReach.Empty[bit & 7][up] + LineReach.Empty[bit & 7][down];
}

void FillBoardSets();
// Debug builds: true when Worker.BoardSets agrees with a square-by-square reading of the board.
bool BoardSetsAreCurrent();
