#pragma once
// Moves as text: coordinate text (e2e4) both ways, and algebraic text for the game pane.
#include <string>

#include "engine/core/board/movegen.h"
#include "engine/core/board/position.h"

std::string MoveToCoord(const MoveRec& move);
// The first generated move whose squares the first four characters name; From = NoSquare
// when there is none. The move may leave the own king in check.
MoveRec ParseMove(const std::string& text);
std::string SanPieceLetter(int square);
// What algebraic text writes between a piece's letter and the target to tell the move from the
// list's other moves by a piece of the same type to the same square: the origin's file, else
// its rank, else the whole square; nothing when there is no such move. The game pane's text
// asks the generated moves, the standard text the legal ones.
std::string Disambiguation(const TMoveList& moves, const MoveRec& move);
// Must be called in the position before the move is made.
std::string MoveToSan(const MoveRec& move);
