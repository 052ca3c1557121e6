/*
 * Replays fixed games and searches the positions they end in, so that node counts can be compared
 * between runs. BenchSearch splits a move string, plays it from the start position and passes on
 * to SearchFromClearedTables, which wipes what earlier searches left behind and then calls
 * ThinkOnGame. Position, counters and best move live in the shared Worker, so each bench search
 * replaces the position before it, and results are read from there afterwards.
 */
#include "engine/game/bench_positions.h"

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/board/history.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/search/timecontrol.h"
#include "engine/core/worker.h"
#include "engine/game/record.h"
#include "engine/game/setup.h"

namespace {

// Many entries are longer cuts of the same game: the first stops after 10 plies, the second
// carries that game on to ply 30. Adjacent literals are joined by the compiler, so the space that
// ends each fragment matters: without it "e8g8" and "f1d1" would fuse into one word. Castling is
// written as the king's move, such as e1g1. Editing an entry makes its earlier node counts
// incomparable.
const char* const positions[] = {
    "e2e4 e7e5 g1f3 b8c6 f1b5 g8f6 e1g1 f8d6 d2d4 c6d4",
    "e2e4 e7e5 g1f3 b8c6 f1b5 g8f6 e1g1 f8d6 d2d4 c6d4 f3d4 e5d4 d1d4 d8e7 b1c3 e8g8 "
    "f1d1 f6g4 g2g3 d6c5 c3d5 e7d6 e4e5 g4e5 d4c3 a7a6 c1g5 d6e6 c3c5 a6b5",
    "e2e4 e7e5 g1f3 b8c6 f1b5 g8f6 e1g1 f8d6 d2d4 c6d4 f3d4 e5d4 d1d4 d8e7 b1c3 e8g8 "
    "f1d1 f6g4 g2g3 d6c5 c3d5 e7d6 e4e5 g4e5 d4c3 a7a6 c1g5 d6e6 c3c5 a6b5 c5e3 c7c6 "
    "d5c7 e6f5 g5e7 e5f3 g1g2 d7d5 e3f3 f5h3 g2g1 c8g4 f3g2 h3g2 g1g2 g4d1 c7a8 f8a8 "
    "a1d1 a8a2 e7a3 b5b4 d1e1 f7f6 a3b4 a2b2 c2c3 d5d4 e1d1 c6c5",
    "e2e4 e7e5 g1f3 b8c6 f1b5 g8f6 e1g1 f8d6 d2d4 c6d4 f3d4 e5d4 d1d4 d8e7 b1c3 e8g8 "
    "f1d1 f6g4 g2g3 d6c5 c3d5 e7d6 e4e5 g4e5 d4c3 a7a6 c1g5 d6e6 c3c5 a6b5 c5e3 c7c6 "
    "d5c7 e6f5 g5e7 e5f3 g1g2 d7d5 e3f3 f5h3 g2g1 c8g4 f3g2 h3g2 g1g2 g4d1 c7a8 f8a8 "
    "a1d1 a8a2 e7a3 b5b4 d1e1 f7f6 a3b4 a2b2 c2c3 d5d4 e1d1 c6c5 b4c5 d4c3 d1c1 c3c2 "
    "g2f3 g8f7 f3e2 f7e6 e2d2 e6d5 c5f8 g7g6 d2c3 b2a2 c1c2 a2c2 c3c2 d5e4 c2c3 e4d5 "
    "f8g7 d5e6 c3d4 h7h5 g7f8 b7b5 d4c5 e6f7 f8h6 g6g5",
    "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 g1f3 f8b4 c4d5 f6d5 c1d2 e8g8 e2e4 d5f6",
    "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 g1f3 f8b4 c4d5 f6d5 c1d2 e8g8 e2e4 d5f6 f1d3 c7c5 "
    "a2a3 b4a5 b2b4 c5d4 b4a5 d4c3 d2c3 b8c6 e1g1 c6a5 c3b4 f8e8 f3e5 c8d7 e5f7 g8f7 "
    "e4e5 d7a4 d1a4 d8d3 e5f6 a5c4 f1d1 c4b2",
    "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 g1f3 f8b4 c4d5 f6d5 c1d2 e8g8 e2e4 d5f6 f1d3 c7c5 "
    "a2a3 b4a5 b2b4 c5d4 b4a5 d4c3 d2c3 b8c6 e1g1 c6a5 c3b4 f8e8 f3e5 c8d7 e5f7 g8f7 "
    "e4e5 d7a4 d1a4 d8d3 e5f6 a5c4 f1d1 c4b2 a4d7 d3d7 d1d7 f7f6 b4c3 e6e5 c3b2 e8d8 "
    "d7b7 a8b8 b7b8 d8b8 a1b1 b8b6 f2f4 f6e6 f4e5 b6b3 g1f2 a7a5 f2e2 a5a4 e2d2 g7g6 "
    "d2e2 h7h6 e2d2 g6g5 d2e2 h6h5 e2d2 g5g4 d2e2 h5h4 e2d2 h4h3",
    "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 g1f3 f8b4 c4d5 f6d5 c1d2 e8g8 e2e4 d5f6 f1d3 c7c5 "
    "a2a3 b4a5 b2b4 c5d4 b4a5 d4c3 d2c3 b8c6 e1g1 c6a5 c3b4 f8e8 f3e5 c8d7 e5f7 g8f7 "
    "e4e5 d7a4 d1a4 d8d3 e5f6 a5c4 f1d1 c4b2 a4d7 d3d7 d1d7 f7f6 b4c3 e6e5 c3b2 e8d8 "
    "d7b7 a8b8 b7b8 d8b8 a1b1 b8b6 f2f4 f6e6 f4e5 b6b3 g1f2 a7a5 f2e2 a5a4 e2d2 g7g6 "
    "d2e2 h7h6 e2d2 g6g5 d2e2 h6h5 e2d2 g5g4 d2e2 h5h4 e2d2 h4h3 g2g3 b3f3 b1e1 f3b3 "
    "d2c2 b3f3 e1d1 f3f2 d1d2 f2f3 b2c3 e6e7 d2e2 e7e6 c3b4 f3f5 b4d6 f5f3 e2d2 f3e3 "
    "c2d1 e3b3 d1e2 b3c3 d2b2 c3b3 b2c2 e6d5 e2e1 d5e6 c2f2 e6d5 e1d1 b3f3 f2f3 g4f3",
    "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6",
    "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6 f1c4 e7e5 d4f3 b7b5 c4d5 f6d5 "
    "d1d5 a8a7 c1e3 c8e6 d5d2 a7b7 e1g1 f8e7 c3d5 e8g8 a1d1 e6d5 d2d5 d8c7 e3g5 e7g5 "
    "f3g5 b7b6 d1d2 b8d7",
    "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6 f1c4 e7e5 d4f3 b7b5 c4d5 f6d5 "
    "d1d5 a8a7 c1e3 c8e6 d5d2 a7b7 e1g1 f8e7 c3d5 e8g8 a1d1 e6d5 d2d5 d8c7 e3g5 e7g5 "
    "f3g5 b7b6 d1d2 b8d7 f1d1 h7h6 g5f3 d7f6 d5d3 f8c8 d1e1 b6c6 c2c3 c7b7 e1d1 b5b4 "
    "c3b4 b7b4 d1e1 c6c1 d2e2 a6a5 a2a3 b4b6 d3d2 c1c5 d2d3 a5a4 e2d2 c5c1 d3d6 c1e1 "
    "f3e1 c8c1 d6d8 g8h7 g1f1 b6a6",
    "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6 f1c4 e7e5 d4f3 b7b5 c4d5 f6d5 "
    "d1d5 a8a7 c1e3 c8e6 d5d2 a7b7 e1g1 f8e7 c3d5 e8g8 a1d1 e6d5 d2d5 d8c7 e3g5 e7g5 "
    "f3g5 b7b6 d1d2 b8d7 f1d1 h7h6 g5f3 d7f6 d5d3 f8c8 d1e1 b6c6 c2c3 c7b7 e1d1 b5b4 "
    "c3b4 b7b4 d1e1 c6c1 d2e2 a6a5 a2a3 b4b6 d3d2 c1c5 d2d3 a5a4 e2d2 c5c1 d3d6 c1e1 "
    "f3e1 c8c1 d6d8 g8h7 g1f1 b6a6 d2e2 f6e4 d8d5 f7f5 d5e5 c1c5 e5d4 c5c1 d4e3 a6c4 "
    "f1g1 h7g8 f2f3 e4d6 e2d2 f5f4 e3e5 d6f7 e5e7 g8h7 d2d7 c4b3 e7e4 g7g6 e4e8 h7g7 "
    "e8e5 g7h7 e5e7 h7g7 g1h1 b3c4 h2h3 c4b3 e7e5 g7h7 e5e8 h7g7 h1h2 c1d1",
    "c2c4 e7e5 b1c3 g8f6 g2g3 f8d6 f1h3 e8g8 g1f3 b8c6 e1g1 d6b4 d2d4 d7d6 h3g2 c8f5 "
    "c1g5 b4c3 b2c3 f5e4",
    "c2c4 e7e5 b1c3 g8f6 g2g3 f8d6 f1h3 e8g8 g1f3 b8c6 e1g1 d6b4 d2d4 d7d6 h3g2 c8f5 "
    "c1g5 b4c3 b2c3 f5e4 d1b3 a8b8 a1d1 h7h6 g5c1 d8c8 c4c5 f6g4 c5d6 c7d6 c1a3 e5d4 "
    "a3d6 c6a5 b3a4 c8c3 d6f8 b8f8 d1c1 e4c6 a4d4 c3d4 f3d4 g4e5 d4c6 e5c6 f1d1 f8e8 "
    "g1f1 e8e7",
    "c2c4 e7e5 b1c3 g8f6 g2g3 f8d6 f1h3 e8g8 g1f3 b8c6 e1g1 d6b4 d2d4 d7d6 h3g2 c8f5 "
    "c1g5 b4c3 b2c3 f5e4 d1b3 a8b8 a1d1 h7h6 g5c1 d8c8 c4c5 f6g4 c5d6 c7d6 c1a3 e5d4 "
    "a3d6 c6a5 b3a4 c8c3 d6f8 b8f8 d1c1 e4c6 a4d4 c3d4 f3d4 g4e5 d4c6 e5c6 f1d1 f8e8 "
    "g1f1 e8e7 g2d5 c6b4 e2e3 b4d5 d1d5 a5c6 f1e2 g8f8 f2f3 f7f6 e3e4 f8f7 d5d6 f6f5 "
    "e2e3 g7g6 h2h3 f5e4 f3e4 c6e5 c1f1 f7g7 d6d5 e7e8 d5c5 e8e7 c5b5 e5c4 e3d4 c4d6 "
    "b5b3 e7d7 d4e5 d6c4 e5e6 d7c7 f1f2 b7b6 b3c3 b6b5 e4e5 a7a5 c3f3 g6g5 f3f7 c7f7",
    "e2e4 e7e6 d2d4 d7d5 b1c3 f8b4 d1g4 d5e4 g4g7 d8f6 c1h6 b8d7 g7f6 g8f6 e1c1 f6g4",
    "e2e4 e7e6 d2d4 d7d5 b1c3 f8b4 d1g4 d5e4 g4g7 d8f6 c1h6 b8d7 g7f6 g8f6 e1c1 f6g4 "
    "h6e3 g4e3 f2e3 b4c3 b2c3 h8g8 g1h3 e6e5 g2g3 e8e7 h3f2 e5d4 c3d4 d7f6 c1d2 c8e6 "
    "f1g2 e6d5 c2c4 d5c4 d1c1 b7b5 a2a4 a7a6 f2e4 f6d5 e4c5 c7c6",
    "e2e4 e7e6 d2d4 d7d5 b1c3 f8b4 d1g4 d5e4 g4g7 d8f6 c1h6 b8d7 g7f6 g8f6 e1c1 f6g4 "
    "h6e3 g4e3 f2e3 b4c3 b2c3 h8g8 g1h3 e6e5 g2g3 e8e7 h3f2 e5d4 c3d4 d7f6 c1d2 c8e6 "
    "f1g2 e6d5 c2c4 d5c4 d1c1 b7b5 a2a4 a7a6 f2e4 f6d5 e4c5 c7c6 g2e4 h7h6 e4f5 d5f6 "
    "h1e1 a6a5 e3e4 a8d8 d2e3 h6h5 c5b7 d8a8 c1c2 f6g4 e3f3 g4h6 f5h3 h6g4 e1a1 g8g6 "
    "c2b2 b5b4 a1e1 c4e6 h3f1 b4b3 b7c5 a8d8 h2h3 g4f6 c5e6 f7e6 e4e5 f6h7 f1d3 h7g5 "
    "f3e3 g6g8 b2b3 g5h3",
    "d2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4 d7d6 g1f3 b8c6 f1e2 e8g8 e1g1 e7e5 d4d5 c6b4 "
    "a2a3 b4a6",
    "d2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4 d7d6 g1f3 b8c6 f1e2 e8g8 e1g1 e7e5 d4d5 c6b4 "
    "a2a3 b4a6 c1e3 f6g4 e3d2 c8d7 f3g5 d8c8 b2b4 h7h6 g5f3 c7c5 h2h3 g4f6 d1b3 f8e8 "
    "f1c1 c8d8 e2d3 a8c8 d2e3 f6h5 b4b5 a6b8 b3a4 b8a6 a4d1 a6c7 d1d2 g6g5 d3c2 h5f4 "
    "c1e1 d8f6 d2d1 c8d8 a1b1 b7b6 b1b3 g5g4",
    "d2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4 d7d6 g1f3 b8c6 f1e2 e8g8 e1g1 e7e5 d4d5 c6b4 "
    "a2a3 b4a6 c1e3 f6g4 e3d2 c8d7 f3g5 d8c8 b2b4 h7h6 g5f3 c7c5 h2h3 g4f6 d1b3 f8e8 "
    "f1c1 c8d8 e2d3 a8c8 d2e3 f6h5 b4b5 a6b8 b3a4 b8a6 a4d1 a6c7 d1d2 g6g5 d3c2 h5f4 "
    "c1e1 d8f6 d2d1 c8d8 a1b1 b7b6 b1b3 g5g4 h3g4 d7g4 g1f1 f4h3 c2d3 h3f4 d3e2 f4e2 "
    "d1e2 h6h5 f1g1 g4f3 e2f3 f6f3 g2f3 f7f6 g1g2 g8f7 e1h1 e8h8 b3b1 d8g8 b1g1 g7h6 "
    "g2f1 g8g1 h1g1 h5h4 f1e2 h4h3 e3h6 h8h6 g1h1 f6f5 f3f4 f7f6 e2e3 h3h2 f2f3 h6h3 "
    "a3a4 c7e8 f4e5 f6e5 e4f5 e8f6 e3f2 h3h4 c3e4 f6e4 f3e4 h4e4 h1h2 e4c4",
};

}  // namespace

