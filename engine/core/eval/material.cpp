/*
 * Sums white's material corrections minus black's, using the piece counters kept in the board
 * array.
 */
#include "engine/core/eval/material.h"

#include "engine/core/eval/relative.h"

int32_t MaterialAdjustments() {
  const int8_t* b = Worker.Position.Board;
  int32_t v = 0;
  if (b[WhiteBishopCount] > 1) v += Eval->B_PAIR;
  if (b[BlackBishopCount] > 1) v -= Eval->B_PAIR;
  if (Eval->SCALE_MATERIAL) {
    // Knights gain I per own pawn, rooks lose 2 x I per own pawn.
    const int32_t i = Eval->IMBALANCE_CORRECTION;
    // With i = 3 and eight own pawns, two knights add 48 and two rooks take off 96.
    v += b[WhiteKnightCount] * b[WhitePawnCount] * i - b[BlackKnightCount] * b[BlackPawnCount] * i -
         2 * b[WhiteRookCount] * b[WhitePawnCount] * i +
         2 * b[BlackRookCount] * b[BlackPawnCount] * i;
  }
  // Paid once per side: three rooks earn no more than two.
  if (b[WhiteRookCount] > 1) v += Eval->R_PAIR;
  if (b[BlackRookCount] > 1) v -= Eval->R_PAIR;
  return v;
}
