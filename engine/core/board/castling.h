#pragma once
// The squares and flags of castling, shared by make, the legality test and the key after a move.
#include <array>
#include <cstddef>

#include "engine/core/board/position.h"

// The rook's way in a castling move, by the king's target square; From = NoSquare for any
// other square.
struct RookShift {
  int From, To;
};
inline RookShift CastlingRook(int kingTo) {
  switch (kingTo) {
    case 6:
      return {7, 5};
    case 2:
      return {0, 3};
    case 118:
      return {119, 117};
    case 114:
      return {112, 115};
    default:
      return {NoSquare, NoSquare};
  }
}

// The flag cell of a rook's corner, or 0. A move that starts on a corner or lands on it sets
// the flag, so that a rook captured there can never be replaced by another rook that castles.
constexpr int CornerFlag(int sq) {
  switch (sq) {
    case 0:
      return WhiteQueenRookMoved;
    case 7:
      return WhiteKingRookMoved;
    case 112:
      return BlackQueenRookMoved;
    case 119:
      return BlackKingRookMoved;
    default:
      return 0;
  }
}

// The flag cell of a king's start square, or 0: any move starting there sets it.
constexpr int KingFlag(int sq) {
  return sq == 4 ? WhiteKingMoved : sq == 116 ? BlackKingMoved : 0;
}

// The squares whose moves can set a flag (the kings' and rooks' start squares), by the square's
// low seven bits: most moves touch none, and one look here answers that for make and the key
// after a move. A square of 128 or more sets no flag; where its low bits hit a true cell, the
// caller's full test above gives the same 0.
inline constexpr std::array<bool, 128> CastlingSquares = [] {
  std::array<bool, 128> touches{};
  for (int sq = 0; sq < 128; ++sq)
    touches[std::size_t(sq)] = KingFlag(sq) != 0 || CornerFlag(sq) != 0;
  return touches;
}();
inline bool MaySetCastlingFlag(int from, int to) {
  return CastlingSquares[std::size_t(from & 127)] || CastlingSquares[std::size_t(to & 127)];
}
