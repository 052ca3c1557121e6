// The root: iterative deepening with an aspiration window, the root move loop, the
// single-legal-move rule and the resign rule.
#include <algorithm>

#include "engine/board/legality.h"
#include "engine/board/makemove.h"
#include "engine/board/movegen.h"
#include "engine/board/zobrist.h"
#include "engine/output.h"
#include "engine/search/bestmove.h"
#include "engine/search/hashtable.h"
#include "engine/search/history.h"
#include "engine/search/ordering.h"
#include "engine/search/search.h"
#include "engine/search/stats.h"
#include "engine/search/timecontrol.h"
#include "engine/variant.h"

namespace {

// The last announced line (Sablemir repeats it when a search ends by time).
TLineText lastAnnouncedLine;

// Sablemir takes only scores strictly inside +-1000 as the result; Arvendel everything but the
// time-out and no-move values.
bool Usable(int32_t v) {
  if (IsSablemir()) return v > -1000 && v < 1000;
  return v >= -29998 && v <= 29998;
}

// Milliseconds from the search start to the last clock reading.
int64_t MsToLastReading() {
  return Time.LastReading - Time.SearchStart;
}

void Report(TSearchReport report) {
  report.Nodes = Stat.Nodes;
  Output().SearchReport(report);
}

// A root event about one root move.
void ReportMove(SearchEvent kind, int depth, const MoveRec& move, int32_t score = 0) {
  TSearchReport r;
  r.Kind = kind;
  r.Depth = depth;
  r.Move = move;
  r.Score = score;
  Report(r);
}

void Announce(int depth, int32_t score) {
  const TLineText& line = LineText(depth);
  LastAnnouncedScore = score;
  lastAnnouncedLine = line;
  TSearchReport r;
  r.Kind = SearchEvent::NewLine;
  r.Depth = depth;
  r.Score = score;
  r.Line = &line;
  r.TimeMs = Time.MsAtImprovement;
  ElapsedMs();
  r.NowMs = MsToLastReading();
  Report(r);
}

}  // namespace

int32_t TSearch::SearchRoot(int32_t d, int32_t alpha, int32_t beta) {
  const bool sablemir = IsSablemir();
  ++Stat.Nodes;
  int32_t best = NoScore;
#ifdef ENGINE_CHECKS
  if (!KeysAreCurrent()) __builtin_trap();  // a position set up without ComputeKeys
#endif
  const int32_t key = Position.Key;
  KeyHistory[Ply] = key;
  GenerateMoves();
  TMoveList list;
  CopyMoveList(list);
  OrderRoot(list, key);
  if (list.Count == 0) return NoScore;
  // A root move that leaves the own king capturable is never searched: it would score as the
  // side to move being mated, and could become the move and the line shown.
  const TLegality legality = PositionLegality();
  int searched = 0;  // legal moves taken up so far; the first of them gets no scout

  for (int i = 1; i <= list.Count; ++i) {
    if (TimeUp()) {
      SearchAborted = true;
      return NoScore;
    }
    const MoveRec move = PickNext(list);
    if (!IsLegalMove(move, legality)) continue;
    ++searched;
    {
      TSearchReport r;
      r.Kind = SearchEvent::RootMove;
      r.Depth = d;
      r.Move = move;
      r.MoveNumber = i;
      r.MoveCount = list.Count;
      // Sablemir's time checks keep their own readings.
      if (sablemir) {
        r.NowMs = ClockNow() - Time.SearchStart;
      } else {
        ElapsedMs();
        r.NowMs = MsToLastReading();
      }
      Report(r);
    }
    MakeMove(move);
    const int horizon = InCheck() ? -1 : 0;
    int32_t v;
    if (IsRepetition(Position.Key)) {
      LineText(d - 1).Set("[rep] ");
      v = 0;
    } else {
      if (Pvs && searched > 1) {
        v = -SearchNonPV(d - 1, -best - 1, -best, horizon, false, false);
        if (v <= best) {
          UnmakeMove();
          continue;
        }
        ReportMove(SearchEvent::Candidate, d, move);
      }
      v = -SearchPV(d - 1, -beta, -alpha, horizon, false);
      if (!sablemir && searched == 1 && v <= alpha && !TimeUp()) {
        FailedLow = true;
        ReportMove(SearchEvent::FirstMoveFailedLow, d, move, v);
      }
    }
    UnmakeMove();

    if (v > best && !TimeUp()) {
      best = v;
      BestMove = move;
      LineText(d).SetMoveThen(move, LineText(d - 1));
      Time.MsAtImprovement = ElapsedMs();
      if (best > NoScore && best > alpha) Announce(d, best);
    }
    if (best >= beta) {
      History.Add(d, move.From, move.To);
      return beta;
    }
    if (best > alpha) alpha = best;
  }
  return best;
}

int32_t TSearch::Think(const SearchLimits& limits) {
  Limits = limits;
  int32_t result = 0, depth1Score = 0;
  FailedLow = false;
  const bool severalMoves = CountLegalMoves() >= 2;

  Stat.Reset();
  Report(TSearchReport{.Kind = SearchEvent::Started});
  int32_t alpha = -RootWindow, beta = RootWindow;
  SearchAborted = false;
  StartSearchClock(Limits);

  // Deeper iterations would index past the killer and line tables.
  const int32_t maxDepth = std::min<int32_t>(Limits.MaxDepth, MaxKillerDepth);
  for (int d = 1; d <= maxDepth; ++d) {
    if (IterationGateCloses(d)) break;
    IterDepth = d;
    ExtLimit = d / 2;
    int32_t v = SearchRoot(d, alpha, beta);
    if (Usable(v)) result = v;
    if (v >= beta || v <= alpha) {
      if (v <= alpha && !TimeUp()) {
        FailedLow = true;
        ReportMove(SearchEvent::FailLow, d, MoveRec{});
      }
      v = SearchRoot(d, -RootWindow, RootWindow);
      FailedLow = false;
      if (Usable(v)) result = v;
    }
    alpha = v - AspirationWindow;
    beta = v + AspirationWindow;
    if (d == 1) depth1Score = v;
    Time.MsAtImprovement = Time.MsOfLastSearch = ElapsedMs();
    if (TimeUp()) {
      TSearchReport r;
      r.Kind = SearchEvent::FinalLine;
      r.Depth = d;
      r.Score = LastAnnouncedScore;
      r.Line = &lastAnnouncedLine;
      r.TimeMs = r.NowMs = Time.MsOfLastSearch;
      Report(r);
      // The resign rule: only a search that ends by time can give up the game.
      if (LastAnnouncedScore < ResignValue && depth1Score < ResignBoardVal) {
        ++ResignCount;
        // Once: the searches after the resignation, if the game goes on, say nothing more.
        if (ResignCount == ResignDuration) Output().Resign();
      } else {
        ResignCount = 0;
      }
      break;
    }
    if (!severalMoves && d > 2) break;
  }
  return result;
}
