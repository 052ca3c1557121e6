#include "engine/game/randomfile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "engine/book/readfile.h"
#include "engine/book/savefile.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/output.h"

namespace {

constexpr int32_t MaxRandomValue = 2147483646;
constexpr size_t TableValues = 128 * 12;
static_assert(sizeof ZobristTable == RandomFileBytes);

// Little-endian 32-bit values, rows 0..127, 12 values a row; false for a file of another
// size or with a value out of range (it would make keys negative).
bool ReadTable(std::FILE* f, int32_t (&table)[128][12]) {
  unsigned char bytes[RandomFileBytes];
  if (std::fread(bytes, 1, RandomFileBytes, f) != RandomFileBytes) return false;
  if (std::fgetc(f) != EOF) return false;  // longer than a table: not one of ours
  for (size_t i = 0; i < TableValues; ++i) {
    const uint32_t v = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                       uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
    if (v > uint32_t(MaxRandomValue)) return false;
    table[i / 12][i % 12] = int32_t(v);
  }
  return true;
}

// Draws until the table is usable (a draw with a zero or a repeated value is rare, but would
// be refused at the next start).
void FillTable() {
  std::mt19937 generator(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
  std::uniform_int_distribution<int32_t> uniform(1, MaxRandomValue);
  do {
    for (auto& row : ZobristTable)
      for (int32_t& value : row) value = uniform(generator);
  } while (!RandomTableIsUsable(ZobristTable));
}

void WriteTable() {
  std::string bytes(RandomFileBytes, '\0');
  for (size_t i = 0; i < TableValues; ++i) {
    const uint32_t v = uint32_t(ZobristTable[i / 12][i % 12]);
    for (int k = 0; k < 4; ++k) bytes[4 * i + k] = char(uint8_t(v >> (8 * k)));
  }
  WriteFileReplacing(RandomFileName, bytes);
}

}  // namespace

bool RandomTableIsUsable(const int32_t (&table)[128][12]) {
  int32_t values[TableValues];
  for (size_t i = 0; i < TableValues; ++i) values[i] = table[i / 12][i % 12];
  std::sort(values, values + TableValues);
  if (values[0] < 1 || values[TableValues - 1] > MaxRandomValue) return false;
  return std::adjacent_find(values, values + TableValues) == values + TableValues;
}

void LoadOrCreateRandomFile() {
  // Anything but a plain file of a table's size counts as no file: a new table replaces it.
  std::string why;
  std::FILE* f = OpenRegularFile(RandomFileName, RandomFileBytes, &why);
  if (!why.empty()) Output().Status(RefusedFileText(RandomFileName, why));
  if (f != nullptr) {
    int32_t table[128][12];
    const bool ok = ReadTable(f, table) && RandomTableIsUsable(table);
    std::fclose(f);
    if (ok) {
      std::copy(&table[0][0], &table[0][0] + TableValues, &ZobristTable[0][0]);
      return;
    }
  }
  FillTable();
  WriteTable();
}
