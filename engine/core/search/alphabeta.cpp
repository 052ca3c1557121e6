// The two alpha-beta routines below the root: SearchPV on the principal variation, SearchNonPV
// everywhere else. They share one node procedure, compiled for each variant; the differences are
// the visible `Pv` and `Sablemir` branches.
#include <algorithm>

#include "engine/core/board/history.h"
#include "engine/core/board/legality.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/eval/evaluate.h"
#include "engine/core/output.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/ordering.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/search/timecontrol.h"
#include "engine/core/search/workers.h"
#include "engine/core/variant.h"

namespace {

// The null move is tried only while the two piece-unit counters (-16 each with no piece but
// pawns left, -5 each in the initial position) sum above this: more than ten units of pieces.
constexpr int NullMinPieceUnits = -22;
// Above this depth counter the null move's search is NullDeepReduction shallower, otherwise
// NullReduction.
constexpr int NullDeepFrom = 6;
constexpr int NullDeepReduction = 3;
constexpr int NullReduction = 2;
// Internal iterative deepening searches this much shallower.
constexpr int IidReduction = 2;
// Arvendel's frontier pruning starts after these iterations.
constexpr int Fut1AfterIteration = 6;
constexpr int Fut2AfterIteration = 7;
constexpr int RazorAfterIteration = 7;
// Futility pruning and razoring spare the first moves of a node.
constexpr int FrontierSparedMoves = 3;
// Late move reduction: from move LmrAfterMove + 1 of a node, after iteration LmrAfterIteration.
constexpr int LmrAfterMove = 18;
constexpr int LmrAfterIteration = 5;
// Nodes more than TimeCheckHeight above their horizon read the clock and let the host process
// its events, from the second iteration on; the others only look for a host's stop.
constexpr int TimeCheckHeight = 4;
constexpr int TimeCheckAfterIteration = 1;
// The tree dump writes the depth-1 PV nodes of this iteration.
constexpr int TreeDumpIteration = 7;

bool IsMateScore(int32_t s) {
  return s > MateThreshold || s < -MateThreshold;
}

bool IsQuietKind(int kind) {
  return kind == QuietMove || kind == DoubleStep || kind == Castling;
}

bool IsTacticalKind(int kind) {
  return kind == CaptureMove || kind == PromotionMove || kind == CapturePromotion;
}

// The move, not yet made, brings a pawn one step before promotion (rank index 6 for White, 1
// for Black): a pawn that moves without promoting stays a pawn on its target square.
bool PawnNearPromotion(const MoveRec& move) {
  const int rank = RankOf(move.To);
  const bool pawn = Worker.Position.At(move.From).PieceType == Pawn && move.Kind != PromotionMove &&
                    move.Kind != CapturePromotion;
#ifdef ENGINE_CHECKS
  MakeMove(move);
  const bool pawnAfter = HasType(Pawn, move.To);
  UnmakeMove();
  if (pawn != pawnAfter) __builtin_trap();
#endif
  return pawn && (rank == 1 || rank == 6);
}

bool SideToMoveAttacksEnemyKing() {
  const int enemyKing = Worker.Position.SideToMove == White ? BlackKingSquare() : WhiteKingSquare();
  return IsSquareAttackedFromSets(Worker.Position.SideToMove, enemyKing, true);
}

bool EitherKingAttacked() {
  return IsSquareAttackedFromSets(Black, WhiteKingSquare(), true) ||
         IsSquareAttackedFromSets(White, BlackKingSquare(), true);
}

// The tree dump's moves of the node being left: from the last game move down to the one on the
// board now, into Worker.DumpLine, filled while the move is on the board and reported right
// after.
void KeepTreeDumpMoves(int lastGamePly) {
  Worker.DumpLine.Clear();
  for (int p = lastGamePly; p <= Worker.Ply; ++p) Worker.DumpLine.Append(Worker.MoveHistory[p]);
}

void ReportTreeNode(int depth, int32_t score) {
  TSearchReport r;
  r.Kind = SearchEvent::TreeNode;
  r.Depth = depth;
  r.Score = score;
  r.Nodes = Worker.Stat.Nodes;
  r.Line = &Worker.DumpLine;
  Output().SearchReport(r);
}

// What the transposition table says about a node: whether it holds the node's key, and the
// score to return when its entry ends the node. The window may narrow on the way.
struct HashAnswer {
  bool KeyInTable = false;
  bool Cut = false;
  int32_t Score = 0;
};

HashAnswer ProbeHash(int32_t index, int32_t key, int depth, int32_t& alpha, int32_t& beta,
                     bool markLine) {
  HashAnswer answer;
  const THashEntry e = ReadHashEntry(index);
  answer.KeyInTable = e.Key == uint32_t(key);
  if (!answer.KeyInTable || e.Depth < depth) return answer;
  ++Worker.Stat.HashHits;
  const int32_t score = ScoreFromTable(e.Score, depth);
  if (e.Bound == BoundExact) {
    ++Worker.Stat.HashCutoffs;
    if (markLine) LineText(depth).Set("[hash] ");
    answer.Cut = true;
    answer.Score = std::min<int32_t>(score, beta);
    return answer;
  }
  if (e.Bound == BoundLower) alpha = std::max<int32_t>(alpha, score);
  if (e.Bound == BoundUpper) beta = std::min<int32_t>(beta, score);
  if (alpha >= beta) {
    ++Worker.Stat.HashCutoffs;
    if (markLine) LineText(depth).Set("[hash]");
    answer.Cut = true;
    answer.Score = score;
  }
  return answer;
}

// Passes the move and tells whether a shallower search still fails high.
template <bool Sablemir>
bool NullMoveFailsHigh(TWorker& w, int depth, int32_t beta, int horizon) {
  ++Worker.Stat.NullMoves;
  MakeNullMove();
  const int reduction = depth > NullDeepFrom ? NullDeepReduction : NullReduction;
  const int32_t v =
      -w.Node<false, Sablemir>(depth - reduction, -beta - 1, -beta + 1, horizon, true, true);
  UnmakeMove();
  if (v < beta) return false;
  ++Worker.Stat.NullCutoffs;
  return true;
}

// The frontier flags of a non-PV node: its quiet moves may be pruned (futility) or searched
// one ply less deep (razoring). The evaluation is taken only when a flag can be set.
struct Frontier {
  bool Futility = false;
  bool Razor = false;
};

template <bool Sablemir>
Frontier FrontierFlags(const TWorker& w, int depth, int horizon, int32_t alpha) {
  Frontier f;
  const int64_t a = alpha;
  const int height = depth - horizon;
  if (Sablemir) {
    const bool can1 = height == 1 && Search.Fut1On, can2 = height == 2 && Search.Fut2On;
    if (can1 || can2) {
      const int64_t e = EvaluateOf<true>(true);
      f.Futility = (can1 && a >= e + Search.Fut1) || (can2 && a >= e + Search.Fut2);
    }
    return f;
  }
  const bool mate = IsMateScore(alpha);
  const bool can1 = height == 1 && Search.Fut1On && !mate && w.IterDepth > Fut1AfterIteration;
  const bool can2 = height == 2 && Search.Fut2On && !mate && w.IterDepth > Fut2AfterIteration;
  const bool canRazor = height == 3 && Search.RazorOn && w.IterDepth > RazorAfterIteration && !mate;
  if (can1 || can2 || canRazor) {
    const int64_t e = EvaluateOf<false>(true);
    f.Futility = (can1 && a >= e + Search.Fut1) || (can2 && a >= e + Search.Fut2);
    f.Razor = canRazor && a >= e + Search.Razor;
  }
  return f;
}

// The move that a table entry's squares name, as the generator gives it (the queen for a
// promotion). Only a guess for loading slots early: the squares may not make a move here.
MoveRec TableMoveGuess(int from, int to) {
  MoveRec m{uint8_t(from), uint8_t(to), 0, QuietMove, 0};
  if (!OnBoard(from) || !OnBoard(to)) return m;
  const bool capture = Worker.Position.Board[to] != 0;
  const int type = Worker.Position.At(from).PieceType, step = to > from ? to - from : from - to;
  if (type == Pawn && (RankOf(to) == 0 || RankOf(to) == 7)) {
    m.Kind = capture ? CapturePromotion : PromotionMove;
    m.Promotion = Queen;
  } else if (type == Pawn && !capture && FileOf(to) != FileOf(from)) {
    m.Kind = EnPassant;
  } else if (type == Pawn && step == 32) {
    m.Kind = DoubleStep;
  } else if (type == King && step == 2) {
    m.Kind = Castling;
  } else if (capture) {
    m.Kind = CaptureMove;
  }
  return m;
}

// How the i-th move of a node is searched, decided before it is made: the child's horizon,
// which extensions lower and reductions raise, whether the line is now reduced, and whether the
// move is pruned without a search (then it is never made).
struct ChildPlan {
  int Horizon;
  bool Reduced;
  bool Pruned = false;
};

template <bool Pv, bool Sablemir>
ChildPlan PlanChild(TWorker& w, const MoveRec& move, int i, int depth, int horizon, bool reduced,
                    Frontier frontier) {
  ChildPlan plan{horizon, reduced};
  if (PawnNearPromotion(move)) {
    plan.Horizon = std::max(horizon - 2, std::min(horizon, MinHorizon));
    return plan;
  }
  if (horizon > -w.ExtLimit && GivesCheck(move)) {
    plan.Horizon = horizon - 1;
    ++Worker.Stat.CheckExtensions;
    return plan;
  }
  if (Pv) return plan;
  if (Sablemir) {
    plan.Pruned = frontier.Futility && !IsTacticalKind(move.Kind);
    return plan;
  }
  const bool quiet = IsQuietKind(move.Kind);
  if (frontier.Futility && i > FrontierSparedMoves && quiet) {
    ++Worker.Stat.FutilityCutoffs;
    plan.Pruned = true;
    return plan;
  }
  if (Search.Lmr && !plan.Reduced && w.IterDepth > LmrAfterIteration && horizon + 1 < depth &&
      i > LmrAfterMove) {
    plan.Horizon = horizon + 1;
    ++Worker.Stat.Lmrs;
    plan.Reduced = true;
  }
  if (frontier.Razor && i > FrontierSparedMoves && quiet && !plan.Reduced) {
    ++Worker.Stat.Razorings;
    plan.Horizon = plan.Horizon + 1;
  }
  return plan;
}

// Searches the move on the board as planned. A PV node first tries a null window around the
// best score so far and searches the full window only when the move beats it; `rejected` says
// that it did not.
template <bool Pv, bool Sablemir>
int32_t SearchChild(TWorker& w, const ChildPlan& plan, int i, int depth, int32_t alpha,
                    int32_t beta, int32_t best, bool& rejected) {
  rejected = false;
  if (!Pv)
    return -w.Node<false, Sablemir>(depth - 1, -beta, -alpha, plan.Horizon, false, plan.Reduced);
  if (Search.Pvs && i > 1 && depth <= Search.DisablePvsFrom) {
    const int32_t v =
        -w.Node<false, Sablemir>(depth - 1, -best - 1, -best, plan.Horizon, false, false);
    rejected = v <= best;
    if (rejected) return v;
  }
  return -w.Node<true, Sablemir>(depth - 1, -beta, -alpha, plan.Horizon, false, false);
}

}  // namespace

