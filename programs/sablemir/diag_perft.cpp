/*
 * Counts the move tree below a position to a given depth, printing one line per root move and then
 * the total with the time taken. A bad depth or a position that cannot be set up gives status 2.
 */
#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "engine/core/board/movetext.h"
#include "engine/core/board/perft.h"
#include "programs/sablemir/diag_common.h"
#include "programs/sablemir/diagnostics.h"

int PerftCommand(int argc, char** argv) {
  int depth = 0;
  if (argc < 1 || !ParseNumberArgument(argv[0], 1, 20, &depth)) {
    std::fprintf(stderr, "sablemir: perft needs a depth from 1 to 20\n");
    return 2;
  }
  // Skips the depth, so "3 e2e4" passes on only e2e4.
  if (!SetUpFromArguments(argc - 1, argv + 1)) return 2;
  const auto start = std::chrono::steady_clock::now();
  const uint64_t total = PerftDivide(depth, [](const MoveRec& move, uint64_t nodes) {
    std::printf("%s: %" PRIu64 "\n", MoveToCoord(move).c_str(), nodes);
  });
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  std::printf("perft %d: %" PRIu64 " nodes in %lld ms\n", depth, total, (long long)ms);
  return 0;
}
