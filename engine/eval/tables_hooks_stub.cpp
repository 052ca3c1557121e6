// Placeholder until the evaluation lands: material only, no tables.
#include "engine/board/position.h"
#include "engine/eval/evaluate.h"
#include "engine/eval/tables_hooks.h"

void BuildBlackTables() {}
void ClearPawnsOnFile() {}

// The flag is ignored, as nothing is cached here. Knight and pawn against a rook give 420 - 500 =
// -80 for white before SideSign is applied. The working fields of Eval are not written.
int32_t Evaluate(bool) {
  const int8_t* b = Position.Board;
  int32_t white = 100 * b[WhitePawnCount] + 320 * b[WhiteKnightCount] + 330 * b[WhiteBishopCount] +
                  500 * b[WhiteRookCount] + 925 * b[WhiteQueenCount];
  int32_t black = 100 * b[BlackPawnCount] + 320 * b[BlackKnightCount] + 330 * b[BlackBishopCount] +
                  500 * b[BlackRookCount] + 925 * b[BlackQueenCount];
  return (white - black) * SideSign();
}