int32_t TWorker::SearchPV(int depth, int32_t alpha, int32_t beta, int horizon, bool nullMove) {
  return IsSablemir() ? Node<true, true>(depth, alpha, beta, horizon, nullMove, false)
                      : Node<true, false>(depth, alpha, beta, horizon, nullMove, false);
}

int32_t TWorker::SearchNonPV(int depth, int32_t alpha, int32_t beta, int horizon, bool nullMove,
                             bool reduced) {
  return IsSablemir() ? Node<false, true>(depth, alpha, beta, horizon, nullMove, reduced)
                      : Node<false, false>(depth, alpha, beta, horizon, nullMove, reduced);
}

template <bool Pv, bool Sablemir>
int32_t TWorker::Node(int depth, int32_t alpha, int32_t beta, int horizon, bool nullMove,
                      bool reduced) {
  // Horizon: quiescence, unless the side to move can take the enemy king.
  if (depth == horizon) {
    if (!SideToMoveAttacksEnemyKing()) {
      LineText(depth).Clear();
      return QuiesceOf<Sablemir>(alpha, beta, true);
    }
    --horizon;
  }
  ++Stat.Nodes;
  NoteNodePly(Ply);
  if (Pv && !Sablemir) ++Stat.PvNodes;
  // A node that builds a line starts it empty, so that an early return (a recognised draw, a
  // null-move cut-off, a time-out) leaves no line of another node for the parent to copy.
  if (Pv || Sablemir) LineText(depth).Clear();

  // Any earlier position of the game or the line counts as a draw.
  const int32_t key = Position.Key;
  if (IsRepetition(key)) {
    LineText(depth).Set("[rep] ");
    return 0;
  }
  KeyHistory[Ply] = key;

  const int32_t index = TableIndex(key);
  bool keyInTable = false;
  if (!Pv || Sablemir || Search.HashInPv) {
    const HashAnswer hash = ProbeHash(index, key, depth, alpha, beta, Pv || Sablemir);
    if (hash.Cut) return hash.Score;
    keyInTable = hash.KeyInTable;
  }

  // Internal iterative deepening: a shallower full search leaves a best move in the table.
  if (Pv && !keyInTable && Search.Pvs && Search.Iid && depth > Search.DisableIidFrom &&
      depth - IidReduction >= 0) {
    ++Stat.Iids;
    Node<true, Sablemir>(depth - IidReduction, alpha, beta, 0, false, false);
  }

  if (IsRecognisedDraw()) return 0;

  if (horizon + 2 < depth && !nullMove && (!Pv || Search.NullInPv) &&
      Position.Board[WhitePieceUnits] + Position.Board[BlackPieceUnits] > NullMinPieceUnits &&
      !EitherKingAttacked() && NullMoveFailsHigh<Sablemir>(*this, depth, beta, horizon)) {
    return beta;
  }

  const Frontier frontier = Pv ? Frontier{} : FrontierFlags<Sablemir>(*this, depth, horizon, alpha);

  // A quiet move that the frontier prunes is not loaded ahead: it most likely never reaches the
  // board.
  const auto likelySearched = [&frontier](const MoveRec& m) {
    return !(frontier.Futility && !IsTacticalKind(m.Kind));
  };
  // The table's move is most often searched first: its position's slots load while the moves
  // are generated and ordered. A child one ply above the horizon most often goes to quiescence,
  // which reads only the evaluation cache: then only that slot is loaded ahead (a move that
  // extends the line after all has its table slot loaded just before it is made).
  TLookAhead ahead;
  const bool childQuiesces = depth - 1 == horizon;
  if (const THashEntry e = ReadHashEntry(index); e.Key == uint32_t(key)) {
    const MoveRec guess = TableMoveGuess(e.FromSq, e.ToSq);
    if (likelySearched(guess)) ahead.Load(key, guess, childQuiesces);
  }

  const int32_t alpha0 = alpha;
  int32_t best = NoScore;
  int bestFrom = NoSquare, bestTo = NoSquare;

  GenerateMoves();
  if (KingCaptureFlag) return MateBase + depth;
  TMoveList list;
  CopyMoveList(list);
  TMovePicker picker(list, NodeRaisedMoves(*this, key, depth));

  if (list.Count == 0) {
    // No pseudo-legal move at all: mate or stalemate like any other.
    best = InCheck() ? -(MateBase + depth - 1) : 0;
  }

  int stalemate = -1;  // the node's own stalemate test, computed once when first needed
  const bool dump =
      Pv && !Sablemir && IterDepth == TreeDumpIteration && depth == 1 && Output().TreeDumpOn();
  for (int i = 1; i <= list.Count; ++i) {
    if (Helper) {
      if (HelperStopSeen()) return NoScore;
    } else if (horizon + TimeCheckHeight < depth && IterDepth > TimeCheckAfterIteration) {
      if (TimeUp()) return NoScore;
      Output().ProcessEvents();
    } else if (StopRaised()) {
      return NoScore;  // a host's stop reaches the nodes the time check leaves out, too
    }
    const MoveRec move = picker.Next();
    const bool keyAhead = ahead.Next(move);
    const ChildPlan plan =
        PlanChild<Pv, Sablemir>(*this, move, i, depth, horizon, reduced, frontier);
    int32_t v;
    bool illegal = false;
    if (plan.Pruned) {
      LineText(depth - 1).Clear();  // the move was not searched: nothing follows it
      v = alpha;
      // An illegal one keeps its score but stays out of the line.
      if (v > best) illegal = !IsLegalMove(move, PositionLegality());
    } else {
      // A child at its horizon goes to quiescence, which reads only the evaluation cache. A move
      // loaded ahead needs only what that load left out.
      const bool quiesces = depth - 1 == plan.Horizon;
      if (!keyAhead)
        PrefetchSlotsFor(KeyAfterMove(key, move), quiesces);
      else if (!quiesces && childQuiesces)
        PrefetchTableSlot(ahead.Key);
      // The slots of the next move's position load while this move is searched.
      if (const MoveRec* next = picker.Peek(); next != nullptr && likelySearched(*next))
        ahead.Load(key, *next, childQuiesces);
      MakeMove(move);
      PrefetchPawnSlot(Position.PawnKey);
      bool rejected;
      v = SearchChild<Pv, Sablemir>(*this, plan, i, depth, alpha, beta, best, rejected);
      if (dump && !rejected) KeepTreeDumpMoves(Game.LastPly);
      // The child could take the king: the move is illegal. Its score stands (a node whose
      // moves are all illegal is mated or stalemated), but it never goes into a line. A child
      // normally finds that itself, but its table probe comes first, and a 32-bit key can match
      // another position's entry; so a move that would become the best is tested here.
      illegal = v == -(MateBase + depth - 1) || (v > best && SideToMoveAttacksEnemyKing());
      UnmakeMove();
      if (rejected) continue;
      if (illegal) v = -(MateBase + depth - 1);
    }
    if (v < StalemateTest) {
      if (stalemate < 0) stalemate = IsStalemate() ? 1 : 0;
      if (stalemate) v = 0;
    }
    if (v > best) {
      best = v;
      bestFrom = move.From;
      bestTo = move.To;
      if (Pv || Sablemir) {
        if (illegal)
          LineText(depth).Clear();
        else
          LineText(depth).SetMoveThen(move, LineText(depth - 1));
      }
      if (dump) ReportTreeNode(depth, v);
    }
    if (best >= beta) {
      AfterCutoffOf<Sablemir>(depth, move);
      break;
    }
    if (best > alpha) alpha = best;
  }

  if (!Pv && !Sablemir) LineText(depth).Clear();
  StoreHash(index, key, bestFrom, bestTo, depth, best, alpha0, beta);
  return best;
}

template int32_t TWorker::Node<true, true>(int, int32_t, int32_t, int, bool, bool);
template int32_t TWorker::Node<false, true>(int, int32_t, int32_t, int, bool, bool);
template int32_t TWorker::Node<true, false>(int, int32_t, int32_t, int, bool, bool);
template int32_t TWorker::Node<false, false>(int, int32_t, int32_t, int, bool, bool);
