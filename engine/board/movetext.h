#pragma once
// Moves as text: coordinate text (e2e4) both ways, and algebraic text for the game pane.
#include <string>

#include "engine/board/position.h"

std::string MoveToCoord(const MoveRec& move);
// The first generated move whose squares the first four characters name; From = NoSquare
// when there is none. The move may leave the own king in check.
MoveRec ParseMove(const std::string& text);
std::string SanPieceLetter(int square);
// Must be called in the position before the move is made.
std::string MoveToSan(const MoveRec& move);
