#pragma once
// The 0x88 square steps of the pieces: one knight or king move, one step along a line.

inline constexpr int KnightOffsets[8] = {18, -18, 33, -33, 31, -31, 14, -14};
inline constexpr int KingOffsets[8] = {16, -16, 1, -1, 17, -15, 15, -17};
inline constexpr int RookDirections[4] = {16, -16, 1, -1};
inline constexpr int BishopDirections[4] = {17, 15, -15, -17};
// Both kinds of line, the rook's first.
inline constexpr int LineDirections[8] = {16, -16, 1, -1, 17, 15, -15, -17};
