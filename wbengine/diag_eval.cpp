// sablemir eval / evalspeed: the Sablemir evaluation of a position reached from the start.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/board/makemove.h"
#include "engine/board/movegen.h"
#include "engine/board/zobrist.h"
#include "engine/eval/evaluate.h"
#include "engine/eval/styles.h"
#include "engine/eval/teval.h"
#include "engine/game/setup.h"
#include "wbengine/diagnostics.h"

namespace {

// The engine state the evaluation needs: keys, the evaluation object, the start position.
void StartEngine() {
  LoadOrCreateRandomFile();
  CreateEval();
  InitEngineTables();
}

// Positions of a few pseudo-random games from the start, always the same ones.
std::vector<TPosition> SamplePositions(int count) {
  std::vector<TPosition> positions;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  std::string error;
  PlayMovesFromStart({}, &error);
  while (static_cast<int>(positions.size()) < count) {
    GenerateMoves();
    std::vector<MoveRec> legal;
    const TMoveList moves = MoveList;
    for (int i = 1; i <= moves.Count; i++) {
      MakeMove(moves.Moves[i]);
      if (!LastMoveWasIllegal()) legal.push_back(moves.Moves[i]);
      UnmakeMove();
    }
    if (legal.empty() || Ply >= 120) {
      PlayMovesFromStart({}, &error);
      continue;
    }
    MakeMove(legal[next() % legal.size()]);
    positions.push_back(Position);
  }
  return positions;
}

}  // namespace

int EvalCommand(int argc, char** argv) {
  StartEngine();
  std::string error;
  if (!PlayMovesFromStart(std::vector<std::string>(argv, argv + argc), &error)) {
    std::fprintf(stderr, "sablemir: %s\n", error.c_str());
    return 2;
  }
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
  const std::vector<TPosition> positions = SamplePositions(1000);
  constexpr int Rounds = 200;
  int64_t checksum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < Rounds; r++)
    for (const TPosition& p : positions) {
      Position = p;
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
