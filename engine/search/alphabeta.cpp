// The two alpha-beta routines below the root: SearchPV on the principal variation, SearchNonPV
// everywhere else. They share one node procedure; the differences are the visible `Pv` and
// variant branches.
#include <algorithm>

#include "engine/board/makemove.h"
#include "engine/board/movegen.h"
#include "engine/board/zobrist.h"
#include "engine/eval/evaluate.h"
#include "engine/output.h"
#include "engine/search/hashtable.h"
#include "engine/search/history.h"
#include "engine/search/ordering.h"
#include "engine/search/search.h"
#include "engine/search/stats.h"
#include "engine/search/timecontrol.h"
#include "engine/variant.h"

namespace {

bool IsMateScore(int32_t s) {
  return s > MateThreshold || s < -MateThreshold;
}

bool IsQuietKind(int kind) {
  return kind == QuietMove || kind == DoubleStep || kind == Castling;
}

// The pawn has arrived one step before promotion (rank index 6 for White, 1 for Black).
bool PawnNearPromotion(const MoveRec& move) {
  const int rank = RankOf(move.To);
  return HasType(Pawn, move.To) && (rank == 1 || rank == 6);
}

// The tree dump's moves of the node being left: from the last game move down to the one on the
// board now. One buffer, filled while the move is on the board and reported right after.
TLineText dumpLine;

void KeepTreeDumpMoves() {
  dumpLine.Clear();
  for (int p = LastPly; p <= Ply; ++p) dumpLine.Append(MoveHistory[p]);
}

}  // namespace

int32_t TSearch::SearchPV(int depth, int32_t alpha, int32_t beta, int horizon, bool nullMove) {
  return Node<true>(depth, alpha, beta, horizon, nullMove, false);
}

int32_t TSearch::SearchNonPV(int depth, int32_t alpha, int32_t beta, int horizon, bool nullMove,
                             bool reduced) {
  return Node<false>(depth, alpha, beta, horizon, nullMove, reduced);
}

