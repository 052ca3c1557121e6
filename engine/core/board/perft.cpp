/*
 * Counts leaf nodes by mutual recursion: each level makes its legal moves one at a time, counts
 * below them and unmakes them, until the last ply is counted without making it.
 */
#include "engine/core/board/perft.h"

#include "engine/core/board/legality.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movecount.h"
#include "engine/core/board/movegen.h"

uint64_t Perft(int depth) {
  if (depth <= 0) return 1;
  if (depth == 1) return uint64_t(LegalMoveCount());  // the last ply is counted, not made
  return PerftDivide(depth, nullptr);
}

uint64_t PerftDivide(int depth, void (*onMove)(const MoveRec& move, uint64_t nodes)) {
  GenerateMovesUnscored();
  const TLegality facts = PositionLegality();
  // The recursion below refills Worker.MoveList, so this level walks its own copy. The legality
  // facts are likewise taken once, before a move changes the position.
  TMoveList moves;
  moves.Count = Worker.MoveList.Count;
  for (int i = 1; i <= moves.Count; ++i) moves.Moves[i] = Worker.MoveList.Moves[i];
  uint64_t total = 0;
  for (int i = 1; i <= moves.Count; ++i) {
    if (!IsLegalMove(moves.Moves[i], facts)) continue;
    MakeMove(moves.Moves[i]);
    const uint64_t nodes = Perft(depth - 1);
    UnmakeMove();
    total += nodes;
    if (onMove) onMove(moves.Moves[i], nodes);
  }
  return total;
}
