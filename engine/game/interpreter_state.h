#pragma once
// The command interpreter's flags and the time-control settings it sets, one instance each.
#include <cstdint>

#include "engine/core/eval/styles.h"  // EngineColour
#include "engine/core/search/limits.h"

extern uint8_t EngineStopped;   // 1: moves given as lines are not answered
extern uint8_t ForceMode;       // Sablemir: 1 from WinBoard's "force" to the next "go" or "new"
extern uint8_t EngineThinking;  // 1 for the whole of an engine move
// The depth, time mode and budget that "sd", "st" and "level" set for the engine's moves.
extern SearchLimits GameLimits;
