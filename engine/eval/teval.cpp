/*
 * Creates and releases the one global evaluation object and fills its square-pair tables and
 * parameter defaults. CreateEval drops an existing object first, so pointers into the old one die
 * with each call. EvalOnLargePages records which allocator supplied the memory, because FreeEval
 * has to give it back the same way.
 */
#include "engine/eval/teval.h"

#include <cstdlib>
#include <new>

#include "engine/board/position.h"
#include "engine/eval/evalparams.h"
#include "engine/largepages.h"

TEval* Eval = nullptr;

namespace {
bool EvalOnLargePages = false;
}  // namespace

void CreateEval() {
  FreeEval();
  // Every field and both caches zero, on large pages where the system has them.
  void* block = AllocateLargeBlock(sizeof(TEval));
  Eval = block ? new (block) TEval() : new TEval();
  EvalOnLargePages = block != nullptr;
  for (int i = 0; i < 128; i++)
    for (int j = 0; j < 128; j++) {
      Eval->Proximity[i][j] = 7 - std::abs(FileOf(i) - FileOf(j)) - std::abs(RankOf(i) - RankOf(j));
      switch (i - j) {
        case 16:
        case -16:
        case 1:
        case -1:
        case 17:
        case 15:
        case -15:
        case -17:
          Eval->KingZoneUp[i][j] = Eval->KingZoneDown[i][j] = 1;
          break;
        // A rank is 16 indices, so j = 4 gets i = 35, 36 and 37, two ranks further up.
        case 31:
        case 32:
        case 33:
          Eval->KingZoneUp[i][j] = 1;
          break;
        case -31:
        case -32:
        case -33:
          Eval->KingZoneDown[i][j] = 1;
          break;
        default:
          break;
      }
    }
  // Every field gets a default; where the variants differ (B_VALUE), the selected one's.
  for (const Param& p : EvalParams())
    if (!InCurrentVariant(p)) *p.Field() = p.Default;
  // Runs second, so the selected variant's default overwrites another variant's in a shared field.
  for (const Param& p : EvalParams())
    if (InCurrentVariant(p)) *p.Field() = p.Default;
}

void FreeEval() {
  if (Eval && EvalOnLargePages) {
    Eval->~TEval();
    FreeLargeBlock(Eval);
  } else {
    delete Eval;
  }
  Eval = nullptr;
}
