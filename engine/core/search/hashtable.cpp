#include "engine/core/search/hashtable.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/eval/teval.h"
#include "engine/core/largepages.h"

namespace {

// One zeroed block, on large pages where the system has them. (A static array aligned to a
// large page would need a segment of that alignment in the program file, whose symbols the
// instruction-count profilers fail to read.) Without such a block, an ordinary array;
// `onLargePages` tells which, for the release.
THashEntry* AllocateTable(int32_t entries, bool* onLargePages) {
  void* block = AllocateLargeBlock(sizeof(THashEntry) * size_t(entries));
  *onLargePages = block != nullptr;
  if (block) return static_cast<THashEntry*>(block);
  return new (std::nothrow) THashEntry[size_t(entries)]();
}

bool tableOnLargePages = false;

// The indices of the entries that StoreHash wrote since the last clear, each once (an entry
// holds bound 0 only until its first store). Past the list's end only the count goes on.
constexpr int32_t NotedEntries = 1 << 16;
int32_t WrittenIndex[NotedEntries];
int32_t WrittenCount = 0;

}  // namespace

THashEntry* HashTable = AllocateTable(HashSize, &tableOnLargePages);
int32_t HashEntries = HashSize;
bool SearchAborted = false;

void StoreHash(int32_t index, int32_t key, int from, int to, int depth, int32_t score,
               int32_t alpha, int32_t beta) {
  if (SearchAborted) return;
  THashEntry& e = HashTable[index];
  if (e.Key == uint32_t(key) && e.Depth >= depth) return;
  if (e.Bound == 0 && WrittenCount <= NotedEntries) {
    if (WrittenCount < NotedEntries) WrittenIndex[WrittenCount] = index;
    ++WrittenCount;
  }
  e.Key = uint32_t(key);
  e.Depth = int8_t(depth);
  e.FromSq = uint8_t(from);
  e.ToSq = uint8_t(to);
  e.Score = int16_t(ScoreToTable(score, depth));
  // The bound compares the values as the 16-bit field holds them.
  const int16_t s = int16_t(score), a = int16_t(alpha), b = int16_t(beta);
  e.Bound = s >= b ? BoundLower : s <= a ? BoundUpper : BoundExact;
}

bool ResizeHashTable(int32_t entries) {
  if (entries < 1 || entries > MaxHashEntries || (entries & (entries - 1)) != 0) return false;
  if (entries == HashEntries) {
    ClearHashTable();
    return true;
  }
  bool large = false;
  THashEntry* table = AllocateTable(entries, &large);
  if (table == nullptr) return false;
  if (tableOnLargePages) {
    FreeLargeBlock(HashTable);
  } else {
    delete[] HashTable;
  }
  HashTable = table;
  HashEntries = entries;
  tableOnLargePages = large;
  WrittenCount = 0;
  return true;
}

int HashFullPerMille() {
  const int32_t n = std::min<int32_t>(1000, HashEntries);
  int used = 0;
  for (int32_t i = 0; i < n; ++i) used += HashTable[i].Bound != 0;
  return used * 1000 / n;
}

void ClearHashTable() {
  std::memset(HashTable, 0, HashTableBytes());
  WrittenCount = 0;
}

void ClearStoredEntries() {
  if (WrittenCount > NotedEntries) {
    ClearHashTable();
    return;
  }
  for (int32_t i = 0; i < WrittenCount; ++i) HashTable[WrittenIndex[i]] = THashEntry{};
  WrittenCount = 0;
}

void PrefetchSlots(int32_t key) {
  PrefetchTableSlot(key);
  PrefetchEvalSlot(key);
}

void PrefetchTableSlot(int32_t key) {
  __builtin_prefetch(&HashTable[TableIndex(key)]);
}

void PrefetchEvalSlot(int32_t key) {
  if (Eval) __builtin_prefetch(&Eval->EvalCache[CacheIndex(key)]);
}

void PrefetchPawnSlot(int32_t pawnKey) {
  if (Eval) __builtin_prefetch(&Eval->PawnCache[CacheIndex(pawnKey)]);
}
