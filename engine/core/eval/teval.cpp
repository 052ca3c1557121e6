/*
 * Builds and frees the one evaluation object and points the calling thread's cache pointers into
 * its arrays. CreateEval allocates first, then fills the geometry, then the parameters. FreeEval
 * resets Eval and both cache pointers together, so none is left dangling.
 */
#include "engine/core/eval/teval.h"

#include <cstdlib>
#include <new>

#include "engine/core/board/position.h"
#include "engine/core/eval/evalparams.h"
#include "engine/core/largepages.h"

TEval* Eval = nullptr;

namespace {
// Remembers how Eval was allocated, because FreeEval must release it the same way.
bool EvalOnLargePages = false;
}  // namespace

void CreateEval() {
  FreeEval();
  // Every field and both caches zero, on large pages where the system has them.
  void* block = AllocateLargeBlock(sizeof(TEval));
  Eval = block ? new (block) TEval() : new TEval();
  EvalOnLargePages = block != nullptr;
  Worker.EvalWork.EvalCache = Eval->Caches.EvalCache;
  Worker.EvalWork.PawnCache = Eval->Caches.PawnCache;
  for (int i = 0; i < 128; i++)
    for (int j = 0; j < 128; j++) {
      Eval->Proximity[i][j] = 7 - std::abs(FileOf(i) - FileOf(j)) - std::abs(RankOf(i) - RankOf(j));
      // i is a square and j the king's, 16 per rank: i - j = 32 is two ranks up, so only
      // KingZoneUp is set.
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
  for (int k = 0; k < 128; k++) {
    Eval->KingZoneUpBits[k] = Eval->KingZoneDownBits[k] = 0;
    for (int x = 0; x < 128; x++) {
      if (!OnBoard(x)) continue;
      // Square 0x12 (rank 1, file 2) becomes bit 10.
      const uint64_t bit = uint64_t(1) << (RankOf(x) * 8 + FileOf(x));
      if (Eval->KingZoneUp[x][k]) Eval->KingZoneUpBits[k] |= bit;
      if (Eval->KingZoneDown[x][k]) Eval->KingZoneDownBits[k] |= bit;
    }
  }
  // Every field gets a default; where the variants differ (B_VALUE), the selected one's.
  for (const Param& p : EvalParams())
    if (!InCurrentVariant(p)) *p.Field() = p.Default;
  // This pass runs last so that the selected variant's default wins where rows share a field.
  for (const Param& p : EvalParams())
    if (InCurrentVariant(p)) *p.Field() = p.Default;
}

void FreeEval() {
  if (Eval && EvalOnLargePages) {
    // Placement new needs an explicit destructor call before the block is released.
    Eval->~TEval();
    FreeLargeBlock(Eval);
  } else {
    delete Eval;
  }
  Eval = nullptr;
  Worker.EvalWork.EvalCache = Worker.EvalWork.PawnCache = nullptr;
}
