#pragma once
// The legality of a generated move, decided without making it.
#include "engine/board/position.h"

// True when the generated move of the side to move would not leave its own king capturable:
// the verdict that MakeMove followed by LastMoveWasIllegal gives, without the copies. inCheck
// is InCheck() of the current position, which a caller testing many moves takes once. Leaves
// the position, the stacks and MoveList as they were.
bool IsLegalMove(const MoveRec& move, bool inCheck);
