#pragma once
// The transposition table: one array of 2^21 entries unless a host asks for another power of
// two between searches (UCI's Hash), never cleared by the game (only the bench and a resize
// clear it).
#include <cstddef>
#include <cstdint>

#include "engine/core/board/zobrist.h"
#include "engine/core/search/search.h"

// The table's entries at program start.
constexpr int32_t HashSize = 1 << 21;

// The slot of a position key in a table of HashSize entries: its low 21 bits.
inline int32_t HashIndex(int32_t key) {
  return key & (HashSize - 1);
}

enum HashBound : uint8_t { BoundExact = 1, BoundUpper = 2, BoundLower = 3 };

// The result of one interior node: score with its bound, the node's depth counter and the squares
// of its best move (NoSquare for a node without moves).
struct THashEntry {
  uint32_t Key;
  int8_t Depth;
  uint8_t FromSq;
  uint8_t ToSq;
  int16_t Score;
  uint8_t Bound;
};

// An entry as the table holds it: three words, each read and written whole. Data0 holds the
// depth counter, the two squares and the bound, Data1 the score; Check holds the key xor both,
// so that a slot whose words come from two different stores (one thread reading while another
// writes) gives a key that no position has, and is a miss.
struct THashSlot {
  uint32_t Check;
  uint32_t Data0;
  uint32_t Data1;
};
constexpr size_t HashEntryBytes = sizeof(THashSlot);

// HashEntries slots (HashSize at program start), zeroed when allocated; an entry's index is
// the low bits of the position key.
extern THashSlot* HashTable;
extern int32_t HashEntries;
inline int32_t TableIndex(int32_t key) {
  return key & (HashEntries - 1);
}
inline size_t HashTableBytes() {
  return HashEntryBytes * size_t(HashEntries);
}
// The most entries a resize may ask for.
constexpr int32_t MaxHashEntries = 1 << 27;
// The table anew with `entries` entries (a power of two, 1 .. MaxHashEntries), empty; false,
// and the table as it was, when there is no memory for it. Never during a search.
bool ResizeHashTable(int32_t entries);

// The entry at an index, as its slot holds it now. Its Key is the stored key only when the slot
// was written whole; a zeroed slot reads as key 0, depth 0, bound 0. The squares of its move are
// only a hint: the search raises the generated move with those squares, if there is one, and
// tests it for legality as every generated move, so that no entry can make an illegal move.
THashEntry ReadHashEntry(int32_t index);
// Writes a whole entry into its slot (the table's store, and tests that plant an entry).
void WriteHashEntry(int32_t index, const THashEntry& entry);
// Per mille of the first thousand entries in use: how full the table is.
int HashFullPerMille();

// Starts loading the slots that the search of the position with this key reads first: its
// transposition-table entry and its evaluation-cache entry. Only a hint to the processor.
void PrefetchSlots(int32_t key);
// The evaluation-cache entry alone: a quiescence node reads no transposition-table entry.
void PrefetchEvalSlot(int32_t key);
// The transposition-table entry alone.
void PrefetchTableSlot(int32_t key);
// The pawn-cache entry of a pawn key, which an evaluation that misses the evaluation cache reads.
void PrefetchPawnSlot(int32_t pawnKey);
// The slots of the position with this key that its search reads first: the evaluation cache's
// alone for a position that quiescence searches, else both.
inline void PrefetchSlotsFor(int32_t key, bool quiescence) {
  if (quiescence)
    PrefetchEvalSlot(key);
  else
    PrefetchSlots(key);
}

// The key of the position after a move that is likely to be searched soon, computed before
// that move comes, so that the slots it reads first are loaded by then.
class TLookAhead {
 public:
  int32_t Key = 0;
  // Computes the key after `move` from the position on the board (whose key is `key`) and
  // loads its slots: only the evaluation cache's for a position searched by quiescence.
  void Load(int32_t key, const MoveRec& move, bool quiescence) {
    loaded_ = MoveWord(move);
    Key = KeyAfterMove(key, move);
    PrefetchSlotsFor(Key, quiescence);
  }
  // Called with every move the picker gives: whether Key belongs to it. Either way the loaded
  // key is used up.
  bool Next(const MoveRec& move) {
    const bool same = loaded_ == MoveWord(move);
    loaded_ = 0;
    return same;
  }

 private:
  // A move's squares, promotion and kind as one number; never 0, as every move has a kind.
  static uint32_t MoveWord(const MoveRec& m) {
    return uint32_t(m.From) | uint32_t(m.To) << 8 | uint32_t(m.Promotion) << 16 |
           uint32_t(m.Kind) << 24;
  }
  uint32_t loaded_ = 0;  // the word of the move Key belongs to, 0 for none
};

// Mate scores (beyond +-MateThreshold) count the depth counter at which a king falls, so the
// table keeps them relative to the storing node (a king falling k plies below it) and gives them
// back relative to the probing node; every other score is kept as it is.
inline int32_t ScoreToTable(int32_t score, int depth) {
  if (score > MateThreshold) return score - depth;
  if (score < -MateThreshold) return score + depth;
  return score;
}
inline int32_t ScoreFromTable(int32_t stored, int depth) {
  if (stored > MateThreshold) return stored + depth;
  if (stored < -MateThreshold) return stored - depth;
  return stored;
}

// Keeps an equally deep or deeper result of the same key; replaces everything else. The bound
// is taken from the score as the node found it; the score is kept relative to the node.
void StoreHash(int32_t index, int32_t key, int from, int to, int depth, int32_t score,
               int32_t alpha, int32_t beta);
// Zeroes the whole table.
void ClearHashTable();
// Zeroes the entries that StoreHash wrote since the last clear (the whole table when they were
// too many to note), which leaves the table as ClearHashTable does as long as nothing but
// StoreHash wrote to it. For the bench, whose short searches write a small part of the table.
void ClearStoredEntries();
