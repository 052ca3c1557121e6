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
  for (int i = 2; i <= list.Count; ++i)
    if (list.Moves[i].Score > list.Moves[best].Score) best = i;
  const MoveRec move = list.Moves[best];
  list.Moves[best].Score = Picked;
  return move;
}
