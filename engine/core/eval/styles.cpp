/*
 * Holds the user's style percentages and spreads them over per-colour weights. The rows tie a
 * setting's key, default and variable together, so listing and resetting work from one table.
 * Changing or resetting a setting leaves the weights as they were until AssignStyleWeights runs
 * again.
 */
#include "engine/core/eval/styles.h"

#include "engine/core/board/position.h"

int32_t AGGRESSION = 200, CAUTION = 200, FREEDOM = 100, RESTRAINT = 150, MY_PAWN_SHIELD = 100,
        OPPO_PAWN_SHIELD = 100;

uint8_t EngineColour = 1;

int32_t WhiteAttackWeight = 100, BlackAttackWeight = 100;
int32_t WhiteShieldWeight = 100, BlackShieldWeight = 100;
int32_t WhiteMobilityWeight = 100, BlackMobilityWeight = 100;

namespace {

// A setting's row: its key is its name, its place the rank in the file's style group.
constexpr Param StyleRow(const char* key, int32_t def, uint8_t rank, int32_t* (*field)()) {
  return {key, ParamKind::Number, def, 50, 250, InBoth, field, false, {FileGroup::Style, rank}};
}
// The key is the variable's own name, so renaming a variable also renames its configuration key.
// The lambda captures nothing and therefore converts to the plain function pointer StyleRow takes.
#define STYLE(name, def, rank) StyleRow(#name, def, rank, [] { return &name; })
const Param Rows[] = {
    STYLE(AGGRESSION, 200, 1), STYLE(CAUTION, 200, 2),        STYLE(FREEDOM, 100, 3),
    STYLE(RESTRAINT, 150, 4),  STYLE(MY_PAWN_SHIELD, 100, 5), STYLE(OPPO_PAWN_SHIELD, 100, 6),
};
#undef STYLE

}  // namespace

std::span<const Param> StyleParams() {
  return Rows;
}

void ResetStyleSettings() {
  for (const Param& p : Rows) *p.Field() = p.Default;
}

void AssignStyleWeights() {
  EngineColour = Worker.Position.SideToMove;
  // With Black to move and default settings, Black gets mobility weight 100 and White 150.
  const bool white = Worker.Position.SideToMove == White;
  (white ? WhiteAttackWeight : BlackAttackWeight) = AGGRESSION;
  (white ? BlackAttackWeight : WhiteAttackWeight) = CAUTION;
  (white ? WhiteMobilityWeight : BlackMobilityWeight) = FREEDOM;
  (white ? BlackMobilityWeight : WhiteMobilityWeight) = RESTRAINT;
  (white ? WhiteShieldWeight : BlackShieldWeight) = MY_PAWN_SHIELD;
  (white ? BlackShieldWeight : WhiteShieldWeight) = OPPO_PAWN_SHIELD;
}
