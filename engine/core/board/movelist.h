#pragma once
// The list the move generator fills, with the ordering scores it gives.
#include <cstdint>

#include "engine/core/board/positiontypes.h"

constexpr int MoveListSize = 250;
constexpr int32_t CaptureBase = 10000000;
constexpr int32_t PromotionScore = 1200000;

// The most moves one piece can have: a queen in the middle of an empty board.
constexpr int MaxPieceMoves = 27;

// Places 1..Count of Moves hold the generated moves; place 0 is unused, and Count never exceeds
// MoveListSize. The places after MoveListSize take the moves of a piece that the generator
// writes past a full list before it drops them, so that it tests for room once per piece
// instead of once per move.
struct TMoveList {
  int32_t Count;
  MoveRec Moves[MoveListSize + 1 + MaxPieceMoves];
};
