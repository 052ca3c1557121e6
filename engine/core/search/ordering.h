#pragma once
// Move ordering: raising the hash move and the killers in a node's own copy of the move list,
// and picking the best remaining move.
#include <cstdint>

#include "engine/core/board/movegen.h"

constexpr int32_t HashMoveScore = 20000000;
constexpr int32_t Killer1Score = 10000101;
constexpr int32_t Killer2Score = 10000100;
constexpr int32_t RootBestScore = 2147483647;

// Copies the generated moves (places 1..Count) of the global list into `list`.
void CopyMoveList(TMoveList& list);
// The square pairs (from | to << 8) of the moves an interior node raises above the generator's
// scores: the hash move of its key and its two killers. Pairs no move has stand for none.
struct TRaisedMoves {
  uint32_t Hash, Killer1, Killer2;
};
class TWorker;
TRaisedMoves NodeRaisedMoves(const TWorker& worker, int32_t key, int depth);
// Gives the raised moves their scores: the hash move wins over killer 1, killer 1 over killer 2.
void RaiseMoves(TMoveList& list, const TRaisedMoves& raised);
// Root: the hash move of `key`, then the move equal to Worker.BestMove.
void OrderRoot(TMoveList& list, int32_t key);
// The best remaining move (the earlier on equal scores), marked as picked in the list.
MoveRec PickNext(TMoveList& list);

// Gives the moves of a node's list in the order of repeated PickNext calls, each once. Most
// nodes stop after a move or two: the first pick scans the list once for the best and the
// second-best move; a node that goes on has the rest sorted once, stably, so the order (ties
// included) stays the same, and takes them in turn.
class TMovePicker {
 public:
  explicit TMovePicker(TMoveList& list) : list_(list) {}
  // An interior node's picker, which gives the raised moves their scores (as RaiseMoves does)
  // in the scan of its first pick instead of a pass of their own over the list.
  TMovePicker(TMoveList& list, const TRaisedMoves& raised)
      : list_(list), raised_(raised), raise_(true) {}
  MoveRec Next() { return next_ != 0 && !CheckedPicks ? list_.Moves[next_++] : Pick(); }
  // The move that the next call of Next gives, where it is known without more work than Next
  // would do anyway: after the first pick, and once the rest is sorted; otherwise, and when no
  // move is left, none. For loading the slots of the next move's position early.
  const MoveRec* Peek() const {
    // Once sorted, next_ - 1 moves of the sorted part and the two scanned ones are given.
    if (next_ != 0) return next_ + 1 < list_.Count ? &list_.Moves[next_] : nullptr;
    return picked_ == 1 && list_.Count > 1 ? &list_.Moves[second_] : nullptr;
  }

 private:
#ifdef ENGINE_CHECKS
  static constexpr bool CheckedPicks = true;  // every pick goes through Pick's comparison
#else
  static constexpr bool CheckedPicks = false;
#endif
  MoveRec Pick();
  template <bool Raised>
  MoveRec FirstPick();

  TMoveList& list_;
  TRaisedMoves raised_{};
  bool raise_ = false;
  int picked_ = 0;  // moves given so far
  int next_ = 0;    // once the list is sorted, the place of the next move to give
  int second_ = 0;  // after the first pick, the place of the move the second pick gives
#ifdef ENGINE_CHECKS
  TMoveList shadow_;  // the list as PickNext alone would leave it, for the comparison
#endif
};
