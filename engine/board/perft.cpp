/*
 * Counts leaves recursively: a node generates its moves, filters them with legality facts computed
 * once, and makes and unmakes the legal ones.
 */
#include "engine/board/perft.h"

#include "engine/board/legality.h"
#include "engine/board/makemove.h"
#include "engine/board/movegen.h"

uint64_t Perft(int depth) {
  if (depth <= 0) return 1;
  GenerateMoves();
  const TLegality facts = PositionLegality();
  if (depth == 1) {
    // The last ply is counted without making its moves.
    uint64_t legal = 0;
    for (int i = 1; i <= MoveList.Count; ++i) legal += IsLegalMove(MoveList.Moves[i], facts);
    return legal;
  }
  // Deeper calls refill the global MoveList, so this node walks its own copy.
  TMoveList moves;
  moves.Count = MoveList.Count;
  for (int i = 1; i <= moves.Count; ++i) moves.Moves[i] = MoveList.Moves[i];
  uint64_t nodes = 0;
  for (int i = 1; i <= moves.Count; ++i) {
    if (!IsLegalMove(moves.Moves[i], facts)) continue;
    MakeMove(moves.Moves[i]);
    nodes += Perft(depth - 1);
    UnmakeMove();
  }
  return nodes;
}
