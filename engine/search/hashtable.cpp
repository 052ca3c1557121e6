/*
 * Keeps the search's results in one global table, a single entry per slot. StoreHash writes
 * nothing once SearchAborted is set, because scores from a cut search are incomplete.
 * ClearHashTable zeroes every slot, and PrefetchSlots warms the table slot and the evaluation
 * cache slot of the same key.
 */
#include "engine/search/hashtable.h"

#include <cstring>

#include "engine/eval/teval.h"
#include "engine/largepages.h"

alignas(LargePageSize) THashEntry HashTable[HashSize];
bool SearchAborted = false;

void StoreHash(int32_t index, int32_t key, int from, int to, int depth, int32_t score,
               int32_t alpha, int32_t beta) {
  if (SearchAborted) return;
  THashEntry& e = HashTable[index];
  // The same position keeps its entry unless the new depth is greater; a different key overwrites
  // the slot at whatever depth.
  if (e.Key == uint32_t(key) && e.Depth >= depth) return;
  e.Key = uint32_t(key);
  e.Depth = int8_t(depth);
  e.FromSq = uint8_t(from);
  e.ToSq = uint8_t(to);
  e.Score = int16_t(score);
  // The bound compares the values as the 16-bit field holds them.
  const int16_t s = int16_t(score), a = int16_t(alpha), b = int16_t(beta);
  e.Bound = s >= b ? BoundLower : s <= a ? BoundUpper : BoundExact;
}

void ClearHashTable() {
  AdviseLargePages(HashTable, sizeof HashTable);  // before the first clear touches it
  std::memset(HashTable, 0, sizeof HashTable);
}

void PrefetchSlots(int32_t key) {
  __builtin_prefetch(&HashTable[HashIndex(key)]);
  if (Eval) __builtin_prefetch(&Eval->EvalCache[HashIndex(key)]);
}
