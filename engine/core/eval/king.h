#pragma once
// King safety: pawn shield, king placement, king-attack value and the attack patterns.
#include <cstdint>

// The weighted pawn shield of the colour's king, own point of view.
int32_t KingShield(int colour);
// The king's value, own point of view: castling state, end-game placement and (not in
// Sablemir) an immediate queen mate threat, which clears DrawScaleAllowed.
int32_t KingTerm(int colour, int sq);
// The same term of one variant (Sablemir's when the argument is true), for the evaluation,
// which knows its variant.
template <bool Sablemir>
int32_t KingTermOf(int colour, int sq);
// The unweighted king-attack value of one side.
int32_t AttackValue(int32_t pressure, int32_t attackers);
// The fixed attacking set-ups, white's point of view.
int32_t CombinationPatterns();
