#pragma once
// Copy-make: every make pushes a full copy of the position onto Worker.PositionStack; unmake
// restores it.
#include "engine/core/board/position.h"

void MakeMove(const MoveRec& move);
void UnmakeMove();
void MakeNullMove();
// The number of legal moves of the side to move. Overwrites Worker.MoveList.
int CountLegalMoves();
