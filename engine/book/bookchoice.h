#pragma once
// Asking the opening book for the engine's move.
#include <cstdint>
#include <string>

#include "engine/book/booktable.h"
#include "engine/core/board/position.h"

// Engine moves for which the book had nothing.
extern int32_t OutOfBookCount;

// The random score of one row: 1..Frequency, adjusted by its mark.
int32_t EntryScore(const BookEntry& row);
// The move text of the best-scoring candidate of slot for the current position, with its move
// in *move; "NONE" when no row qualifies or its move is not one of the position's moves.
std::string ChooseMove(int slot, MoveRec* move);

// True when the book holds a move for the current position; the move is then in Worker.BestMove.
bool BookProbe();
