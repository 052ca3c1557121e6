#pragma once
// Leaf counts of the legal-move tree: the standard check of the generator and make/unmake.
#include <cstdint>

#include "engine/core/board/position.h"

// Leaf nodes of the legal-move tree of the current position to the given depth (1 at depth 0).
uint64_t Perft(int depth);
// The same count, reported per legal root move in list order to onMove (when given).
uint64_t PerftDivide(int depth, void (*onMove)(const MoveRec& move, uint64_t nodes));
