#include "engine/core/eval/evaluate.h"

#include <algorithm>

#include "engine/core/board/zobrist.h"
#include "engine/core/eval/boardsets.h"
#include "engine/core/eval/endgame.h"
#include "engine/core/eval/king.h"
#include "engine/core/eval/material.h"
#include "engine/core/eval/pawns.h"
#include "engine/core/eval/pieces.h"
#include "engine/core/eval/relative.h"
#include "engine/core/eval/styles.h"
#include "engine/core/variant.h"

namespace {

template <bool Sablemir>
int32_t PieceTerm(int c, const PieceEntry& p) {
  switch (p.PieceType) {
    case Pawn:
      return PawnDynamic(c, p.Square);
    case Knight:
      return KnightTermOf<Sablemir>(c, p.Square);
    case Bishop:
      return BishopTermOf<Sablemir>(c, p.Square);
    case Rook:
      return RookTermOf<Sablemir>(c, p.Square);
    case Queen:
      return QueenTermOf<Sablemir>(c, p.Square);
    case King:
      return KingTermOf<Sablemir>(c, p.Square);
    default:
      return 0;
  }
}

// Sablemir's piece terms add up whatever the order of the pieces: the knight, bishop, rook and
// queen terms in one loop (pieces.h), then only the pawns on their pattern squares (its pawns
// elsewhere add nothing). The kings come after the patterns.
int32_t SablemirPieces(int c) {
  return SablemirPieceTerms(c) + SablemirPawnPatterns(c);
}

// Sablemir evaluates the kings after the patterns: the end-game king of the side that is
// far ahead also drives the enemy king to the edge, and the end-game scaling follows
// black's end-game king term.
int32_t SablemirKings(int32_t t) {
  const int wk = WhiteKingSquare(), bk = BlackKingSquare();
  t += KingTermOf<true>(White, wk);
  if (PieceUnits(Black) <= -12 && t > 500)
    t += 10 * Eval->Proximity[bk][wk] - 10 * KingEndTable[bk];
  t -= KingTermOf<true>(Black, bk);
  if (PieceUnits(White) <= -12) {
    if (t < -500) t += -10 * Eval->Proximity[bk][wk] + 10 * KingEndTable[wk];
    t = ScaleEndgame(t);
  }
  return t;
}

template <bool Sablemir>
int32_t Compute(bool usePawnCache) {
  Worker.EvalWork.WhiteAttackers = Worker.EvalWork.BlackAttackers = 0;
  Worker.EvalWork.WhitePressure = Worker.EvalWork.BlackPressure = 0;
  Worker.EvalWork.WhiteMobility = Worker.EvalWork.BlackMobility = 0;
  Worker.EvalWork.WhiteThreats = Worker.EvalWork.BlackThreats = 0;
  Worker.EvalWork.WhiteBlockages = Worker.EvalWork.BlackBlockages = 0;
  Worker.EvalWork.WhiteRooksLinked = Worker.EvalWork.BlackRooksLinked = 0;
  Worker.EvalWork.DrawScaleAllowed = 1;
  CountPawnFiles();
#ifdef ENGINE_CHECKS
  if (!BoardSetsAreCurrent()) __builtin_trap();  // the sets the terms read disagree with the board
#endif

  int32_t t = PawnStructure(usePawnCache) + MaterialAdjustments();
  t += Worker.Position.SideToMove == White ? Eval->TEMPO : -Eval->TEMPO;

  if (Sablemir) {
    t += SablemirPieces(White) - SablemirPieces(Black);
#ifdef ENGINE_CHECKS
    for (int c : {White, Black})
      if ((RooksLinked(c) != 0) != RooksSeeEachOther(c))
        __builtin_trap();  // the rook pairs missed a link
#endif
  } else {  // in slot order: a rook's link bonus depends on the rooks evaluated before it
    for (int slot = 1; slot <= 16; slot++) {
      const PieceEntry& p = Worker.Position.Piece(slot);
      if (p.Square != NoSquare) t += PieceTerm<false>(White, p);
    }
    for (int slot = -16; slot <= -1; slot++) {
      const PieceEntry& p = Worker.Position.Piece(slot);
      if (p.Square != NoSquare) t -= PieceTerm<false>(Black, p);
    }
  }

  t += AttackValue(Worker.EvalWork.WhitePressure, Worker.EvalWork.WhiteAttackers) *
       WhiteAttackWeight / 100;
  t -= AttackValue(Worker.EvalWork.BlackPressure, Worker.EvalWork.BlackAttackers) *
       BlackAttackWeight / 100;
  t += Worker.EvalWork.WhiteMobility * WhiteMobilityWeight / 100;
  t -= Worker.EvalWork.BlackMobility * BlackMobilityWeight / 100;
  if (!Sablemir)
    t += Worker.EvalWork.WhiteThreats - Worker.EvalWork.BlackThreats +
         Worker.EvalWork.WhiteBlockages - Worker.EvalWork.BlackBlockages;

  if (Eval->COMBINATIONS) t += CombinationPatterns();

  if (Sablemir)
    t = SablemirKings(t);
  else if (Worker.EvalWork.DrawScaleAllowed)
    t = ScaleEndgame(t);

  t = std::clamp(t, -MaxEvaluation, MaxEvaluation);
  if (Worker.Position.SideToMove == Black) t = -t;
  const int32_t grain = Eval->EVAL_GRAIN < 1 ? 1 : Eval->EVAL_GRAIN;  // a grain below 1 is 1
  return (t / grain) * grain;
}

}  // namespace

int32_t Evaluate(bool useCache) {
  return IsSablemir() ? EvaluateOf<true>(useCache) : EvaluateOf<false>(useCache);
}

template <bool Sablemir>
int32_t EvaluateOf(bool useCache) {
#ifdef ENGINE_CHECKS
  if (!KeysAreCurrent()) __builtin_trap();  // a position set up without ComputeKeys
#endif
  const int32_t key = Worker.Position.Key;
  CacheEntry& slot = Worker.EvalWork.EvalCache[CacheIndex(key)];
  if (useCache && slot.Key == key) return slot.Score;
  const int32_t t = Compute<Sablemir>(true);
  slot.Key = key;
  slot.Score = CacheScore(t);
  return t;
}

template int32_t EvaluateOf<true>(bool);
template int32_t EvaluateOf<false>(bool);

int32_t EvaluateUncached() {
  return IsSablemir() ? Compute<true>(false) : Compute<false>(false);
}
