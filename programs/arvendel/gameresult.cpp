/*
 * Records a verdict with its ply and key, or returns to undecided defaults.
 */
#include "programs/arvendel/gameresult.h"

void TGameResult::Decide(int winner, int ply, int32_t key, bool resigned) {
  text_ = winner == 1 ? "1-0" : winner == 0 ? "0-1" : "1/2-1/2";
  ply_ = ply;
  key_ = key;
  resigned_ = resigned;
}

void TGameResult::Clear() {
  *this = TGameResult();
}
