#include "engine/game/strength.h"

#include <algorithm>
#include <cmath>

#include "engine/book/bookrandom.h"
#include "engine/core/search/search.h"
#include "engine/core/worker.h"
#include "engine/game/analysis.h"
#include "engine/game/record.h"

int32_t StrengthElo = 0;

int32_t PlayingElo() {
  return StrengthElo;
}
void SetPlayingElo(int32_t elo) {
  StrengthElo = elo > 0 ? elo : 0;
}

namespace {

// Fewer nodes make the search shallower; more lines with a wider margin let weaker moves in.
// The ratings are those measured against stockfish's own limited strength (README).
constexpr TStrengthRow Levels[StrengthLevelCount] = {
    {800, 150, 6, 300},   {900, 400, 5, 200},   {1050, 1200, 4, 120},  {1300, 4000, 4, 80},
    {1550, 12000, 3, 50}, {1750, 40000, 3, 30}, {1900, 150000, 2, 15}, {2000, 1000000, 2, 6},
};

// A line's chance grows with its nearness to the best: weight (margin - loss + 1)^2.
int64_t Weight(int32_t loss, int32_t margin) {
  const int64_t w = int64_t(margin) - loss + 1;
  return w * w;
}

}  // namespace

const TStrengthRow& StrengthLevel(int level) {
  return Levels[std::clamp(level, 1, StrengthLevelCount) - 1];
}

int32_t WeakestElo() {
  return Levels[0].Elo;
}
int32_t StrongestElo() {
  return Levels[StrengthLevelCount - 1].Elo;
}

TStrengthRow StrengthAt(int32_t elo) {
  if (elo <= Levels[0].Elo) return Levels[0];
  for (int i = 1; i < StrengthLevelCount; ++i) {
    const TStrengthRow& lo = Levels[i - 1];
    const TStrengthRow& hi = Levels[i];
    if (elo > hi.Elo) continue;
    const double t = double(elo - lo.Elo) / double(hi.Elo - lo.Elo);
    TStrengthRow row;
    row.Elo = elo;
    row.Nodes = int64_t(std::llround(double(lo.Nodes) * std::pow(double(hi.Nodes) / lo.Nodes, t)));
    row.Lines = int32_t(std::lround(lo.Lines + t * (hi.Lines - lo.Lines)));
    row.MarginCp = int32_t(std::lround(lo.MarginCp + t * (hi.MarginCp - lo.MarginCp)));
    return row;
  }
  return Levels[StrengthLevelCount - 1];
}

int32_t ThinkAtStrength(const SearchLimits& limits) {
  if (StrengthElo <= 0) return ThinkOnGame(limits);
  const TStrengthRow row = StrengthAt(StrengthElo);
  SearchLimits held = limits;
  held.Nodes = held.Nodes > 0 ? std::min(held.Nodes, row.Nodes) : row.Nodes;
  const int32_t hostLines = Worker.Root.Lines;
  const int lines = std::clamp<int>(std::max(row.Lines, hostLines), 1, TSearchWatch::MaxRanks);
  Worker.Root.Lines = lines;
  int32_t result;
  TSearchWatch::TRankLine found[TSearchWatch::MaxRanks + 1];
  {
    // The host sees the lines it asked for; the others only serve the draw.
    TSearchWatch watch(false, hostLines == 1);
    result = ThinkOnGame(held);
    std::copy(std::begin(watch.Lines), std::end(watch.Lines), found);
  }
  Worker.Root.Lines = hostLines;
  // The candidates: the best move, and each other line's move of the deepest iterations that
  // is close enough to it.
  const MoveRec best = Worker.BestMove;
  const TSearchWatch::TRankLine& first = found[1];
  if (!first.Seen) return result;
  MoveRec moves[TSearchWatch::MaxRanks];
  int64_t weights[TSearchWatch::MaxRanks];
  int count = 0;
  int64_t total = 0;
  moves[count] = best;
  weights[count] = Weight(0, row.MarginCp);
  total += weights[count++];
  for (int rank = 2; rank <= lines; ++rank) {
    const TSearchWatch::TRankLine& l = found[rank];
    if (!l.Seen || l.Depth < first.Depth - 1) continue;
    // A line of the iteration before may score above the best of the last one.
    const int32_t loss = std::max<int32_t>(0, first.Score - l.Score);
    if (loss > row.MarginCp) continue;
    bool known = false;
    for (int i = 0; i < count; ++i)
      known = known || (moves[i].From == l.Move.From && moves[i].To == l.Move.To &&
                        moves[i].Promotion == l.Move.Promotion);
    if (known) continue;
    moves[count] = l.Move;
    weights[count] = Weight(loss, row.MarginCp);
    total += weights[count++];
  }
  int64_t pick = int64_t(BookRandomBelow(uint32_t(std::min<int64_t>(total, UINT32_MAX))));
  for (int i = 0; i < count; ++i) {
    if (pick < weights[i]) {
      Worker.BestMove = moves[i];
      break;
    }
    pick -= weights[i];
  }
  return result;
}
