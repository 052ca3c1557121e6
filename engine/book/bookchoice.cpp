/*
 * Picks a book move by weighted chance. ChooseMove scores the rows matching the current position
 * with EntryScore, keeps the best and accepts it if ParseMove finds it. BookProbe asks the guide
 * slot first, then the main slot, and puts a hit in Worker.BestMove.
 */
#include "engine/book/bookchoice.h"

#include <algorithm>

#include "engine/book/bookrandom.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/worker.h"

int32_t OutOfBookCount = 0;

int32_t EntryScore(const BookEntry& row) {
  if (row.Frequency <= 0) return 0;
  const int64_t r = int64_t(BookRandomBelow(static_cast<uint32_t>(row.Frequency))) + 1;
  int64_t score = r;
  switch (row.Mark) {
    case Bad:
      score = r - 2000;
      break;
    case Fine:
      score = r * 2;
      break;
    case Great:
      score = r + 1000;
      break;
    case Dubious:
      score = r / 2;
      break;
    default:
      break;
  }
  // Frequencies near the top of the range would overflow a doubled or raised score.
  return static_cast<int32_t>(std::min<int64_t>(score, INT32_MAX));
}

std::string ChooseMove(int slot, MoveRec* move) {
  if (slot != GuideSlot && slot != MainSlot) return "NONE";
  const std::string key = CurrentBookKey();
  std::string result = "NONE";
  // Starting at 0 with a strict comparison shuts out weak draws: a Bad row drawing 1500 scores
  // -500, and a Dubious one drawing 1 scores 0.
  int32_t best = 0;
  const int last = std::clamp(EntryCount, 0, BookCapacity);
  for (int i = 1; i <= last; ++i) {
    const BookEntry& row = BookTable[slot][i];
    if (row.Key.View() != key || row.Frequency <= 0 || row.Move.View() == "FILL") continue;
    const int32_t score = EntryScore(row);
    if (score > best) {
      best = score;
      result = std::string(row.Move.View());
    }
  }
  if (result == "NONE" || result.size() != 4) return "NONE";
  const MoveRec found = ParseMove(result);
  if (found.From == NoSquare) return "NONE";
  if (move) *move = found;
  return result;
}

bool BookProbe() {
  // Five misses still allow a probe; the sixth silences the book. The counter is not changed here.
  if (OutOfBookCount > 5) return false;
  for (int slot : {GuideSlot, MainSlot}) {
    MoveRec move;
    if (ChooseMove(slot, &move) != "NONE") {
      Worker.BestMove = move;
      return true;
    }
  }
  return false;
}
