#include "engine/game/analysis.h"

#include "engine/book/bookchoice.h"
#include "engine/core/board/legality.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/core/eval/styles.h"
#include "engine/core/search/search.h"
#include "engine/core/search/timecontrol.h"
#include "engine/core/worker.h"
#include "engine/game/interpreter_state.h"
#include "engine/game/record.h"

namespace {

// True while a search of this file runs.
bool searching = false;

// The legal moves of the position shown (the move list is overwritten).
template <typename Visit>
void ForEachLegalMove(Visit visit) {
  GenerateMoves();
  const TMoveList list = Worker.MoveList;
  const TLegality facts = PositionLegality();
  for (int i = 1; i <= list.Count; ++i)
    if (IsLegalMove(list.Moves[i], facts)) visit(list.Moves[i]);
}

// Limits of a search that only a stop or the deepest iteration ends.
SearchLimits EndlessLimits() {
  SearchLimits limits;
  limits.MaxDepth = MaxSearchDepth;
  limits.Mode = TimeMode::FixedDepth;
  limits.MoveBudgetMs = TwelveHoursMs;
  return limits;
}

// Runs one search of the position shown that plays nothing.
void RunSearch(const SearchLimits& limits) {
  searching = true;
  AssignStyleWeights();  // the side to move's style, as for its own move
  ThinkOnGame(limits);
  searching = false;
}

}  // namespace

uint64_t LegalTargets(int file, int rank) {
  if (file < 0 || file > 7 || rank < 0 || rank > 7) return 0;
  const int from = rank * 16 + file;
  uint64_t targets = 0;
  ForEachLegalMove([&](const MoveRec& m) {
    if (m.From == from) targets |= uint64_t(1) << (RankOf(m.To) * 8 + FileOf(m.To));
  });
  return targets;
}

void WithEngineStateKept(const std::function<void()>& work) {
  // The position may be one shown after a take-back: the moves above it stay replayable.
  const TRecordAboveGuard keepRecord;
  const TTimeState time = Time;
  const int32_t resignCount = ResignCount;
  const int32_t lastScore = Worker.LastAnnouncedScore;
  const MoveRec bestMove = Worker.BestMove;
  StopRequested = false;
  work();
  StopRequested = false;
  Time = time;
  ResignCount = resignCount;
  Worker.LastAnnouncedScore = lastScore;
  Worker.BestMove = bestMove;
}

THint FindHint() {
  THint hint;
  if (!HasLegalMove()) return hint;
  MoveRec move{};
  WithEngineStateKept([&] {
    const TSearchWatch watch(true, true);
    if (!BookProbe()) {
      SearchLimits limits = GameLimits;
      UpdateMoveBudget(limits);
      RunSearch(limits);
    }
    move = Worker.BestMove;
  });
  // Only a legal move of this position is offered (a stale one is none).
  bool legal = false;
  ForEachLegalMove([&](const MoveRec& m) {
    if (m.From == move.From && m.To == move.To && m.Kind == move.Kind) legal = true;
  });
  if (!legal) return hint;
  if ((move.Kind == PromotionMove || move.Kind == CapturePromotion) &&
      (move.Promotion < Knight || move.Promotion > Queen))
    move.Promotion = Queen;
  hint.Found = true;
  hint.San = MoveToSan(move);
  hint.Coord = MoveToCoord(move);
  if (move.Kind == PromotionMove || move.Kind == CapturePromotion)
    hint.Coord += "nbrq"[move.Promotion - Knight];
  hint.FromFile = FileOf(move.From);
  hint.FromRank = RankOf(move.From);
  hint.ToFile = FileOf(move.To);
  hint.ToRank = RankOf(move.To);
  return hint;
}

bool SearchInProgress() {
  return searching || EngineThinking;
}

void AnalyseShownPosition() {
  if (!HasLegalMove()) return;
  WithEngineStateKept([] {
    const TSearchWatch watch(true, false);
    RunSearch(EndlessLimits());
  });
}

TPositionScore ScoreShownPosition(int64_t ms) {
  TPositionScore score;
  const int white = Worker.Position.SideToMove == White ? 1 : -1;
  if (!HasLegalMove()) {
    // Mate: the side to move is mated now; stalemate is a draw.
    if (InCheck()) score.Centipawns = -white * MateBase;
    return score;
  }
  WithEngineStateKept([&] {
    TSearchWatch watch(true, true);
    SearchLimits limits = EndlessLimits();
    limits.MoveBudgetMs = ms;
    limits.HardLimitMs = ms > 0 ? ms : 1;
    RunSearch(limits);
    const TSearchWatch::TRankLine& line = watch.Lines[1];
    score.Centipawns = white * line.Score;
    score.MateIn = white * MateMoves(line.Depth, line.Score);
  });
  return score;
}

int MateMoves(int depth, int32_t score) {
  // A king capture found p plies below the root of a depth-d iteration scores
  // MateBase + d - p for the capturing side.
  if (score > MateThreshold) {
    const int64_t plies = int64_t(MateBase) + depth - score;
    return int(plies > 1 ? (plies + 1) / 2 : 1);
  }
  if (score < -MateThreshold) {
    const int64_t plies = int64_t(MateBase) + depth + score;
    return -int(plies > 2 ? plies / 2 : 1);
  }
  return 0;
}

TSearchWatch::TSearchWatch(bool holdResignation, bool firstLineOnly)
    : next_(Output()), holdResignation_(holdResignation), firstLineOnly_(firstLineOnly) {
  SetOutput(this);
}

TSearchWatch::~TSearchWatch() {
  SetOutput(&next_);
}

void TSearchWatch::SearchReport(const TSearchReport& report) {
  const bool line = report.Kind == SearchEvent::NewLine || report.Kind == SearchEvent::FinalLine;
  if (line && report.MultiPv >= 1 && report.MultiPv <= MaxRanks && report.Line &&
      report.Line->Count > 0) {
    TRankLine& r = Lines[report.MultiPv];
    r.Seen = true;
    r.Depth = report.Depth;
    r.Score = report.Score;
    r.Move = report.Line->Moves[0].Move();
  }
  if (firstLineOnly_ && line && report.MultiPv > 1) return;
  // The candidates of the lines after the first carry no rank: with several lines searched
  // for the host's one, none is passed on.
  if (firstLineOnly_ && report.Kind == SearchEvent::Candidate && Worker.Root.Lines > 1) return;
  next_.SearchReport(report);
}

void TSearchWatch::Resign() {
  if (!holdResignation_) next_.Resign();
}
