#pragma once
// Pseudo-legal move generation into the one global MoveList, attack tests and legality.
#include "engine/core/board/position.h"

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

// Each thread's own (see Position).
extern constinit thread_local TMoveList MoveList;
extern constinit thread_local uint8_t KingCaptureFlag;
extern const int32_t VictimValue[7];
extern const int32_t AttackerValue[7];

void GenerateMoves();
void GenerateCaptures();
// The moves of GenerateMoves in the same order, with the quiet ones unscored (0): for perft,
// which needs no order, without the history look-ups.
void GenerateMovesUnscored();
bool IsSquareAttacked(int colour, int sq, bool withKing);
// The same answer from the square sets (Position.Occupancy), for positions reached by make and
// unmake, whose sets are current; not for a board whose pieces were placed by hand since.
bool IsSquareAttackedFromSets(int colour, int sq, bool withKing);
void TestInCheck();
bool InCheck();
// Whether `move` would leave the enemy king in check (InCheck once it is made), found before it
// is made. Valid when the side to move does not attack the enemy king (its generation raised no
// KingCaptureFlag), as in the search's move loop. May overwrite the stacks' entries above Ply.
bool GivesCheck(const MoveRec& move);
bool HasLegalMove();
bool IsCheckmate();
bool IsStalemate();
bool IsRecognisedDraw();
// True when the side to move could capture en passant now (a kind-6 move is generated).
bool EpCapturePossible();
// True when the side that just moved left its own king capturable (the opponent's captures
// raise KingCaptureFlag). Overwrites MoveList.
bool LastMoveWasIllegal();
