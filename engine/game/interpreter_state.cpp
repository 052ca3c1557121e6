/*
 * Defines the interpreter's shared state once; all three flags start cleared.
 */
#include "engine/game/interpreter_state.h"

uint8_t EngineStopped = 0;
uint8_t ForceMode = 0;
uint8_t EngineThinking = 0;
SearchLimits GameLimits;
