#include "engine/core/search/ordering.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/core/search/hashtable.h"
#include "engine/core/search/search.h"
#include "engine/core/worker.h"

namespace {

// A picked move keeps its place in the list but is never picked again: every real ordering
// score is above this.
constexpr int32_t Picked = std::numeric_limits<int32_t>::min();

bool Same(const MoveRec& m, int from, int to) {
  return m.From == from && m.To == to;
}

void HashMove(int32_t key, int& from, int& to) {
  const THashEntry e = ReadHashEntry(TableIndex(key));
  if (e.Key == uint32_t(key)) {
    from = e.FromSq;
    to = e.ToSq;
  } else {
    from = to = NoSquare;
  }
}

}  // namespace

void CopyMoveList(TMoveList& list) {
  list.Count = Worker.MoveList.Count;
  std::memcpy(&list.Moves[1], &Worker.MoveList.Moves[1],
              sizeof(MoveRec) * size_t(Worker.MoveList.Count));
}

namespace {

// A move's two squares as one number, so that a move is matched by one comparison. Squares
// that no move has (killers start as 0, 0; no hash move is NoSquare, NoSquare) stay distinct.
inline uint32_t SquarePair(int from, int to) {
  return uint32_t(from & 0xff) | uint32_t(to & 0xff) << 8;
}
// The same number read from a move: From and To are its first two bytes.
inline uint32_t SquarePair(const MoveRec& m) {
  if constexpr (std::endian::native == std::endian::little && offsetof(MoveRec, To) == 1) {
    uint16_t pair;
    std::memcpy(&pair, &m.From, sizeof pair);
    return pair;
  } else {
    return SquarePair(m.From, m.To);
  }
}

}  // namespace

TRaisedMoves NodeRaisedMoves(const TWorker& worker, int32_t key, int depth) {
  int hashFrom, hashTo;
  HashMove(key, hashFrom, hashTo);
  // Depth counters outside the killer table have no killers.
  const bool killers = depth >= MinDepthCounter && depth <= MaxKillerDepth;
  const TKiller none = {0, 0, 0, 0};
  const TKiller& k = killers ? worker.KillerAt(depth) : none;
  return {SquarePair(hashFrom, hashTo), SquarePair(k.From1, k.To1), SquarePair(k.From2, k.To2)};
}

namespace {

// Gives the move its raised score, if it has one, and returns its score. Most moves have none
// and are only read.
inline int32_t Raise(MoveRec& m, const TRaisedMoves& raised) {
  const uint32_t squares = SquarePair(m);
  if (squares == raised.Hash)
    m.Score = HashMoveScore;
  else if (squares == raised.Killer1)
    m.Score = Killer1Score;
  else if (squares == raised.Killer2)
    m.Score = Killer2Score;
  return m.Score;
}

}  // namespace

void RaiseMoves(TMoveList& list, const TRaisedMoves& raised) {
  for (int i = 1; i <= list.Count; ++i) Raise(list.Moves[i], raised);
}

void OrderRoot(TMoveList& list, int32_t key) {
  int hashFrom, hashTo;
  HashMove(key, hashFrom, hashTo);
  for (int i = 1; i <= list.Count; ++i) {
    MoveRec& m = list.Moves[i];
    if (Same(m, hashFrom, hashTo)) m.Score = HashMoveScore;
    if (Same(m, Worker.BestMove.From, Worker.BestMove.To)) m.Score = RootBestScore;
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

// One scan for the best move and the best of the others, each the earlier on equal scores: a
// move that beats the best so far pushes it to second place. With Raised the scan first gives
// each move its raised score, if it has one.
template <bool Raised>
MoveRec TMovePicker::FirstPick() {
  MoveRec* m = list_.Moves;
  if (Raised) Raise(m[1], raised_);
  int best = 1, second = 0;
  int32_t bestScore = m[1].Score, secondScore = Picked;
  for (int i = 2; i <= list_.Count; ++i) {
    const int32_t score = Raised ? Raise(m[i], raised_) : m[i].Score;
    if (score > secondScore) {
      if (score > bestScore) {
        second = best;
        secondScore = bestScore;
        best = i;
        bestScore = score;
      } else {
        second = i;
        secondScore = score;
      }
    }
  }
  const MoveRec move = m[best];
  m[best].Score = Picked;
  second_ = second;
  return move;
}

MoveRec TMovePicker::Pick() {
#ifdef ENGINE_CHECKS
  if (picked_ == 0) {
    shadow_ = list_;
    if (raise_) RaiseMoves(shadow_, raised_);
  }
  const MoveRec expected = PickNext(shadow_);
#endif
  MoveRec move;
  if (picked_ == 0) {
    move = raise_ ? FirstPick<true>() : FirstPick<false>();
  } else if (picked_ == 1 && next_ == 0) {
    move = list_.Moves[second_];
    list_.Moves[second_].Score = Picked;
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
