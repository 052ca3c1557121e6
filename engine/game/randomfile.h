#pragma once
// The random-number file "rand.dat": the key table as it is kept from one run to the next.
#include <cstddef>
#include <cstdint>

constexpr const char* RandomFileName = "rand.dat";
constexpr size_t RandomFileBytes = 6144;  // 128 rows of 12 little-endian 32-bit values

// Reads "rand.dat" from the working directory into the key table. A missing file, and one
// that is not a usable table (short, long, a value out of range, a zero, or a value twice,
// as a zero-filled, constant or repeated-block file has), is replaced by a fresh table,
// which is written back through the one save function. Nothing is reported.
void LoadOrCreateRandomFile();
// True when every value lies in 1..2147483646 and no value occurs twice: keys then differ
// with every piece, square and right.
bool RandomTableIsUsable(const int32_t (&table)[128][12]);
