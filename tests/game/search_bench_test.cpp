// The bench positions set up, and a search counts the same nodes every time.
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

}  // namespace
