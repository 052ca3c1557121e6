#pragma once
// The pseudo-random generator of the book move choice. The programs seed it from the clock at
// start-up; tests seed it with a fixed number.
#include <cstdint>

void SeedBookRandom(uint32_t seed);
// Uniform in 0..n-1 (n >= 1).
uint32_t BookRandomBelow(uint32_t n);
