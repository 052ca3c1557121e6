#pragma once
// The legality of a generated move, decided without making it.
#include <cstdint>

#include "engine/core/board/position.h"

// What the legality of every move of the side to move depends on, taken once per position:
// its king, whether the king is attacked, and its pieces pinned to the king (a piece alone
// between the king and an enemy slider on a line that slider moves along).
struct TLegality {
  bool InCheck;
  int King;
  int PinCount;
  uint8_t PinnedSquare[8];
  int8_t PinStep[8];  // the unit step from the king toward the pinned piece
  // One bit per square (rank * 8 + file) whose moves need more than a glance: the king's
  // and the pinned pieces' squares, or every square when the king is attacked.
  uint64_t Attention;
};

TLegality PositionLegality();

// The legality of a move that needs more than the glance of IsLegalMove.
bool IsLegalMoveSlow(const MoveRec& move, const TLegality& facts);

// True when the generated move of the side to move would not leave its own king capturable:
// the verdict that MakeMove followed by LastMoveWasIllegal gives, without the copies. Leaves
// the position, the stacks and Worker.MoveList as they were.
inline bool IsLegalMove(const MoveRec& move, const TLegality& facts) {
#ifndef ENGINE_CHECKS  // debug builds check every verdict against a full make
  // Most moves: an unpinned piece other than the king, out of check, not en passant.
  const int from = move.From;
  if (OnBoard(from) && ((facts.Attention >> BitOf(from)) & 1) == 0 && move.Kind != EnPassant)
    return true;
#endif
  return IsLegalMoveSlow(move, facts);
}
