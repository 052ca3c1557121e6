#pragma once
// The bench: fixed positions (games from the start as coordinate moves, cut in the opening,
// the middlegame and the endgame), each searched to a fixed depth from cleared tables.
#include <cstdint>
#include <span>

std::span<const char* const> BenchPositions();

// Fills the key table from a fixed seed instead of "rand.dat", so that the table indices, and
// with them the node counts, are the same on every machine.
void SetFixedKeys();

// Clears the table, history, killers, counters and best move, then searches the current
// position to `depth`, for at most `limitMs` milliseconds when that is above 0. The result
// does not depend on what was searched before; the move is left in Worker.BestMove.
void SearchFromClearedTables(int depth, int limitMs);

// Sets up the position, clears the table, history, killers and counters and searches it to
// `depth`; the nodes searched, or -1 when the moves do not set up a position.
int64_t BenchSearch(const char* moves, int depth);
