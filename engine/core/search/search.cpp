#include "engine/core/search/search.h"

#include <cstring>

#include "engine/core/board/history.h"
#include "engine/core/board/movegen.h"
#include "engine/core/search/searchparams.h"
#include "engine/core/variant.h"
#include "engine/core/worker.h"

TSearch Search;

TSearch::TSearch() {
  SetDefaults();
}

// The defaults are those of the parameter table, whose rows name the fields of this object.
void TSearch::SetDefaults() {
  for (const Param& p : SearchParams()) *p.Field() = p.Default;
}

void TWorker::ClearKillers() {
  std::memset(Killers, 0, sizeof Killers);
}

void TWorker::UpdateKillers(int depth, int from, int to) {
  if (depth < MinDepthCounter || depth > MaxKillerDepth) return;
  TKiller& k = KillerAt(depth);
  if (k.From1 == from && k.To1 == to) return;
  k.From2 = k.From1;
  k.To2 = k.To1;
  k.From1 = from;
  k.To1 = to;
}

// History bonus and killer update for the move that caused a beta cut-off at an interior node.
void TWorker::AfterCutoff(int depth, const MoveRec& move) {
  if (IsSablemir())
    AfterCutoffOf<true>(depth, move);
  else
    AfterCutoffOf<false>(depth, move);
}

template <bool Sablemir>
void TWorker::AfterCutoffOf(int depth, const MoveRec& move) {
  History.Add(depth, move.From, move.To);
  if (depth < MinDepthCounter || depth > MaxKillerDepth) return;
  if (Sablemir) {
    // Every non-capture becomes killer 1 (even when it already is); a capture only when it was
    // ordered below killer 2 and is not killer 1.
    TKiller& k = KillerAt(depth);
    const bool isKiller1 = k.From1 == move.From && k.To1 == move.To;
    if (move.Kind == CaptureMove && (move.Score >= 10000100 || isKiller1)) return;
    k.From2 = k.From1;
    k.To2 = k.To1;
    k.From1 = move.From;
    k.To1 = move.To;
    return;
  }
  const bool quiet = move.Kind == QuietMove || move.Kind == DoubleStep || move.Kind == Castling;
  if (quiet || (move.Kind == CaptureMove && move.Score < 10000100))
    UpdateKillers(depth, move.From, move.To);
}

template void TWorker::AfterCutoffOf<true>(int, const MoveRec&);
template void TWorker::AfterCutoffOf<false>(int, const MoveRec&);

bool TWorker::IsRepetition(int32_t key) const {
  // Eight keys a step in two vector compares, without a branch per key: a game of some length
  // has many to compare.
  using Keys = int32_t __attribute__((vector_size(16)));
  const Keys wanted = Keys{} + key;
  int p = Game.FirstKeyPly;
  for (; p + 8 <= Ply; p += 8) {
    Keys low, high;
    std::memcpy(&low, &KeyHistory[p], sizeof low);
    std::memcpy(&high, &KeyHistory[p + 4], sizeof high);
    const Keys same = (low == wanted) | (high == wanted);
    uint64_t halves[2];
    std::memcpy(halves, &same, sizeof halves);
    if ((halves[0] | halves[1]) != 0) return true;
  }
  for (; p <= Ply - 1; ++p)
    if (KeyHistory[p] == key) return true;
  return false;
}
