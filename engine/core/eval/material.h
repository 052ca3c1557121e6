#pragma once
// Material adjustments: bishop and rook pairs and pawn-dependent knight and rook values.
#include <cstdint>

// White's point of view; the piece values themselves are part of the piece terms.
int32_t MaterialAdjustments();
