#pragma once
// Leaf counts of the legal-move tree: the standard check of the generator and make/unmake.
#include <cstdint>

// Leaf nodes of the legal-move tree of the current position to the given depth (1 at depth 0).
uint64_t Perft(int depth);
