#pragma once
// The bench: fixed positions (games from the start as coordinate moves, cut in the opening,
// the middlegame and the endgame), each searched to a fixed depth from cleared tables.
#include <cstdint>
#include <span>

std::span<const char* const> BenchPositions();

// Fills the key table from a fixed seed instead of "rand.dat", so that the table indices, and
// with them the node counts, are the same on every machine.
void SetFixedKeys();

// Sets up the position, clears the table, history, killers and counters and searches it to
// `depth`; the nodes searched, or -1 when the moves do not set up a position.
int64_t BenchSearch(const char* moves, int depth);
