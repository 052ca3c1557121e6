#pragma once
// Geometry of 0x88 square differences: which pieces can reach one square from another in one
// move (sliders when the squares between are empty), and the unit step between two squares on
// one line. Indexed by target - source + 119.
#include <array>
#include <cstdint>

#include "engine/board/directions.h"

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
