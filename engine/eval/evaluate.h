#pragma once
// The static evaluation of the global position, side to move's view, in centipawns.
#include <cstdint>

int32_t Evaluate(bool useCache);
