#pragma once
// The command interpreter's flags and the time-control settings it sets, one instance each.
#include <cstdint>

extern uint8_t EngineStopped;   // 1: moves given as lines are not answered
extern uint8_t ForceMode;       // Sablemir: 1 from WinBoard's "force" to the next "go" or "new"
extern uint8_t EngineThinking;  // 1 for the whole of an engine move
extern uint8_t EngineColour;    // the colour the engine plays, 1 white, 0 black
extern int32_t MaxDepth;        // iteration limit of the search
extern int32_t MoveBudget;      // seconds the current move may use
extern uint8_t TimeMode;        // 0 "st", 1 "sd", 2 "level 0 M I", 3 "level N M I"
