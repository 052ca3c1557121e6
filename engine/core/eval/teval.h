#pragma once
// The one evaluation object: precomputed geometry, the main thread's two score caches and every
// tunable weight and switch (named as their configuration keys); and each thread's working
// fields.
#include <cstdint>

constexpr int32_t EvalCacheSize = 1 << 21;
// The cache slot of a key: its low 21 bits.
inline int32_t CacheIndex(int32_t key) {
  return key & (EvalCacheSize - 1);
}

// A cached score: the full key it belongs to and the score, clamped to 16 bits.
struct CacheEntry {
  int32_t Key;
  int16_t Score;
};

// A score as a cache slot holds it: clamped to -32768..32767, so that an extreme score from
// silly parameters never wraps around to the other sign.
inline int16_t CacheScore(int32_t v) {
  return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

// The two score caches of one search thread.
struct TEvalCaches {
  CacheEntry EvalCache[EvalCacheSize];  // keyed by PositionKey, side to move's score
  CacheEntry PawnCache[EvalCacheSize];  // keyed by PawnKingKey, pawn-structure score
};

// What one thread's evaluations write: its caches and the working fields of its last computed
// evaluation (the report reads them). The main thread's caches are those of the one TEval, a
// helper thread's its own, allocated when the helper is created.
struct TEvalWork {
  CacheEntry* EvalCache;
  CacheEntry* PawnCache;
  uint8_t DrawScaleAllowed;
  int32_t WhiteAttackers, BlackAttackers;
  int32_t WhitePressure, BlackPressure;
  int32_t WhiteMobility, BlackMobility;
  int32_t WhiteThreats, BlackThreats;
  int32_t WhiteBlockages, BlackBlockages;
  int32_t WhiteRunner, BlackRunner;  // ranks to go of the best unstoppable passer, 9 = none
  uint8_t WhiteRooksLinked, BlackRooksLinked;
};

// The evaluation object: precomputed geometry and the parameters, shared by every search
// thread and written by none.
class TEval {
 public:
  // Proximity[piece][king] = 7 - file distance - rank distance.
  int32_t Proximity[128][128];
  // KingZoneUp[s][k] = 1 for the eight neighbours of k and k + 31, k + 32, k + 33;
  // KingZoneDown the same with the three squares two ranks lower.
  uint8_t KingZoneUp[128][128];
  uint8_t KingZoneDown[128][128];
  // The same zones as sets of squares (bit rank * 8 + file) by king square: with them a line
  // that passes no zone square is known to add no pressure before it is walked.
  uint64_t KingZoneUpBits[128];
  uint64_t KingZoneDownBits[128];
  // The main thread's caches (see TEvalWork).
  TEvalCaches Caches;

  // Keyed parameters (see EvalParams for keys, defaults and ranges).
  int32_t Q_VALUE, P_VALUE_N, R_VALUE, P_VALUE_DE, B_VALUE, P_VALUE_AH, N_VALUE;
  int32_t EVAL_GRAIN, TEMPO, IMBALANCE_CORRECTION;
  int32_t P_DOUBLE, P_PROTECTS_K, P_WEAK, P_DESERTED_K, P_BLOCKED_DE, P_RUNNING;
  int32_t KNIGHT_MOB_UNIT, KNIGHT_TRAPPED, KNIGHT_HINDERS, N_UNSTABLE;
  int32_t B_PAIR, B_TRAP_A7, B_PINS, B_TRAP_A6, B_NO_FIANCH, B_CENT_MISS, B_UNSAFE;
  int32_t R_OPEN, R_PRESS_K, R_HALF, R_PAIR;
  int32_t Q_DIST_K, Q_EARLY;
  int32_t K_UNCASTLED, K_COLOR_WEAK, K_BLOCK_R;
  int32_t N_ATTACKS_K, B_ATTACKS_K, R_ATTACKS_K, Q_ATTACKS_K;
  int32_t MOB_ZERO, MOB_ONE, MOB_TWO;  // Sablemir's mobility for few squares
  // Switches, 0 or 1.
  int32_t COMBINATIONS, OUTPOSTS, ADVANCED_PAWN_STRUCT, SCALE_MATERIAL;
};

extern TEval* Eval;

// Creates the one TEval (freeing an existing one first): zeroed caches, which become the calling
// thread's, the proximity and zone tables, and every parameter at the selected variant's default.
void CreateEval();
void FreeEval();
