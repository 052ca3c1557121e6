#pragma once
// What the terms of one evaluation share, filled once per evaluation by CountPawnFiles: every
// occupied square, the squares each colour's pawns attack (from the square sets the position
// keeps) and the enemy king zones. With the line sets of lines.h a slider finds the first piece
// on a line and the number of empty squares before it without walking the squares, and a
// knight counts its safe squares with two masks.
#include <cstdint>

#include "engine/board/lines.h"
#include "engine/board/position.h"

// Squares as bits rank * 8 + file (see SquareBit).
struct TBoardSets {
  uint64_t Occupied;
  uint64_t PawnAttacks[2];  // by colour: the squares its pawns attack
  // By colour: the enemy king zone its sliders aim at (the near side of the king) and the one
  // its knights aim at (the far side).
  uint64_t SliderZone[2];
  uint64_t KnightZone[2];
};
extern TBoardSets BoardSets;

void FillBoardSets();
// Debug builds: true when BoardSets agrees with a square-by-square reading of the board.
bool BoardSetsAreCurrent();
