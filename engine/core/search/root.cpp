// The root: iterative deepening with an aspiration window, the root move loop, the
// single-legal-move rule and the resign rule.
#include <algorithm>

#include "engine/core/board/history.h"
#include "engine/core/board/legality.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/output.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/ordering.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/search/timecontrol.h"
#include "engine/core/search/workers.h"
#include "engine/core/variant.h"
#include "engine/core/worker.h"

namespace {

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

bool SameMove(const TLineMove& a, const MoveRec& b) {
  return a.From == b.From && a.To == b.To && a.Promotion == b.Promotion;
}

void Report(TSearchReport report) {
  report.Nodes = AllThreadNodes();
  report.SelDepth = Worker.Stat.MaxPly - Worker.RootPly;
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

void Announce(int depth, int32_t score, int32_t multiPv) {
  const TLineText& line = LineText(depth);
  Worker.LastAnnouncedScore = score;
  Worker.LastAnnouncedLine = line;
  TSearchReport r;
  r.Kind = SearchEvent::NewLine;
  r.Depth = depth;
  r.Score = score;
  r.Line = &line;
  r.MultiPv = multiPv;
  r.TimeMs = Time.MsAtImprovement;
  ElapsedMs();
  r.NowMs = MsToLastReading();
  Report(r);
}

}  // namespace

bool TWorker::RootMoveWanted(const MoveRec& move) const {
  for (int i = 0; i < RankedCount; ++i)
    if (SameMove(Ranked[i], move)) return false;
  if (Root.OnlyCount == 0) return true;
  for (int i = 0; i < Root.OnlyCount; ++i)
    if (SameMove(Root.Only[i], move)) return true;
  return false;
}

int32_t TWorker::SearchRoot(int32_t d, int32_t alpha, int32_t beta) {
  return IsSablemir() ? SearchRootOf<true>(d, alpha, beta) : SearchRootOf<false>(d, alpha, beta);
}

template <bool Sablemir>
int32_t TWorker::SearchRootOf(int32_t d, int32_t alpha, int32_t beta) {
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
  TMovePicker picker(list);
  if (list.Count == 0) return NoScore;
  // A root move that leaves the own king capturable is never searched: it would score as the
  // side to move being mated, and could become the move and the line shown.
  const TLegality legality = PositionLegality();
  int searched = 0;  // legal moves taken up so far; the first of them gets no scout
  // The moves the host left out are skipped too, and the others numbered among themselves.
  const bool chosen = Root.OnlyCount > 0 || RankedCount > 0;
  int wanted = list.Count;
  if (chosen) {
    wanted = 0;
    for (int i = 1; i <= list.Count; ++i) wanted += RootMoveWanted(list.Moves[i]);
  }

  for (int i = 1; i <= list.Count; ++i) {
    if (Helper ? HelperStopSeen() : TimeUp()) {
      SearchAborted = true;
      return NoScore;
    }
    const MoveRec move = picker.Next();
    if (!IsLegalMove(move, legality)) continue;
    if (chosen && !RootMoveWanted(move)) continue;
    ++searched;
    if (!Helper) {
      TSearchReport r;
      r.Kind = SearchEvent::RootMove;
      r.Depth = d;
      r.Move = move;
      r.MoveNumber = chosen ? searched : i;
      r.MoveCount = wanted;
      // Sablemir's time checks keep their own readings.
      if (Sablemir) {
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
      if (Search.Pvs && searched > 1) {
        v = -Node<false, Sablemir>(d - 1, -best - 1, -best, horizon, false, false);
        if (v <= best) {
          UnmakeMove();
          continue;
        }
        if (!Helper) ReportMove(SearchEvent::Candidate, d, move);
      }
      v = -Node<true, Sablemir>(d - 1, -beta, -alpha, horizon, false, false);
      if (!Sablemir && !Helper && searched == 1 && v <= alpha && !TimeUp()) {
        FailedLow = true;
        ReportMove(SearchEvent::FirstMoveFailedLow, d, move, v);
      }
    }
    UnmakeMove();

    if (v > best && !(Helper ? HelperStopSeen() : TimeUp())) {
      best = v;
      BestMove = move;
      LineText(d).SetMoveThen(move, LineText(d - 1));
      if (!Helper) {
        Time.MsAtImprovement = ElapsedMs();
        if (best > NoScore && best > alpha) Announce(d, best, LineNumber);
      }
    }
    if (best >= beta) {
      History.Add(d, move.From, move.To);
      return beta;
    }
    if (best > alpha) alpha = best;
  }
  return best;
}

void TWorker::SearchFurtherLines(int d) {
  // The first line stays the search's result: its move, score and line.
  const MoveRec bestMove = BestMove;
  const int32_t announcedScore = LastAnnouncedScore;
  const TLineText announcedLine = LastAnnouncedLine;
  const int64_t improvement = Time.MsAtImprovement;
  RankedCount = 0;
  Ranked[RankedCount++] = TLineMove{BestMove.From, BestMove.To, BestMove.Promotion, BestMove.Kind};
  for (LineNumber = 2; LineNumber <= Root.Lines && !TimeUp(); ++LineNumber) {
    const int32_t v = SearchRoot(d, -RootWindow, RootWindow);
    if (v == NoScore || SearchAborted) break;
    Ranked[RankedCount++] =
        TLineMove{BestMove.From, BestMove.To, BestMove.Promotion, BestMove.Kind};
  }
  RankedCount = 0;
  LineNumber = 1;
  BestMove = bestMove;
  LastAnnouncedScore = announcedScore;
  LastAnnouncedLine = announcedLine;
  Time.MsAtImprovement = improvement;
}

int32_t TWorker::Think(const SearchLimits& limits, const TGameStart& game) {
  Limits = limits;
  Game = game;
  Resign = ResignVerdict::Untested;
  RootPly = Ply;
  RankedCount = 0;
  LineNumber = 1;
  int32_t result = 0, depth1Score = 0;
  FailedLow = false;
  CompletedDepth = 0;
  const bool severalMoves = CountLegalMoves() >= 2;

  Stat.Reset();
  Report(TSearchReport{.Kind = SearchEvent::Started});
  int32_t alpha = -RootWindow, beta = RootWindow;
  SearchAborted = false;
  StartSearchClock(Limits);
  StartHelpers(*this);

  // Deeper iterations would index past the killer and line tables.
  const int32_t maxDepth = std::min<int32_t>(Limits.MaxDepth, MaxKillerDepth);
  bool endedByTime = false;  // with the last line reported
  for (int d = 1; d <= maxDepth; ++d) {
    if (IterationGateCloses(d)) break;
    IterDepth = d;
    ExtLimit = d / 2;
    int32_t v = SearchRoot(d, alpha, beta);
    if (Usable(v)) result = v;
    if (HelperFinished.load(std::memory_order_relaxed)) break;
    if (v >= beta || v <= alpha) {
      if (v <= alpha && !TimeUp()) {
        FailedLow = true;
        ReportMove(SearchEvent::FailLow, d, MoveRec{});
      }
      v = SearchRoot(d, -RootWindow, RootWindow);
      FailedLow = false;
      if (Usable(v)) result = v;
      if (HelperFinished.load(std::memory_order_relaxed)) break;
    }
    if (!SearchAborted) CompletedDepth = d;
    alpha = v - Search.AspirationWindow;
    beta = v + Search.AspirationWindow;
    if (d == 1) depth1Score = v;
    if (Root.Lines > 1 && !TimeUp()) SearchFurtherLines(d);
    Time.MsAtImprovement = Time.MsOfLastSearch = ElapsedMs();
    if (TimeUp()) {
      endedByTime = true;
      TakeDeeperHelperResult(result);
      TSearchReport r;
      r.Kind = SearchEvent::FinalLine;
      r.Depth = d;
      r.Score = LastAnnouncedScore;
      r.Line = &LastAnnouncedLine;
      r.TimeMs = r.NowMs = Time.MsOfLastSearch;
      Report(r);
      // The resign rule: only a search that ends by time can give up the game.
      Resign = LastAnnouncedScore < Search.ResignValue && depth1Score < Search.ResignBoardVal
                   ? ResignVerdict::GivesUp
                   : ResignVerdict::Holds;
      break;
    }
    if (!severalMoves && d > 2 && Limits.OnlyMoveShortcut) break;
  }
  if (!endedByTime) TakeDeeperHelperResult(result);
  StopHelpers();
  return result;
}

void TWorker::TakeDeeperHelperResult(int32_t& result) {
  if (Root.Lines > 1) return;
  const THelperResult h = DeepestHelperResult();
  if (h.Depth <= CompletedDepth) return;
  BestMove = h.Move;
  LineText(h.Depth) = h.Line;
  Time.MsAtImprovement = ElapsedMs();
  Announce(h.Depth, h.Score, 1);
  CompletedDepth = h.Depth;
  if (Usable(h.Score)) result = h.Score;
}

bool TWorker::HelperStopSeen() {
  HelperNodesOut->store(Stat.Nodes, std::memory_order_relaxed);
  if (!HelperStop.load(std::memory_order_relaxed)) return false;
  SearchAborted = true;
  return true;
}

void TWorker::HelperThink(int index, std::atomic<int64_t>& nodes) {
  Helper = true;
  HelperNodesOut = &nodes;
  // Several lines are the main thread's alone, to the last depth: a helper's result then never
  // ends the search.
  const bool mainLinesOnly = Root.Lines > 1;
  Root.Lines = 1;
  RootPly = Ply;
  RankedCount = 0;
  LineNumber = 1;
  FailedLow = false;
  Stat.Reset();
  SearchAborted = false;
  int32_t alpha = -RootWindow, beta = RootWindow;
  const int32_t maxDepth = std::min<int32_t>(Limits.MaxDepth, MaxKillerDepth);
  for (int d = 1; d <= maxDepth; ++d) {
    if (HelperSkipsDepth(index, d, maxDepth)) continue;
    IterDepth = d;
    ExtLimit = d / 2;
    int32_t v = SearchRoot(d, alpha, beta);
    if (SearchAborted) break;
    if (v >= beta || v <= alpha) v = SearchRoot(d, -RootWindow, RootWindow);
    if (SearchAborted) break;
    PublishHelperResult(d, v, BestMove, LineText(d), d == maxDepth && !mainLinesOnly);
    alpha = v - Search.AspirationWindow;
    beta = v + Search.AspirationWindow;
  }
  nodes.store(Stat.Nodes, std::memory_order_relaxed);
}
