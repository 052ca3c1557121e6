// Quiescence: captures (and queen promotions) only, stand pat, delta pruning.
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/eval/evaluate.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/ordering.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/variant.h"

namespace {
constexpr int32_t DeltaMargin = 125;
constexpr int32_t StaticAllowance = 200;
}  // namespace

int32_t TWorker::CaptureGain(int from, int to, bool firstCall) const {
  return IsSablemir() ? CaptureGainOf<true>(from, to, firstCall)
                      : CaptureGainOf<false>(from, to, firstCall);
}

int32_t TWorker::Quiesce(int32_t alpha, int32_t beta, bool firstCall) {
  return IsSablemir() ? QuiesceOf<true>(alpha, beta, firstCall)
                      : QuiesceOf<false>(alpha, beta, firstCall);
}

template <bool Sablemir>
int32_t TWorker::CaptureGainOf(int from, int to, bool firstCall) const {
  const int victim = Position.At(to).PieceType;
  int32_t gain = VictimValue[victim];
  if (Search.StaticPruning && !firstCall && !Sablemir) {
    // A piece defended by a pawn of its own colour: assume the capturer is lost.
    const int colour = Position.At(to).Colour;
    const bool defended = colour == White
                              ? HasPiece(White, Pawn, to - 15) || HasPiece(White, Pawn, to - 17)
                              : HasPiece(Black, Pawn, to + 15) || HasPiece(Black, Pawn, to + 17);
    if (defended) gain = gain + StaticAllowance - VictimValue[Position.At(from).PieceType];
  }
  return gain;
}

template <bool Sablemir>
int32_t TWorker::QuiesceOf(int32_t alpha, int32_t beta, bool firstCall) {
  ++Stat.Nodes;
  ++Stat.QuiescNodes;
  NoteNodePly(Ply);
  const int32_t standPat = EvaluateOf<Sablemir>(true);
  if (beta <= standPat) return beta;
  GenerateCaptures();
  if (KingCaptureFlag) return IllegalQuiesce;
  TMoveList list;
  CopyMoveList(list);
  TMovePicker picker(list);
  TLookAhead ahead;
  int32_t best = standPat;
  // A capture that cannot lift the score to alpha is not searched; alpha only rises, so a
  // capture below it now stays below it.
  const auto belowDelta = [&](const MoveRec& m) {
    return m.Kind == CaptureMove &&
           CaptureGainOf<Sablemir>(m.From, m.To, firstCall) + standPat < alpha - DeltaMargin;
  };
  for (int i = 1; i <= list.Count; ++i) {
    const MoveRec move = picker.Next();
    const bool keyAhead = ahead.Next(move);
    if (belowDelta(move)) {
      if (!Sablemir) ++Stat.DeltaCutoffs;
      continue;
    }
    if (!keyAhead) PrefetchEvalSlot(KeyAfterMove(Position.Key, move));
    // The next capture's evaluation slot loads while this one is searched.
    if (const MoveRec* next = picker.Peek(); next != nullptr && !belowDelta(*next))
      ahead.Load(Position.Key, *next, true);
    MakeMove(move);
    PrefetchPawnSlot(Position.PawnKey);
    const int32_t v = -QuiesceOf<Sablemir>(-beta, -alpha, false);
    UnmakeMove();
    if (v > best) best = v;
    if (best >= beta) return best;
    if (best > alpha) alpha = best;
  }
  return best;
}

template int32_t TWorker::QuiesceOf<true>(int32_t, int32_t, bool);
template int32_t TWorker::QuiesceOf<false>(int32_t, int32_t, bool);
