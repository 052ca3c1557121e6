/*
 * Lists the evaluation's weights and switches as constant rows, each tying a configuration key to
 * a default, editor limits, the variants that use it and a way to reach its field in Eval. The
 * rows hold no current values: those live in Eval, and a row only leads to them. EvalParams hands
 * out the rows of both variants together, so a caller that wants one variant's set filters them
 * with InCurrentVariant.
 */
#include "engine/eval/evalparams.h"

#include "engine/eval/teval.h"
#include "engine/variant.h"

namespace {

// Equal bounds could not serve as the marker, since 0 to 0 is a real range that holds one value.
constexpr int32_t NoMin = 1, NoMax = 0;  // Min > Max: no editor limit

// A captureless function, not a stored address: Eval is read at each call, so the row follows
// whatever Eval points to then.
#define FIELD(name) [] { return &Eval->name; }
// Key and field name are separate arguments because a key may contain a space, as "KNIGHT HINDERS"
// does for KNIGHT_HINDERS.
#define NUMBER(key, name, def, variants)                             \
  Param {                                                            \
    key, ParamKind::Number, def, NoMin, NoMax, variants, FIELD(name) \
  }
#define RANGED(key, name, def, lo, hi, variants)               \
  Param {                                                      \
    key, ParamKind::Number, def, lo, hi, variants, FIELD(name) \
  }
// Takes no variants argument: a switch built with it belongs to both variants.
#define SWITCH(key, name, def)                             \
  Param {                                                  \
    key, ParamKind::Switch, def, 0, 1, InBoth, FIELD(name) \
  }

// In the order of the configuration file's groups.
const Param Rows[] = {
    NUMBER("Q_VALUE", Q_VALUE, 925, InBoth),
    NUMBER("R_VALUE", R_VALUE, 495, InBoth),
    NUMBER("B_VALUE", B_VALUE, 335, InArvendel),
    NUMBER("B_VALUE", B_VALUE, 325, InSablemir),
    NUMBER("N_VALUE", N_VALUE, 325, InBoth),
    NUMBER("P_VALUE_N", P_VALUE_N, 100, InBoth),
    NUMBER("P_VALUE_DE", P_VALUE_DE, 110, InBoth),
    NUMBER("P_VALUE_AH", P_VALUE_AH, 90, InBoth),

    RANGED("EVAL_GRAIN", EVAL_GRAIN, 1, 1, 50, InBoth),
    NUMBER("IMBALANCE_CORRECTION", IMBALANCE_CORRECTION, 4, InBoth),
    NUMBER("TEMPO", TEMPO, 7, InBoth),

    RANGED("P_DOUBLE", P_DOUBLE, -20, -50, -1, InBoth),
    NUMBER("P_WEAK", P_WEAK, -10, InBoth),
    NUMBER("P_BLOCKED_DE", P_BLOCKED_DE, -15, InBoth),
    NUMBER("P_PROTECTS_K", P_PROTECTS_K, 8, InBoth),
    NUMBER("P_DESERTED_K", P_DESERTED_K, -6, InBoth),
    NUMBER("P_RUNNING", P_RUNNING, 500, InBoth),

    RANGED("KNIGHT_MOB_UNIT", KNIGHT_MOB_UNIT, 1, 0, 3, InBoth),
    NUMBER("KNIGHT_TRAPPED", KNIGHT_TRAPPED, -50, InBoth),
    NUMBER("KNIGHT HINDERS", KNIGHT_HINDERS, -5, InBoth),
    Param{"N_UNSTABLE", ParamKind::Number, -8, NoMin, NoMax, InArvendel, FIELD(N_UNSTABLE), true},

    RANGED("B_PAIR", B_PAIR, 25, 0, 75, InBoth),
    RANGED("B_PINS", B_PINS, 10, 0, 75, InBoth),
    NUMBER("B_TRAP_A7", B_TRAP_A7, -150, InBoth),
    NUMBER("B_TRAP_A6", B_TRAP_A6, -50, InBoth),
    NUMBER("B_NO_FIANCH", B_NO_FIANCH, -5, InBoth),
    NUMBER("B_CENT_MISS", B_CENT_MISS, -12, InBoth),
    NUMBER("B_UNSAFE", B_UNSAFE, -5, InArvendel),

    NUMBER("R_PAIR", R_PAIR, 0, InBoth),
    NUMBER("R_OPEN", R_OPEN, 10, InBoth),
    NUMBER("R_HALF", R_HALF, 5, InBoth),
    NUMBER("R_PRESS_K", R_PRESS_K, 5, InBoth),

    RANGED("Q_DIST_K", Q_DIST_K, 2, 0, 5, InBoth),
    NUMBER("Q_EARLY", Q_EARLY, -5, InBoth),

    NUMBER("K_BLOCK_R", K_BLOCK_R, -25, InBoth),
    NUMBER("K_UNCASTLED", K_UNCASTLED, -15, InBoth),
    NUMBER("K_COLOR_WEAK", K_COLOR_WEAK, -15, InBoth),

    RANGED("N_ATTACKS_K", N_ATTACKS_K, 1, 0, 10, InBoth),
    RANGED("B_ATTACKS_K", B_ATTACKS_K, 1, 0, 10, InBoth),
    RANGED("R_ATTACKS_K", R_ATTACKS_K, 3, 0, 10, InBoth),
    RANGED("Q_ATTACKS_K", Q_ATTACKS_K, 5, 0, 10, InBoth),

    SWITCH("SCALE MATERIAL", SCALE_MATERIAL, 0),
    SWITCH("ADVANCED PAWN STRUCT", ADVANCED_PAWN_STRUCT, 0),
    SWITCH("OUTPOSTS", OUTPOSTS, 0),
    SWITCH("COMBINATIONS", COMBINATIONS, 1),

    NUMBER("MOB_ZERO", MOB_ZERO, -6, InSablemir),
    NUMBER("MOB_ONE", MOB_ONE, -2, InSablemir),
    NUMBER("MOB_TWO", MOB_TWO, 0, InSablemir),
};

#undef SWITCH
#undef RANGED
#undef NUMBER
#undef FIELD

}  // namespace

// The span views static storage, so it stays valid after the call. A key alone may not identify a
// row: B_VALUE occurs twice, 335 for Arvendel and 325 for Sablemir, both leading to the same
// field.
std::span<const Param> EvalParams() {
  return Rows;
}

// Variants is a bit mask, tested against the bit of the variant selected at the time of the call.
// With Sablemir selected, the B_VALUE row of 325 passes and that of 335 does not.
bool InCurrentVariant(const Param& p) {
  return (p.Variants & (IsSablemir() ? InSablemir : InArvendel)) != 0;
}
