#pragma once
// The six style settings (percentages the user chooses for the engine's side and for its
// opponent) and the style weights they are turned into for one colour each.
#include <cstdint>
#include <span>

#include "engine/core/params.h"

// The settings, named as their configuration keys.
extern int32_t AGGRESSION, CAUTION, FREEDOM, RESTRAINT, MY_PAWN_SHIELD, OPPO_PAWN_SHIELD;

// The colour the engine plays (1 white, 0 black): its style settings apply to that colour.
extern uint8_t EngineColour;

// The weights the evaluation applies, per colour; 100 until first assigned.
extern int32_t WhiteAttackWeight, BlackAttackWeight;
extern int32_t WhiteShieldWeight, BlackShieldWeight;
extern int32_t WhiteMobilityWeight, BlackMobilityWeight;

// The six settings as parameter rows (keys, defaults, editor range 50..250), in the order of
// the configuration file.
std::span<const Param> StyleParams();
// Every setting back to its default.
void ResetStyleSettings();
// EngineColour := the side to move; its settings go to its colour's weights, the opponent's
// settings to the other colour's.
void AssignStyleWeights();
