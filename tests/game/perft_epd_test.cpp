// The standard perft positions of tests/data/perft.epd, each set up from its FEN record and
// counted to every depth whose published count stays within the suite's budget.
#include <fstream>
#include <sstream>

#include "engine/core/board/perft.h"
#include "engine/game/fen.h"
#include "tests/core/board_fixture.h"

namespace {

// Enough nodes per position to reach every kind of move, few enough for the whole suite.
constexpr uint64_t NodeBudget = 5'000'000;

struct EpdLine {
  std::string fen;
  std::vector<std::pair<int, uint64_t>> counts;  // depth, published leaf count
};

// "FEN ;D1 20 ;D2 400 ..." lines; a line that does not parse fails the test.
std::vector<EpdLine> ReadPerftFile() {
  std::vector<EpdLine> lines;
  std::ifstream in(PERFT_EPD);
  for (std::string text; std::getline(in, text);) {
    if (text.empty() || text[0] == '#') continue;
    EpdLine line;
    std::istringstream fields(text);
    std::getline(fields, line.fen, ';');
    for (std::string op; std::getline(fields, op, ';');) {
      int depth = 0;
      unsigned long long nodes = 0;
      if (std::sscanf(op.c_str(), " D%d %llu", &depth, &nodes) == 2)
        line.counts.push_back({depth, nodes});
      else
        ADD_FAILURE() << "bad operation '" << op << "' in " << text;
    }
    lines.push_back(line);
  }
  return lines;
}

using PerftEpdTest = BoardTest;

TEST_F(PerftEpdTest, PublishedCounts) {
  const std::vector<EpdLine> lines = ReadPerftFile();
  ASSERT_GE(lines.size(), 6u) << PERFT_EPD;
  for (const EpdLine& line : lines) {
    std::string reason;
    ASSERT_TRUE(SetupPosition(line.fen, &reason)) << line.fen << ": " << reason;
    ASSERT_FALSE(line.counts.empty()) << line.fen;
    for (const auto& [depth, nodes] : line.counts) {
      if (nodes <= NodeBudget) {
        EXPECT_EQ(Perft(depth), nodes) << line.fen << " depth " << depth;
      }
    }
  }
}

}  // namespace