// The span takes its length from the array, so it follows the list when entries are added. The
// strings are static: they stay valid for the whole run and nobody frees them.
std::span<const char* const> BenchPositions() {
  return positions;
}

// Replaces the whole key table. A position key built from the old values no longer fits the new
// ones, so call this before setting up the position to be searched.
void SetFixedKeys() {
  // The C++ standard fixes this generator's sequence for a given seed, whereas the library's
  // distributions may differ between implementations; hence the plain remainder below.
  std::mt19937 generator(20241);
  // The remainder lies in 0..2147483646, so the cast to int32_t never turns negative; a draw of
  // 4294967295, for example, becomes 1. The visiting order decides which key gets which draw, so
  // it must stay the same too.
  for (auto& row : ZobristTable)
    for (int32_t& value : row) value = int32_t(generator() % 2147483647u);
}

int64_t BenchSearch(const char* moves, int depth) {
  // Extraction skips any run of white space, so extra blanks between moves do no harm.
  std::istringstream in(moves);
  std::vector<std::string> list;
  for (std::string m; in >> m;) list.push_back(m);
  // Leaves before the search when the moves are refused; -1 cannot be confused with a real node
  // count.
  if (!PlayMovesFromStart(list, nullptr)) return -1;
  // A limit of 0 lets depth alone end the search. With a time limit the node count would depend on
  // the machine's speed.
  SearchFromClearedTables(depth, 0);
  return Worker.Stat.Nodes;
}

// Works on whatever position Worker holds. The clearing has to come before ThinkOnGame, since
// stored entries, history and killers influence move order and cut-offs and would change the node
// count.
void SearchFromClearedTables(int depth, int limitMs) {
  ClearStoredEntries();
  Worker.History.Clear();
  Worker.ClearKillers();
  // Counting restarts here, so Stat.Nodes afterwards covers this one search.
  Worker.Stat.Reset();
  // An empty move, so that a move left by an earlier search cannot pass for this one's result.
  Worker.BestMove = MoveRec{NoSquare, NoSquare, 0, 0, 0};
  SearchLimits limits;
  limits.MaxDepth = depth;
  // Budget and mode test the same condition and must stay in step: 500 gives a 500 ms budget with
  // FixedTime, while 0 or a negative value gives twelve hours with FixedDepth.
  limits.MoveBudgetMs = limitMs > 0 ? limitMs : TwelveHoursMs;
  limits.Mode = limitMs > 0 ? TimeMode::FixedTime : TimeMode::FixedDepth;
  ThinkOnGame(limits);
}
