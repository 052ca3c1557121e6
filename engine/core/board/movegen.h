#pragma once
// Pseudo-legal move generation into the thread's move list (Worker.MoveList), attack tests and
// legality.
#include "engine/core/board/movelist.h"
#include "engine/core/board/position.h"

extern const int32_t VictimValue[7];
extern const int32_t AttackerValue[7];

void GenerateMoves();
void GenerateCaptures();
// The moves of GenerateMoves in the same order, with the quiet ones unscored (0): for perft,
// which needs no order, without the history look-ups.
void GenerateMovesUnscored();
bool IsSquareAttacked(int colour, int sq, bool withKing);
// The same answer from the square sets (Worker.Position.Occupancy), for positions reached by make
// and unmake, whose sets are current; not for a board whose pieces were placed by hand since.
bool IsSquareAttackedFromSets(int colour, int sq, bool withKing);
void TestInCheck();
bool InCheck();
// Whether `move` would leave the enemy king in check (InCheck once it is made), found before it
// is made. Valid when the side to move does not attack the enemy king (its generation raised no
// Worker.KingCaptureFlag), as in the search's move loop. May overwrite the stacks' entries above
// Worker.Ply.
bool GivesCheck(const MoveRec& move);
bool HasLegalMove();
bool IsCheckmate();
bool IsStalemate();
bool IsRecognisedDraw();
// True when the side to move could capture en passant now (a kind-6 move is generated).
bool EpCapturePossible();
// True when the side that just moved left its own king capturable (the opponent's captures
// raise Worker.KingCaptureFlag). Overwrites Worker.MoveList.
bool LastMoveWasIllegal();
