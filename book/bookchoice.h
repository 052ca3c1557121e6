#pragma once
// Asking the opening book for the engine's move.
#include <cstdint>

// Engine moves for which the book had nothing.
extern int32_t OutOfBookCount;

// True when the book holds a move for the current position; the move is then in BestMove.
bool BookProbe();
