/*
 * Searches a fixed list of positions to one depth and prints nodes, best move and time for each,
 * then the totals. The engine is set up once, before the clock starts, so the total time leaves
 * out the set-up.
 */
#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/core/eval/teval.h"
#include "engine/core/search/search.h"
#include "engine/core/worker.h"
#include "engine/game/bench_positions.h"
#include "engine/game/init.h"
#include "programs/sablemir/diag_common.h"
#include "programs/sablemir/diagnostics.h"

int BenchCommand(int argc, char** argv) {
  int depth = 8;
  // Without an argument the depth stays 8; argv[0] is read only when argc is 1.
  if (argc > 1 || (argc == 1 && !ParseNumberArgument(argv[0], 1, MaxSearchDepth, &depth))) {
    std::fprintf(stderr, "sablemir: bench takes an optional depth from 1 to %d\n", MaxSearchDepth);
    return 2;
  }
  SetFixedKeys();
  CreateEval();
  InitEngineTables();
  const auto start = std::chrono::steady_clock::now();
  int64_t total = 0;
  int index = 0;
  for (const char* moves : BenchPositions()) {
    ++index;
    const auto positionStart = std::chrono::steady_clock::now();
    const int64_t nodes = BenchSearch(moves, depth);
    const auto positionMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - positionStart)
                                .count();
    // A negative count marks a position that could not be set up; stopping here keeps it out of
    // the total.
    if (nodes < 0) {
      std::fprintf(stderr, "sablemir: bench position %d does not set up\n", index);
      return 1;
    }
    total += nodes;
    std::printf("position %2d: %" PRId64 " nodes, best move %s, %lld ms\n", index, nodes,
                MoveToCoord(Worker.BestMove).c_str(), (long long)positionMs);
  }
  // Measured separately rather than summed, because each position's time is cut to whole
  // milliseconds: two of 1.9 ms print 1 each.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  std::printf("bench: %" PRId64 " nodes in %lld ms\n", total, (long long)ms);
  return 0;
}
