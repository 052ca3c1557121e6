/*
 * Describes the evaluation's weights and switches as one constant table that links a configuration
 * key to a default, limits, variants, a field of Eval and a place in the written file. The macros
 * build the common rows, and rows that need further members are spelled out as Param. EvalParams
 * hands out the whole table, with the rows of both variants, so its users pass each row through
 * InCurrentVariant before acting on it. The table holds no current values: those live in Eval.
 */
#include "engine/core/eval/evalparams.h"

#include "engine/core/eval/teval.h"
#include "engine/core/variant.h"

namespace {

constexpr int32_t NoMin = 1, NoMax = 0;  // Min > Max: no editor limit

// A lambda rather than a plain address: Eval is read when the lambda is called, so the table can
// be built before Eval points anywhere and follows it if it changes.
#define FIELD(name) [] { return &Eval->name; }
#define AT(group, rank)    \
  FilePlace {              \
    FileGroup::group, rank \
  }
// Key and field name are separate arguments because a key may contain a space, which a field name
// cannot: "SCALE MATERIAL" belongs to SCALE_MATERIAL.
#define NUMBER(key, name, def, variants, place)                                    \
  Param {                                                                          \
    key, ParamKind::Number, def, NoMin, NoMax, variants, FIELD(name), false, place \
  }
// As NUMBER, but with inclusive limits for the editor. Keep the default inside them, as with
// P_DOUBLE: -20 within -50 to -1.
#define RANGED(key, name, def, lo, hi, variants, place)                      \
  Param {                                                                    \
    key, ParamKind::Number, def, lo, hi, variants, FIELD(name), false, place \
  }
// A switch is stored as a number, 0 or 1, and exists in both variants. The spacing argument is the
// bare name of a SwitchSpacing value.
#define SWITCH(key, name, def, place, spacing)                                                   \
  Param {                                                                                        \
    key, ParamKind::Switch, def, 0, 1, InBoth, FIELD(name), false, place, SwitchSpacing::spacing \
  }

// Grouped as the configuration file's groups; each row's place says where the writer puts it.
const Param Rows[] = {
    NUMBER("Q_VALUE", Q_VALUE, 925, InBoth, AT(Material, 1)),
    NUMBER("R_VALUE", R_VALUE, 495, InBoth, AT(Material, 2)),
    NUMBER("B_VALUE", B_VALUE, 335, InArvendel, AT(Material, 3)),
    NUMBER("B_VALUE", B_VALUE, 325, InSablemir, AT(Material, 3)),
    NUMBER("N_VALUE", N_VALUE, 325, InBoth, AT(Material, 4)),
    NUMBER("P_VALUE_N", P_VALUE_N, 100, InBoth, AT(Material, 5)),
    NUMBER("P_VALUE_DE", P_VALUE_DE, 110, InBoth, AT(Material, 6)),
    NUMBER("P_VALUE_AH", P_VALUE_AH, 90, InBoth, AT(Material, 7)),

    RANGED("EVAL_GRAIN", EVAL_GRAIN, 1, 1, 50, InBoth, AT(Grain, 1)),
    NUMBER("IMBALANCE_CORRECTION", IMBALANCE_CORRECTION, 4, InBoth, AT(Grain, 2)),
    NUMBER("TEMPO", TEMPO, 7, InBoth, AT(Grain, 3)),

    RANGED("P_DOUBLE", P_DOUBLE, -20, -50, -1, InBoth, AT(Pawns, 1)),
    NUMBER("P_WEAK", P_WEAK, -10, InBoth, AT(Pawns, 2)),
    NUMBER("P_BLOCKED_DE", P_BLOCKED_DE, -15, InBoth, AT(Pawns, 3)),
    NUMBER("P_PROTECTS_K", P_PROTECTS_K, 8, InBoth, AT(Pawns, 4)),
    NUMBER("P_DESERTED_K", P_DESERTED_K, -6, InBoth, AT(Pawns, 5)),
    NUMBER("P_RUNNING", P_RUNNING, 500, InBoth, AT(Pawns, 6)),

    RANGED("KNIGHT_MOB_UNIT", KNIGHT_MOB_UNIT, 1, 0, 3, InBoth, AT(Knights, 1)),
    NUMBER("KNIGHT_TRAPPED", KNIGHT_TRAPPED, -50, InBoth, AT(Knights, 2)),
    Param{"KNIGHT HINDERS", ParamKind::Number, -5, NoMin, NoMax, InBoth, FIELD(KNIGHT_HINDERS),
          false, AT(Knights, 3), SwitchSpacing::Tight, "KNIGHT_HINDERS_C"},
    Param{"N_UNSTABLE", ParamKind::Number, -8, NoMin, NoMax, InArvendel, FIELD(N_UNSTABLE), true},

    RANGED("B_PAIR", B_PAIR, 25, 0, 75, InBoth, AT(Bishops, 1)),
    RANGED("B_PINS", B_PINS, 10, 0, 75, InBoth, AT(Bishops, 2)),
    NUMBER("B_TRAP_A7", B_TRAP_A7, -150, InBoth, AT(Bishops, 3)),
    NUMBER("B_TRAP_A6", B_TRAP_A6, -50, InBoth, AT(Bishops, 4)),
    NUMBER("B_NO_FIANCH", B_NO_FIANCH, -5, InBoth, AT(Bishops, 5)),
    NUMBER("B_CENT_MISS", B_CENT_MISS, -12, InBoth, AT(Bishops, 6)),
    NUMBER("B_UNSAFE", B_UNSAFE, -5, InArvendel, AT(Bishops, 7)),

    NUMBER("R_PAIR", R_PAIR, 0, InBoth, AT(Rooks, 1)),
    NUMBER("R_OPEN", R_OPEN, 10, InBoth, AT(Rooks, 2)),
    NUMBER("R_HALF", R_HALF, 5, InBoth, AT(Rooks, 3)),
    NUMBER("R_PRESS_K", R_PRESS_K, 5, InBoth, AT(Rooks, 4)),

    RANGED("Q_DIST_K", Q_DIST_K, 2, 0, 5, InBoth, AT(Queens, 1)),
    NUMBER("Q_EARLY", Q_EARLY, -5, InBoth, AT(Queens, 2)),

    NUMBER("K_BLOCK_R", K_BLOCK_R, -25, InBoth, AT(King, 1)),
    NUMBER("K_UNCASTLED", K_UNCASTLED, -15, InBoth, AT(King, 2)),
    NUMBER("K_COLOR_WEAK", K_COLOR_WEAK, -15, InBoth, AT(King, 3)),

    RANGED("N_ATTACKS_K", N_ATTACKS_K, 1, 0, 10, InBoth, AT(KingAttacks, 1)),
    RANGED("B_ATTACKS_K", B_ATTACKS_K, 1, 0, 10, InBoth, AT(KingAttacks, 2)),
    RANGED("R_ATTACKS_K", R_ATTACKS_K, 3, 0, 10, InBoth, AT(KingAttacks, 3)),
    RANGED("Q_ATTACKS_K", Q_ATTACKS_K, 5, 0, 10, InBoth, AT(KingAttacks, 4)),

    SWITCH("SCALE MATERIAL", SCALE_MATERIAL, 0, AT(EvalSwitches, 1), BlankAfterOff),
    SWITCH("ADVANCED PAWN STRUCT", ADVANCED_PAWN_STRUCT, 0, AT(EvalSwitches, 2), BlankAfterBoth),
    SWITCH("OUTPOSTS", OUTPOSTS, 0, AT(EvalSwitches, 3), BlankAfterBoth),
    SWITCH("COMBINATIONS", COMBINATIONS, 1, AT(EvalSwitches, 4), BlankAfterBoth),

    NUMBER("MOB_ZERO", MOB_ZERO, -6, InSablemir, AT(Mobility, 1)),
    NUMBER("MOB_ONE", MOB_ONE, -2, InSablemir, AT(Mobility, 2)),
    NUMBER("MOB_TWO", MOB_TWO, 0, InSablemir, AT(Mobility, 3)),
};

#undef SWITCH
#undef RANGED
#undef NUMBER
#undef AT
#undef FIELD

}  // namespace

// The span stays valid because Rows is static. A key can occur twice: B_VALUE has a row with 335
// and one with 325, both for the same field, so storing the defaults in order without the variant
// test would leave 325 in either variant.
std::span<const Param> EvalParams() {
  return Rows;
}

// Variants is a set of bits, so one shared bit is enough. The selected variant is asked for at
// each call: MOB_ZERO, marked InSablemir, passes only while Sablemir is selected.
bool InCurrentVariant(const Param& p) {
  return (p.Variants & (IsSablemir() ? InSablemir : InArvendel)) != 0;
}
