#pragma once
// The command interpreter's flags (one instance each).
#include <cstdint>

// The colour the engine plays, 1 white, 0 black; set at the start of every engine move.
extern uint8_t EngineColour;
