#pragma once
// End-game classes and the drawish-material tests of the evaluation driver.
#include <cstdint>

// 0 none, 1 pawns, 2 bishops, 3 opposite bishops, 4 knights, 5 bishop against knight,
// 6 rook and pawn against rook, 7 bishop and pawn against a minor piece, 8 rook end-game.
int EndgameClass();
bool OppositeBishops();
// The colour's king stands in front of an enemy pawn on its file.
bool KingBlocksPawn(int colour);
// The colour's rook-pawn set-ups that cannot be won.
bool RookPawnDrawPattern(int colour);
bool WrongBishopDraw(int32_t score);
bool DrawishMaterial(int32_t score);
// The end-game scaling of a score (white's view) by its class, then the drawish-material rule.
int32_t ScaleEndgame(int32_t score);
