#include "engine/game/interpreter_state.h"

uint8_t EngineStopped = 0;
uint8_t ForceMode = 0;
uint8_t EngineThinking = 0;
uint8_t EngineColour = 1;
int32_t MaxDepth = 7;
int32_t MoveBudget = 10;
uint8_t TimeMode = 2;
