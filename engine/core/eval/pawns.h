#pragma once
// Pawn terms: the cached pawn-structure score and the per-pawn dynamic terms.
#include <cstdint>

#include "engine/core/worker.h"

// The pawns of a colour on a file (Worker.PawnsOnFile).
inline int PawnsOn(int colour, int file) {
  return Worker.PawnsOnFile[colour][file + 1];
}
// Counts the pawns on each file and fills Worker.BoardSets (boardsets.h) in one pass over the piece
// list: the first step of an evaluation.
void CountPawnFiles();

// The pawn-structure score, white's point of view, from PawnCache when useCache holds.
int32_t PawnStructure(bool useCache = true);
// One pawn's share of the structure score and its parts, the colour's own point of view.
int32_t PawnStatic(int colour, int sq);
int32_t PawnBaseValue(int sq);
bool IsPassed(int colour, int sq);
int32_t PassedValue(int colour, int sq);
bool IsWeak(int colour, int sq);
int32_t WeakValue(int colour, int sq);
// The uncached terms of one pawn (threats, blocked centre pawns, fianchettos), own view.
// Out of line, like the piece terms (see pieces.h).
[[gnu::noinline]] int32_t PawnDynamic(int colour, int sq);
// By colour: the squares where PawnDynamic has a pattern for a pawn of that colour (c2 d2 e2
// b3 c3 f3 g3 c5 from white's side, ranks mirrored for black; bits rank * 8 + file). Sablemir
// counts no pawn threats, so there a pawn elsewhere adds nothing and its term is not called.
inline constexpr uint64_t PawnPatternSets[2] = {__builtin_bswap64(0x0000000400661C00ull),
                                                0x0000000400661C00ull};
// Sablemir's PawnDynamic of the colour's pawns on those squares, summed.
int32_t SablemirPawnPatterns(int colour);
