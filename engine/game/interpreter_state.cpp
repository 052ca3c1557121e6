#include "engine/game/interpreter_state.h"

uint8_t EngineColour = 1;
