#pragma once
// The number of threads a search of the WinBoard engine runs. The count changes only between
// searches; the protocols set it from their options (UCI "Threads", WinBoard "cores").
#include <cstdint>

// The most threads a search may run; a larger request is held to this.
constexpr int MaxSearchThreads = 256;

// Stores the count of search threads, held to 1..MaxSearchThreads.
void SetSearchThreads(int threads);
// The count of search threads last set (1 until a protocol sets another).
int SearchThreads();
