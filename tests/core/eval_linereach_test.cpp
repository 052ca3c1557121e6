// The slider counts by line bytes: the empty squares a rook or bishop reaches must be those a
// step-by-step walk from its square finds, for every square and many occupied sets.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/eval/boardsets.h"

namespace {

// The empty squares from (file, rank) along the given steps, walked square by square.
int Walk(int file, int rank, uint64_t occupied, std::initializer_list<std::pair<int, int>> steps) {
  int n = 0;
  for (auto [df, dr] : steps)
    for (int f = file + df, r = rank + dr; f >= 0 && f < 8 && r >= 0 && r < 8; f += df, r += dr) {
      if ((occupied >> (r * 8 + f)) & 1) break;
      n++;
    }
  return n;
}

// Empty, full and crowded boards, and random ones of every density.
std::vector<uint64_t> OccupiedSets() {
  std::vector<uint64_t> sets = {0, ~uint64_t(0), 0x8100000000000081ull, 0x00FF00000000FF00ull,
                                0x55AA55AA55AA55AAull};
  std::mt19937_64 random(20);
  for (int i = 0; i < 400; i++) {
    uint64_t set = random();
    for (int thin = i % 4; thin > 0; thin--) set &= random();  // fewer pieces
    sets.push_back(set);
  }
  return sets;
}

TEST(LineReachTest, CountsTheEmptySquaresOfAWalk) {
  for (uint64_t occupied : OccupiedSets())
    for (int bit = 0; bit < 64; bit++) {
      const int file = bit & 7, rank = bit >> 3;
      // The slider's own square counts for nothing, occupied or not.
      const uint64_t withSlider = occupied | (uint64_t(1) << bit);
      ASSERT_EQ(StraightReach(bit, withSlider),
                Walk(file, rank, occupied, {{0, 1}, {0, -1}, {1, 0}, {-1, 0}}))
          << "rook on bit " << bit << ", occupied " << std::hex << occupied;
      ASSERT_EQ(DiagonalReach(bit, withSlider),
                Walk(file, rank, occupied, {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}))
          << "bishop on bit " << bit << ", occupied " << std::hex << occupied;
    }
}

}  // namespace
