// The evaluation object: parameter table and defaults, geometry tables, style weights,
// black square tables and the material adjustments.
#include <set>
#include <string>

#include "engine/core/eval/evalparams.h"
#include "engine/core/eval/material.h"
#include "engine/game/interpreter_state.h"
#include "tests/core/eval_fixture.h"

namespace {

// Rows of the other variant are skipped because one key can stand in both with different defaults:
// B_VALUE is 335 in one and 325 in the other. A key without a row records a non-fatal failure and
// yields 0, so the caller's remaining checks still run.
int32_t Value(const char* key) {
  for (const Param& p : EvalParams())
    if (InCurrentVariant(p) && std::string(p.Key) == key) return *p.Field();
  ADD_FAILURE() << "no row " << key;
  return 0;
}

TEST_F(EvalTest, CreateEvalGivesEveryParameterItsDefault) {
  const struct {
    const char* key;
    int32_t value;
  } defaults[] = {
      {"P_VALUE_N", 100},     {"P_VALUE_DE", 110},
      {"P_VALUE_AH", 90},     {"N_VALUE", 325},
      {"B_VALUE", 335},       {"R_VALUE", 495},
      {"Q_VALUE", 925},       {"EVAL_GRAIN", 1},
      {"TEMPO", 7},           {"IMBALANCE_CORRECTION", 4},
      {"P_DOUBLE", -20},      {"P_WEAK", -10},
      {"P_BLOCKED_DE", -15},  {"P_PROTECTS_K", 8},
      {"P_DESERTED_K", -6},   {"P_RUNNING", 500},
      {"KNIGHT_MOB_UNIT", 1}, {"KNIGHT_TRAPPED", -50},
      {"KNIGHT HINDERS", -5}, {"N_UNSTABLE", -8},
      {"B_PAIR", 25},         {"B_PINS", 10},
      {"B_TRAP_A7", -150},    {"B_TRAP_A6", -50},
      {"B_NO_FIANCH", -5},    {"B_CENT_MISS", -12},
      {"B_UNSAFE", -5},       {"R_OPEN", 10},
      {"R_HALF", 5},          {"R_PRESS_K", 5},
      {"R_PAIR", 0},          {"Q_DIST_K", 2},
      {"Q_EARLY", -5},        {"K_UNCASTLED", -15},
      {"K_COLOR_WEAK", -15},  {"K_BLOCK_R", -25},
      {"N_ATTACKS_K", 1},     {"B_ATTACKS_K", 1},
      {"R_ATTACKS_K", 3},     {"Q_ATTACKS_K", 5},
      {"COMBINATIONS", 1},    {"OUTPOSTS", 0},
      {"SCALE MATERIAL", 0},  {"ADVANCED PAWN STRUCT", 0},
  };
  for (const auto& d : defaults) EXPECT_EQ(Value(d.key), d.value) << d.key;
  // These two keys are spelled with a space in the table but the fields with an underscore, so the
  // fields are read directly as well.
  EXPECT_EQ(Eval->KNIGHT_HINDERS, -5);
  EXPECT_EQ(Eval->SCALE_MATERIAL, 0);
}

TEST_F(EvalTest, SablemirHasItsOwnBishopValueAndMobilityParameters) {
  // SetUp has already built an Arvendel object; the whole start-up runs again so that the new
  // TEval is created with this variant selected.
  StartEvaluation(Variant::Sablemir);
  EXPECT_EQ(Value("B_VALUE"), 325);
  EXPECT_EQ(Value("MOB_ZERO"), -6);
  EXPECT_EQ(Value("MOB_ONE"), -2);
  EXPECT_EQ(Value("MOB_TWO"), 0);
  std::set<std::string> keys;
  for (const Param& p : EvalParams())
    if (InCurrentVariant(p)) keys.insert(p.Key);
  EXPECT_EQ(keys.count("B_UNSAFE"), 0u);
  EXPECT_EQ(keys.count("N_UNSTABLE"), 0u);
}

TEST_F(EvalTest, EachVariantHasEveryKeyOnceAndOnlyNUnstableIsKeyless) {
  for (Variant v : {Variant::Arvendel, Variant::Sablemir}) {
    // Selecting the variant is enough here: only the descriptions of the rows are read, never a
    // field of the evaluation object.
    SelectVariant(v);
    std::set<std::string> keys;
    for (const Param& p : EvalParams()) {
      if (!InCurrentVariant(p)) continue;
      // The set is new for each variant, so a key may appear in both, but a second insertion
      // within one variant fails.
      EXPECT_TRUE(keys.insert(p.Key).second) << p.Key;
      EXPECT_EQ(p.Keyless, std::string(p.Key) == "N_UNSTABLE") << p.Key;
      // The comparison works both ways: a switch must have the range 0 to 1 and a default of at
      // most 1, and a row with those numbers must be a switch.
      EXPECT_EQ(p.Kind == ParamKind::Switch, p.Min == 0 && p.Max == 1 && p.Default <= 1) << p.Key;
    }
    // Sablemir lacks B_UNSAFE and N_UNSTABLE but adds the three MOB_ keys: 44 - 2 + 3 = 45.
    EXPECT_EQ(keys.size(), v == Variant::Arvendel ? 44u : 45u);
  }
  const Param* grain = FindParam(EvalParams(), "EVAL_GRAIN");
  ASSERT_NE(grain, nullptr);
  EXPECT_EQ(grain->Min, 1);
  EXPECT_EQ(grain->Max, 50);
  const Param* tempo = FindParam(EvalParams(), "TEMPO");
  ASSERT_NE(tempo, nullptr);
  EXPECT_GT(tempo->Min, tempo->Max);  // no editor limit
}

TEST_F(EvalTest, ParameterRowsReachTheCurrentObject) {
  const Param* tempo = FindParam(EvalParams(), "TEMPO");
  *tempo->Field() = 12;
  EXPECT_EQ(Eval->TEMPO, 12);
  CreateEval();  // "Restore original": a new object with the defaults
  // Field() is called again instead of keeping its earlier pointer, because CreateEval has
  // replaced the object; the row itself stays valid and leads to the new one.
  EXPECT_EQ(*tempo->Field(), 7);
}

TEST_F(EvalTest, ProximityAndKingZones) {
  const int e4 = SquareOf("e4"), a1 = SquareOf("a1"), h8 = SquareOf("h8");
  // The values fit 7 minus the file distance minus the rank distance: a1 to h8 gives 7 - 7 - 7 =
  // -7, and e4 to a1 gives 7 - 4 - 3 = 0.
  EXPECT_EQ(Eval->Proximity[e4][e4], 7);
  EXPECT_EQ(Eval->Proximity[a1][h8], -7);
  EXPECT_EQ(Eval->Proximity[e4][a1], 0);
  EXPECT_EQ(Eval->Proximity[a1][e4], 0);
  const int g1 = SquareOf("g1");
  // The first index is the square tested, the second the king's square. The zone reaches two ranks
  // ahead of the king, so g3 is inside for a king on g1 and g4 is not.
  EXPECT_EQ(Eval->KingZoneUp[SquareOf("g3")][g1], 1);
  EXPECT_EQ(Eval->KingZoneUp[SquareOf("g2")][g1], 1);
  EXPECT_EQ(Eval->KingZoneUp[SquareOf("g4")][g1], 0);
  EXPECT_EQ(Eval->KingZoneDown[SquareOf("g3")][g1], 0);
  EXPECT_EQ(Eval->KingZoneUp[g1][g1], 0);  // not in its own zone
  const int e5 = SquareOf("e5");
  EXPECT_EQ(Eval->KingZoneDown[SquareOf("d3")][e5], 1);
  EXPECT_EQ(Eval->KingZoneDown[SquareOf("d7")][e5], 0);
}

TEST_F(EvalTest, StyleWeightsGoToTheSideToMoveAndItsOpponent) {
  AssignStyleWeights();
  EXPECT_EQ(EngineColour, White);
  EXPECT_EQ(WhiteAttackWeight, 200);
  EXPECT_EQ(BlackAttackWeight, 200);
  EXPECT_EQ(WhiteMobilityWeight, 100);
  EXPECT_EQ(BlackMobilityWeight, 150);
  // The MY_ setting and AGGRESSION go to the side to move, the OPPO_ setting to the other side.
  // After e2e4 that makes black's shield 130 and white's 70, while white's attack weight stays at
  // 200.
  MY_PAWN_SHIELD = 130;
  OPPO_PAWN_SHIELD = 70;
  AGGRESSION = 250;
  PlayLine("e2e4");
  // The weights are stored per colour, so they must be assigned again once the side to move has
  // changed; the mobility pair 100 and 150 then swaps sides.
  AssignStyleWeights();
  EXPECT_EQ(EngineColour, Black);
  EXPECT_EQ(WhiteMobilityWeight, 150);
  EXPECT_EQ(BlackMobilityWeight, 100);
  EXPECT_EQ(BlackAttackWeight, 250);
  EXPECT_EQ(WhiteAttackWeight, 200);
  EXPECT_EQ(BlackShieldWeight, 130);
  EXPECT_EQ(WhiteShieldWeight, 70);
  ResetStyleSettings();
  EXPECT_EQ(AGGRESSION, 200);
  EXPECT_EQ(MY_PAWN_SHIELD, 100);
}

TEST_F(EvalTest, BlackTablesAreTheVerticalMirror) {
  const int e2 = SquareOf("e2"), e7 = SquareOf("e7"), a1 = SquareOf("a1"), a8 = SquareOf("a8");
  for (const SquareTable* t : {&PawnCentreTable, &PassedPawnTable, &KnightTable, &BishopTable,
                               &RookTable, &KingMiddleTable, &QueenDevelopmentTable}) {
    EXPECT_EQ((*t)(Black, e7), (*t)(White, e2));
    EXPECT_EQ((*t)(Black, a8), (*t)(White, a1));
  }
  // Fixed numbers are needed besides the mirror comparison, which tables wrong in the same way for
  // both colours would also pass. For black, b2 is one step from promotion, like b7 for white.
  EXPECT_EQ(PawnCentreTable(Black, e7), -12);
  EXPECT_EQ(KingMiddleTable(Black, SquareOf("g8")), 15);
  EXPECT_EQ(PassedPawnTable(Black, SquareOf("b2")), 120);
}

TEST_F(EvalTest, MaterialAdjustments) {
  EXPECT_EQ(MaterialAdjustments(), 0);
  Eval->SCALE_MATERIAL = 1;
  EXPECT_EQ(MaterialAdjustments(), 0);  // the terms cancel
  // Two knights and six pawns against one knight and eight pawns: 2*6*4 - 1*8*4.
  PlacePieces("Ke1 Nb1 Ng1 Pa2 Pb2 Pc2 Pd2 Pe2 Pf2 ke8 nb8 pa7 pb7 pc7 pd7 pe7 pf7 pg7 ph7");
  // Neither side has a pair of bishops or rooks here, so the 48 - 32 = 16 comes from the scaling
  // alone and vanishes when the switch goes back to 0.
  EXPECT_EQ(MaterialAdjustments(), 16);
  Eval->SCALE_MATERIAL = 0;
  EXPECT_EQ(MaterialAdjustments(), 0);
  // Pairs: white's two bishops, black's two rooks.
  Eval->R_PAIR = 7;
  PlacePieces("Ke1 Bc1 Bf1 ke8 ra8 rh8");
  // R_PAIR is 0 by default and would hide the rook term, hence the 7. White's bishop pair adds 25
  // and black's rook pair counts against white's view, giving 18.
  EXPECT_EQ(MaterialAdjustments(), 25 - 7);
}

}  // namespace
