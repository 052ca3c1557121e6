#pragma once
// The board queries on the calling thread's position (Worker.Position, engine/core/worker.h) and
// the operations that set it up.
#include "engine/core/board/positiontypes.h"
#include "engine/core/worker.h"

inline bool IsEmpty(int sq) {
  return OnBoard(sq) && Worker.Position.Board[sq] == 0;
}
inline bool HasPiece(int colour, int type, int sq) {
  if (!OnBoard(sq)) return false;
  const PieceEntry& e = Worker.Position.At(sq);
  return e.Colour == colour && e.PieceType == type;
}
inline bool HasType(int type, int sq) {
  return OnBoard(sq) && Worker.Position.At(sq).PieceType == type;
}
inline bool PawnsOnBoth(int colour, int sq1, int sq2) {
  return HasPiece(colour, Pawn, sq1) && HasPiece(colour, Pawn, sq2);
}
inline bool NoPiecesLeft() {
  return Worker.Position.Board[WhitePieceUnits] == -16 &&
         Worker.Position.Board[BlackPieceUnits] == -16;
}
bool MovesAlong(int type, int d);
bool IsEdgeSquare(int sq);
inline int WhiteKingSquare() {
  return Worker.Position.Piece(1).Square;
}
inline int BlackKingSquare() {
  return Worker.Position.Piece(-1).Square;
}
inline void SwitchSide() {
  Worker.Position.SideToMove ^= 1;
}

void PutPiece(int type, int sq, int slot);
void InitPieceList();
void ClearBoard();
// The initial position at ply 0 (the game layer's NewGame also starts an empty record).
void SetInitialPosition();
// The board's part of a program start and "new": the history table (in Sablemir), then the
// piece list of the initial position.
void InitBoardTables();

// Sets Worker.Position.Occupancy and Worker.Position.PawnSet from the piece list.
void ComputeSquareSets();
// Debug builds: true when the kept square sets agree with the board read square by square.
bool SquareSetsAreCurrent();
// Debug builds: true when the counters in the board cells agree with the piece list and the
// board agrees with the squares of the slots.
bool PositionIsConsistent();