template <bool Pv>
int32_t TSearch::Node(int D, int32_t alpha, int32_t beta, int c, bool nullMove, bool reduced) {
  const bool sablemir = IsSablemir();

  // Horizon: quiescence, unless the side to move can take the enemy king.
  if (D == c) {
    const int enemyKing = Position.SideToMove == White ? BlackKingSquare() : WhiteKingSquare();
    if (IsSquareAttacked(Position.SideToMove, enemyKing, true)) {
      --c;
    } else {
      LineText(D).Clear();
      return Quiesce(alpha, beta, true);
    }
  }
  ++Stat.Nodes;
  NoteNodePly(Ply);
  if (Pv && !sablemir) ++Stat.PvNodes;
  // A node that builds a line starts it empty, so that an early return (a recognised draw, a
  // null-move cut-off, a time-out) leaves no line of another node for the parent to copy.
  if (Pv || sablemir) LineText(D).Clear();

  // Any earlier position of the game or the line counts as a draw.
  const int32_t key = Position.Key;
  if (IsRepetition(key)) {
    LineText(D).Set("[rep] ");
    return 0;
  }
  KeyHistory[Ply] = key;

  const int32_t index = TableIndex(key);
  const bool probe = !Pv || sablemir || HashInPv;
  bool keyInTable = false;
  if (probe) {
    const THashEntry& e = HashTable[index];
    keyInTable = e.Key == uint32_t(key);
    if (keyInTable && e.Depth >= D) {
      ++Stat.HashHits;
      const int32_t score = ScoreFromTable(e.Score, D);
      const bool markLine = Pv || sablemir;
      if (e.Bound == BoundExact) {
        ++Stat.HashCutoffs;
        if (markLine) LineText(D).Set("[hash] ");
        return std::min<int32_t>(score, beta);
      }
      if (e.Bound == BoundLower) alpha = std::max<int32_t>(alpha, score);
      if (e.Bound == BoundUpper) beta = std::min<int32_t>(beta, score);
      if (alpha >= beta) {
        ++Stat.HashCutoffs;
        if (markLine) LineText(D).Set("[hash]");
        return score;
      }
    }
  }

  // Internal iterative deepening: a shallower full search leaves a best move in the table.
  if (Pv && !keyInTable && Pvs && Iid && D > DisableIidFrom && D - 2 >= 0) {
    ++Stat.Iids;
    SearchPV(D - 2, alpha, beta, 0, false);
  }

  if (IsRecognisedDraw()) return 0;

  // Null move: pass, and see whether a shallower search still fails high.
  if (c + 2 < D && !nullMove && (!Pv || NullInPv) &&
      Position.Board[WhitePieceUnits] + Position.Board[BlackPieceUnits] > -22 &&
      !IsSquareAttacked(Black, WhiteKingSquare(), true) &&
      !IsSquareAttacked(White, BlackKingSquare(), true)) {
    ++Stat.NullMoves;
    MakeNullMove();
    const int32_t v = -SearchNonPV(D > 6 ? D - 3 : D - 2, -beta - 1, -beta + 1, c, true, true);
    UnmakeMove();
    if (v >= beta) {
      ++Stat.NullCutoffs;
      return beta;
    }
  }

  // Frontier flags of non-PV nodes; the evaluation is taken only when a flag can be set.
  bool futility = false, razor = false;
  if (!Pv) {
    const int64_t a = alpha;
    if (sablemir) {
      const bool can1 = c + 1 == D && Fut1On, can2 = c + 2 == D && Fut2On;
      if (can1 || can2) {
        const int64_t e = Evaluate(true);
        futility = (can1 && a >= e + Fut1) || (can2 && a >= e + Fut2);
      }
    } else {
      const bool mate = IsMateScore(alpha);
      const bool can1 = c + 1 == D && Fut1On && !mate && IterDepth > 6;
      const bool can2 = c + 2 == D && Fut2On && !mate && IterDepth > 7;
      const bool canRazor = c + 3 == D && RazorOn && IterDepth > 7 && !mate;
      if (can1 || can2 || canRazor) {
        const int64_t e = Evaluate(true);
        futility = (can1 && a >= e + Fut1) || (can2 && a >= e + Fut2);
        razor = canRazor && a >= e + Razor;
      }
    }
  }

  const int32_t alpha0 = alpha;
  int32_t best = NoScore;
  int bestFrom = NoSquare, bestTo = NoSquare;

  GenerateMoves();
  if (KingCaptureFlag) return MateBase + D;
  TMoveList list;
  CopyMoveList(list);
  OrderNode(list, key, D);

  if (list.Count == 0) {
    // No pseudo-legal move at all: mate or stalemate like any other.
    best = InCheck() ? -(MateBase + D - 1) : 0;
  }

  int stalemate = -1;  // the node's own stalemate test, computed once when first needed
  const bool dump = Pv && !sablemir && IterDepth == 7 && D == 1 && Output().TreeDumpOn();
  for (int i = 1; i <= list.Count; ++i) {
    if (c + 4 < D && IterDepth > 1) {
      if (TimeUp()) return NoScore;
      Output().ProcessEvents();
    } else if (StopRaised()) {
      return NoScore;  // a host's stop reaches the nodes the time check leaves out, too
    }
    bool red = reduced;
    const MoveRec move = PickNext(list);
    PrefetchSlots(KeyAfterMove(key, move));
    MakeMove(move);

    // The child's horizon: extensions lower it, reductions raise it.
    int cc = c;
    bool pruned = false;
    if (PawnNearPromotion(move)) {
      cc = std::max(c - 2, std::min(c, MinHorizon));
    } else if (c > -ExtLimit && InCheckAfter(move)) {
      cc = c - 1;
      ++Stat.CheckExtensions;
    } else if (!Pv) {
      if (sablemir) {
        pruned = futility && move.Kind != CaptureMove && move.Kind != PromotionMove &&
                 move.Kind != CapturePromotion;
      } else {
        const bool quiet = IsQuietKind(move.Kind);
        if (futility && i > 3 && quiet) {
          ++Stat.FutilityCutoffs;
          pruned = true;
        } else {
          if (Lmr && !red && IterDepth > 5 && c + 1 < D && i > 18) {
            cc = c + 1;
            ++Stat.Lmrs;
            red = true;
          }
          if (razor && i > 3 && quiet && !red) {
            ++Stat.Razorings;
            cc = cc + 1;
          }
        }
      }
    }

    int32_t v;
    bool rejected = false;
    if (pruned) {
      v = alpha;
      LineText(D - 1).Clear();  // the move was not searched: nothing follows it
    } else if (!Pv) {
      v = -SearchNonPV(D - 1, -beta, -alpha, cc, false, red);
    } else {
      if (Pvs && i > 1 && D <= DisablePvsFrom) {
        v = -SearchNonPV(D - 1, -best - 1, -best, cc, false, false);
        rejected = v <= best;
      }
      if (!rejected) v = -SearchPV(D - 1, -beta, -alpha, cc, false);
    }
    if (dump && !rejected) KeepTreeDumpMoves();
    UnmakeMove();
    if (rejected) continue;

    // The child could take the king: the move is illegal. Its score stands (a node whose moves
    // are all illegal is mated or stalemated), but it never goes into a line.
    const bool illegal = !pruned && v == -(MateBase + D - 1);
    if (v < StalemateTest) {
      if (stalemate < 0) stalemate = IsStalemate() ? 1 : 0;
      if (stalemate) v = 0;
    }
    if (v > best) {
      best = v;
      bestFrom = move.From;
      bestTo = move.To;
      if (Pv || sablemir) {
        if (illegal)
          LineText(D).Clear();
        else
          LineText(D).SetMoveThen(move, LineText(D - 1));
      }
      if (dump) {
        TSearchReport r;
        r.Kind = SearchEvent::TreeNode;
        r.Depth = D;
        r.Score = v;
        r.Nodes = Stat.Nodes;
        r.Line = &dumpLine;
        Output().SearchReport(r);
      }
    }
    if (best >= beta) {
      AfterCutoff(D, move);
      break;
    }
    if (best > alpha) alpha = best;
  }

  if (!Pv && !sablemir) LineText(D).Clear();
  StoreHash(index, key, bestFrom, bestTo, D, best, alpha0, beta);
  return best;
}
