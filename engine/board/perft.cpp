#include "engine/board/perft.h"

#include "engine/board/makemove.h"
#include "engine/board/movegen.h"

uint64_t Perft(int depth) {
  if (depth <= 0) return 1;
  GenerateMoves();
  TMoveList moves;
  moves.Count = MoveList.Count;
  for (int i = 1; i <= moves.Count; ++i) moves.Moves[i] = MoveList.Moves[i];
  uint64_t nodes = 0;
  for (int i = 1; i <= moves.Count; ++i) {
    MakeMove(moves.Moves[i]);
    if (!LastMoveWasIllegal()) nodes += depth == 1 ? 1 : Perft(depth - 1);
    UnmakeMove();
  }
  return nodes;
}
