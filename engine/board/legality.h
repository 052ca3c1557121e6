#pragma once
// The legality of a generated move, decided without making it.
#include <cstdint>

#include "engine/board/position.h"

// What the legality of every move of the side to move depends on, taken once per position:
// its king, whether the king is attacked, and its pieces pinned to the king (a piece alone
// between the king and an enemy slider on a line that slider moves along).
struct TLegality {
  bool InCheck;
  int King;
  int PinCount;
  uint8_t PinnedSquare[8];
  int8_t PinStep[8];  // the unit step from the king toward the pinned piece
};

TLegality PositionLegality();

// True when the generated move of the side to move would not leave its own king capturable:
// the verdict that MakeMove followed by LastMoveWasIllegal gives, without the copies. Leaves
// the position, the stacks and MoveList as they were.
bool IsLegalMove(const MoveRec& move, const TLegality& facts);
