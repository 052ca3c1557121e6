// sablemir eval / evalspeed: the Sablemir evaluation of a position reached from the start or
// from a FEN record.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/board/position.h"
#include "engine/core/eval/evaluate.h"
#include "engine/core/eval/styles.h"
#include "engine/core/eval/teval.h"
#include "engine/game/bench_positions.h"
#include "engine/game/init.h"
#include "engine/game/setup.h"
#include "programs/sablemir/diag_common.h"
#include "programs/sablemir/diagnostics.h"

namespace {

// The engine state the evaluation needs: fixed keys (no "rand.dat" is read or written), the
// evaluation object, the engine tables.
void StartEngine() {
  SetFixedKeys();
  CreateEval();
  InitEngineTables();
}

std::vector<std::string> Split(const char* line) {
  std::istringstream in(line);
  std::vector<std::string> moves;
  for (std::string m; in >> m;) moves.push_back(m);
  return moves;
}

// Every position along the bench games, after each of their moves.
std::vector<TPosition> SamplePositions() {
  std::vector<TPosition> positions;
  for (const char* line : BenchPositions()) {
    const std::vector<std::string> moves = Split(line);
    for (size_t n = 1; n <= moves.size(); n++) {
      if (!PlayMovesFromStart({moves.begin(), moves.begin() + n}, nullptr)) break;
      positions.push_back(Worker.Position);
    }
  }
  return positions;
}

}  // namespace

int EvalCommand(int argc, char** argv) {
  StartEngine();
  if (!SetUpFromArguments(argc, argv)) return 2;
  AssignStyleWeights();  // as before an engine move: the engine is the side to move
  std::printf("%d\n", static_cast<int>(Evaluate(false)));
  return 0;
}

int EvalSpeedCommand(int argc, char**) {
  if (argc != 0) {
    std::fprintf(stderr, "sablemir: evalspeed takes no arguments\n");
    return 2;
  }
  StartEngine();
  const std::vector<TPosition> positions = SamplePositions();
  constexpr int Rounds = 500;
  int64_t checksum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < Rounds; r++)
    for (const TPosition& p : positions) {
      Worker.Position = p;
      checksum += EvaluateUncached();
    }
  const auto end = std::chrono::steady_clock::now();
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count();
  const long long n = static_cast<long long>(Rounds) * positions.size();
  std::printf("positions: %zu, rounds: %d, score sum: %lld\n", positions.size(), Rounds,
              static_cast<long long>(checksum));
  std::printf("evalspeed: %lld evaluations in %lld ms (%lld per second)\n", n, ms,
              ms > 0 ? n * 1000 / ms : n * 1000);
  return 0;
}
