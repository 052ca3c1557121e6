#pragma once
// Position keys: XOR sums over a table of random numbers (kept in "rand.dat", see
// engine/game/randomfile.h).
#include <cstdint>

#include "engine/core/board/position.h"

constexpr int32_t BlackToMoveKey = 1234567890;

extern int32_t ZobristTable[128][12];

// The keys computed from scratch from the piece list and the board cells.
int32_t PositionKey();
int32_t PawnKingKey();
// Sets Worker.Position.Key, Worker.Position.PawnKey and the square sets from scratch. Make, unmake
// and the null move keep them up to date; code that places pieces itself (a new game, a set-up
// position) calls this last.
void ComputeKeys();
// The kept keys equal the full computation (checked by debug builds).
inline bool KeysAreCurrent() {
  return Worker.Position.Key == PositionKey() && Worker.Position.PawnKey == PawnKingKey();
}

// The parts of the keys, shared by the full computation and the updates in make.
// One piece of a slot's colour, of a type, on a square: black types in columns 0..5, white
// in 6..11.
inline int32_t PieceKey(int slot, int type, int sq) {
  return ZobristTable[sq][slot > 0 ? 5 + type : type - 1];
}
// The castling rights' part of PositionKey: a value per rook whose king and rook have not
// moved, read from the flag cells of a board.
int32_t CastlingKey(const int8_t* board);
// A side whose piece units are below this has few pieces: the material part of PawnKingKey
// has a value for it (and one for the pawn ending, no pieces on either side, below it too).
constexpr int FewPieceUnits = -12;
// The material part of PawnKingKey, read from the piece-unit cells of a board.
int32_t PieceUnitsKey(const int8_t* board);
// PositionKey after the move of the side to move, computed from the current key without
// making the move (so the search can fetch the child's table slots early).
int32_t KeyAfterMove(int32_t key, const MoveRec& move);
