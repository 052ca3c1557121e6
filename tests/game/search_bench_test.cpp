// The bench positions set up, and a search counts the same nodes every time; the window
// program's variant searches them to the committed node counts and best moves.
#include <fstream>
#include <sstream>

#include "engine/core/board/movetext.h"
#include "engine/game/bench_positions.h"
#include "tests/core/search_fixture.h"

namespace {

using BenchTest = SearchTest;

TEST_F(BenchTest, EveryPositionSetsUpAndTheCountRepeats) {
  ASSERT_GE(BenchPositions().size(), 18u);
  int64_t first = 0;
  for (const char* moves : BenchPositions()) {
    const int64_t nodes = BenchSearch(moves, 4);
    ASSERT_GT(nodes, 0) << moves;
    first += nodes;
  }
  // Leftovers of the first run (table, history, killers, best move) must not matter.
  int64_t second = 0;
  for (const char* moves : BenchPositions()) second += BenchSearch(moves, 4);
  EXPECT_EQ(first, second);
}

// Sameness guard of the window program's variant, as `sablemir bench 5` and its committed counts
// are for the engine's: its own search and evaluation branches must search exactly the committed
// node counts and choose the committed best moves. A change meant to change them writes the text
// this test prints into the file, in the same commit, and says why.
TEST_F(BenchTest, TheWindowVariantSearchesTheCommittedNodes) {
  SelectVariant(Variant::Arvendel);
  SetFixedKeys();
  CreateEval();
  InitEngineTables();
  std::ostringstream actual;
  int64_t total = 0;
  int index = 0;
  char line[96];
  for (const char* moves : BenchPositions()) {
    const int64_t nodes = BenchSearch(moves, 5);
    ASSERT_GT(nodes, 0) << moves;
    total += nodes;
    std::snprintf(line, sizeof line, "position %2d: %lld nodes, best move %s\n", ++index,
                  (long long)nodes, MoveToCoord(Worker.BestMove).c_str());
    actual << line;
  }
  actual << "bench: " << total << " nodes\n";
  std::ifstream file(ARVENDEL_BENCH);
  ASSERT_TRUE(file) << ARVENDEL_BENCH;
  std::ostringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(actual.str(), expected.str()) << "the counts now:\n" << actual.str();
}

}  // namespace
