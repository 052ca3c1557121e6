#include "engine/core/search/hashtable.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "engine/core/eval/teval.h"
#include "engine/core/largepages.h"
#include "engine/core/worker.h"

namespace {

// One zeroed block, on large pages where the system has them. (A static array aligned to a
// large page would need a segment of that alignment in the program file, whose symbols the
// instruction-count profilers fail to read.) Without such a block, an ordinary array;
// `onLargePages` tells which, for the release.
THashSlot* AllocateTable(int32_t entries, bool* onLargePages) {
  void* block = AllocateLargeBlock(HashEntryBytes * size_t(entries));
  *onLargePages = block != nullptr;
  if (block) return static_cast<THashSlot*>(block);
  return new (std::nothrow) THashSlot[size_t(entries)]();
}

bool tableOnLargePages = false;

// The indices of the entries that StoreHash wrote since the last clear, each once (an entry
// holds bound 0 only until its first store). Past the list's end only the count goes on.
// Searches on several threads may note entries at the same time: each takes its own place.
constexpr int32_t NotedEntries = 1 << 16;
int32_t WrittenIndex[NotedEntries];
std::atomic<int32_t> WrittenCount = 0;

// A slot's words are read and written whole, without ordering: a search on another thread may
// write the slot at the same time, and the check word finds the mix.
uint32_t LoadWord(uint32_t& word) {
  return std::atomic_ref<uint32_t>(word).load(std::memory_order_relaxed);
}
void StoreWord(uint32_t& word, uint32_t value) {
  std::atomic_ref<uint32_t>(word).store(value, std::memory_order_relaxed);
}

}  // namespace

THashSlot* HashTable = AllocateTable(HashSize, &tableOnLargePages);
int32_t HashEntries = HashSize;

THashEntry ReadHashEntry(int32_t index) {
  THashSlot& slot = HashTable[index];
  const uint32_t check = LoadWord(slot.Check), d0 = LoadWord(slot.Data0), d1 = LoadWord(slot.Data1);
  return THashEntry{check ^ d0 ^ d1,   int8_t(d0),  uint8_t(d0 >> 8),
                    uint8_t(d0 >> 16), int16_t(d1), uint8_t(d0 >> 24)};
}

void WriteHashEntry(int32_t index, const THashEntry& e) {
  const uint32_t d0 = uint32_t(uint8_t(e.Depth)) | uint32_t(e.FromSq) << 8 |
                      uint32_t(e.ToSq) << 16 | uint32_t(e.Bound) << 24;
  const uint32_t d1 = uint16_t(e.Score);
  THashSlot& slot = HashTable[index];
  StoreWord(slot.Check, e.Key ^ d0 ^ d1);
  StoreWord(slot.Data0, d0);
  StoreWord(slot.Data1, d1);
}

void StoreHash(int32_t index, int32_t key, int from, int to, int depth, int32_t score,
               int32_t alpha, int32_t beta) {
  if (Worker.SearchAborted) return;
  const THashEntry old = ReadHashEntry(index);
  if (old.Key == uint32_t(key) && old.Depth >= depth) return;
  if (old.Bound == 0 && WrittenCount.load(std::memory_order_relaxed) <= NotedEntries) {
    const int32_t place = WrittenCount.fetch_add(1, std::memory_order_relaxed);
    if (place < NotedEntries) WrittenIndex[place] = index;
  }
  // The bound compares the values as the 16-bit field holds them.
  const int16_t s = int16_t(score), a = int16_t(alpha), b = int16_t(beta);
  const uint8_t bound = s >= b ? BoundLower : s <= a ? BoundUpper : BoundExact;
  WriteHashEntry(index, THashEntry{uint32_t(key), int8_t(depth), uint8_t(from), uint8_t(to),
                                   int16_t(ScoreToTable(score, depth)), bound});
}

bool ResizeHashTable(int32_t entries) {
  if (entries < 1 || entries > MaxHashEntries || (entries & (entries - 1)) != 0) return false;
  if (entries == HashEntries) {
    ClearHashTable();
    return true;
  }
  bool large = false;
  THashSlot* table = AllocateTable(entries, &large);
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
  for (int32_t i = 0; i < n; ++i) used += ReadHashEntry(i).Bound != 0;
  return used * 1000 / n;
}

void ClearHashTable() {
  std::memset(HashTable, 0, HashTableBytes());
  WrittenCount = 0;
}

void ClearStoredEntries() {
  const int32_t count = WrittenCount.load(std::memory_order_relaxed);
  if (count > NotedEntries) {
    ClearHashTable();
    return;
  }
  for (int32_t i = 0; i < count; ++i) HashTable[WrittenIndex[i]] = THashSlot{};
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
  if (Worker.EvalWork.EvalCache) __builtin_prefetch(&Worker.EvalWork.EvalCache[CacheIndex(key)]);
}

void PrefetchPawnSlot(int32_t pawnKey) {
  if (Worker.EvalWork.PawnCache)
    __builtin_prefetch(&Worker.EvalWork.PawnCache[CacheIndex(pawnKey)]);
}
