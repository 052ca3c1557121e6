#include "engine/search/ordering.h"

#include <cstring>
#include <limits>

#include "engine/search/bestmove.h"
#include "engine/search/hashtable.h"
#include "engine/search/search.h"

namespace {

// A picked move keeps its place in the list but is never picked again: every real ordering
// score is above this.
constexpr int32_t Picked = std::numeric_limits<int32_t>::min();

bool Same(const MoveRec& m, int from, int to) {
  return m.From == from && m.To == to;
}

void HashMove(int32_t key, int& from, int& to) {
  const THashEntry& e = HashTable[TableIndex(key)];
  if (e.Key == uint32_t(key)) {
    from = e.FromSq;
    to = e.ToSq;
  } else {
    from = to = NoSquare;
  }
}

}  // namespace

void CopyMoveList(TMoveList& list) {
  list.Count = MoveList.Count;
  std::memcpy(&list.Moves[1], &MoveList.Moves[1], sizeof(MoveRec) * size_t(MoveList.Count));
}

void OrderNode(TMoveList& list, int32_t key, int depth) {
  int hashFrom, hashTo;
  HashMove(key, hashFrom, hashTo);
  // Depth counters outside the killer table have no killers.
  const bool killers = depth >= MinDepthCounter && depth <= MaxKillerDepth;
  const TKiller none = {0, 0, 0, 0};
  const TKiller& k = killers ? Search.KillerAt(depth) : none;
  for (int i = 1; i <= list.Count; ++i) {
    MoveRec& m = list.Moves[i];
    if (Same(m, k.From2, k.To2)) m.Score = Killer2Score;
    if (Same(m, k.From1, k.To1)) m.Score = Killer1Score;
    if (Same(m, hashFrom, hashTo)) m.Score = HashMoveScore;
  }
}

void OrderRoot(TMoveList& list, int32_t key) {
  int hashFrom, hashTo;
  HashMove(key, hashFrom, hashTo);
  for (int i = 1; i <= list.Count; ++i) {
    MoveRec& m = list.Moves[i];
    if (Same(m, hashFrom, hashTo)) m.Score = HashMoveScore;
    if (Same(m, BestMove.From, BestMove.To)) m.Score = RootBestScore;
  }
}

MoveRec PickNext(TMoveList& list) {
  int best = 1;
  int32_t bestScore = list.Moves[1].Score;
  for (int i = 2; i <= list.Count; ++i) {
    const int32_t score = list.Moves[i].Score;
    if (score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  const MoveRec move = list.Moves[best];
  list.Moves[best].Score = Picked;
  return move;
}

namespace {

// A node that has taken this many moves by scanning sorts the rest.
constexpr int ScannedPicks = 2;

// Orders the list by falling score; moves of equal score keep their order. The picked moves,
// scored below every real score, go to the end.
void SortByScore(TMoveList& list) {
  MoveRec* m = list.Moves;
  for (int i = 2; i <= list.Count; ++i) {
    const MoveRec move = m[i];
    int j = i - 1;
    for (; j >= 1 && m[j].Score < move.Score; --j) m[j + 1] = m[j];
    m[j + 1] = move;
  }
}

}  // namespace

MoveRec TMovePicker::Next() {
#ifdef ENGINE_CHECKS
  if (picked_ == 0) shadow_ = list_;
  const MoveRec expected = PickNext(shadow_);
#endif
  MoveRec move;
  if (next_ == 0 && picked_ < ScannedPicks) {
    move = PickNext(list_);
  } else {
    if (next_ == 0) {
      SortByScore(list_);
      next_ = 1;
    }
    move = list_.Moves[next_++];
  }
  ++picked_;
#ifdef ENGINE_CHECKS
  if (std::memcmp(&move, &expected, sizeof move) != 0) __builtin_trap();
#endif
  return move;
}
