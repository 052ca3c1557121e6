#include "engine/book/bookrandom.h"

#include <random>

namespace {
std::mt19937 Generator(1);
}

void SeedBookRandom(uint32_t seed) {
  Generator.seed(seed);
}

uint32_t BookRandomBelow(uint32_t n) {
  if (n <= 1) return 0;
  // Rejection keeps every value equally likely: draws from the incomplete last block of n are
  // thrown away.
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % n + 1) % n;
  uint32_t r;
  do r = static_cast<uint32_t>(Generator());
  while (r > limit);
  return r % n;
}
