#pragma once
// Position keys: XOR sums over a table of random numbers kept in "rand.dat".
#include <cstdint>

#include "engine/board/position.h"

constexpr int32_t BlackToMoveKey = 1234567890;
constexpr int32_t HashSize = 1 << 21;

extern int32_t ZobristTable[128][12];

// Reads "rand.dat" from the working directory; a missing, short or out-of-range file is
// regenerated and rewritten.
void LoadOrCreateRandomFile();
int32_t PositionKey();
int32_t PawnKingKey();
// PositionKey after the move of the side to move, computed from the current key without
// making the move (so the search can fetch the child's table slots early).
int32_t KeyAfterMove(int32_t key, const MoveRec& move);
inline int32_t HashIndex(int32_t key) {
  return key & (HashSize - 1);
}
