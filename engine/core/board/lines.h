#pragma once
// Geometry of 0x88 square differences: which pieces can reach one square from another in one
// move (sliders when the squares between are empty), and the unit step between two squares on
// one line. Indexed by target - source + 119. Then the same geometry as sets of squares, every
// table indexed by a square's bit (rank * 8 + file, see BitOf): the squares of each line from a
// square to the edge, and the targets of knights, kings and pawn captures, so that the first
// piece on a line is found in the line's set of occupied squares without walking it. The move
// generator, the move counter and the evaluation all read these tables.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/board/directions.h"
#include "engine/core/board/positiontypes.h"

enum AttackerBit : uint8_t {
  WhitePawnBit = 1,
  BlackPawnBit = 2,
  KnightBit = 4,
  BishopBit = 8,
  RookBit = 16,
  QueenBit = 32,
  KingBit = 64
};

struct TLineTables {
  std::array<uint8_t, 239> Attackers{};
  std::array<int8_t, 239> Step{};
};

constexpr TLineTables MakeLineTables() {
  TLineTables t;
  const auto& straight = RookDirections;
  const auto& diagonal = BishopDirections;
  t.Attackers[119 + 15] |= WhitePawnBit;
  t.Attackers[119 + 17] |= WhitePawnBit;
  t.Attackers[119 - 15] |= BlackPawnBit;
  t.Attackers[119 - 17] |= BlackPawnBit;
  for (int d : KnightOffsets) t.Attackers[119 + d] |= KnightBit;
  for (int i = 0; i < 4; ++i) {
    t.Attackers[119 + straight[i]] |= KingBit;
    t.Attackers[119 + diagonal[i]] |= KingBit;
    for (int k = 1; k < 8; ++k) {
      t.Attackers[119 + k * straight[i]] |= RookBit | QueenBit;
      t.Step[119 + k * straight[i]] = int8_t(straight[i]);
      t.Attackers[119 + k * diagonal[i]] |= BishopBit | QueenBit;
      t.Step[119 + k * diagonal[i]] = int8_t(diagonal[i]);
    }
  }
  return t;
}

inline constexpr TLineTables Lines = MakeLineTables();

// The bit of a piece type in the Attackers table (pawns by colour: 1 white, 0 black).
inline uint8_t AttackerBitOf(int type, int colour) {
  constexpr uint8_t bits[8] = {0, 0, KnightBit, BishopBit, RookBit, QueenBit, KingBit, 0};
  if (type == 1) return colour == 1 ? uint8_t(WhitePawnBit) : uint8_t(BlackPawnBit);
  return bits[type & 7];
}

// The squares a knight or a king on a square reaches, or a pawn of one colour captures on, by
// the square's bit.
template <size_t N>
constexpr std::array<uint64_t, 64> MakeStepTargets(const int (&offsets)[N]) {
  std::array<uint64_t, 64> t{};
  for (int s = 0; s < 128; s++)
    for (int d : offsets)
      if ((s & 0x88) == 0 && s + d >= 0 && ((s + d) & 0x88) == 0) t[BitOf(s)] |= SquareBit(s + d);
  return t;
}
inline constexpr std::array<uint64_t, 64> KnightTargets = MakeStepTargets(KnightOffsets);
inline constexpr std::array<uint64_t, 64> KingTargets = MakeStepTargets(KingOffsets);
inline constexpr int WhitePawnCaptureSteps[2] = {17, 15};
inline constexpr int BlackPawnCaptureSteps[2] = {-15, -17};
// Indexed by colour (1 white, 0 black), then by the square's bit.
inline constexpr std::array<uint64_t, 64> PawnCaptureTargets[2] = {
    MakeStepTargets(BlackPawnCaptureSteps), MakeStepTargets(WhitePawnCaptureSteps)};

// The eight line directions, and for each, by a square's bit, the squares from the square to
// the board's edge: Bits[Line[d + 17]][bit], and their number Length[Line[d + 17]][bit].
struct TLineSquares {
  int8_t Line[35]{};
  uint64_t Bits[8][64]{};
  uint8_t Length[8][64]{};
  uint64_t Diagonals[64]{};  // the four diagonal lines of a square together
  uint64_t Straights[64]{};  // its rank and file
  uint64_t Reach[64]{};      // all eight lines and the knight's steps of a square together
  // Steps between two squares of one line, indexed by their 0x88 difference + 119.
  uint8_t Steps[239]{};
};
constexpr TLineSquares MakeLineSquares() {
  TLineSquares t;
  for (int i = 0; i < 8; i++) {
    const int d = LineDirections[i];
    t.Line[d + 17] = int8_t(i);
    for (int s = 0; s < 128; s++)
      for (int x = s + d; (s & 0x88) == 0 && (x & 0x88) == 0; x += d) {
        t.Bits[i][BitOf(s)] |= SquareBit(x);
        t.Length[i][BitOf(s)]++;
      }
    for (int k = 1; k < 8; k++) t.Steps[119 + k * d] = uint8_t(k);
  }
  for (int b = 0; b < 64; b++) {
    t.Diagonals[b] = t.Bits[4][b] | t.Bits[5][b] | t.Bits[6][b] | t.Bits[7][b];
    t.Straights[b] = t.Bits[0][b] | t.Bits[1][b] | t.Bits[2][b] | t.Bits[3][b];
    t.Reach[b] = t.Diagonals[b] | t.Straights[b] | KnightTargets[b];
  }
  return t;
}
inline constexpr TLineSquares LineSquares = MakeLineSquares();
