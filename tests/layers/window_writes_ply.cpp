// A window-side object that takes a move back by writing the record's ply itself, the fault
// the game layer's operations replace: the window symbol check must name Ply and LastPly.
#include "engine/game/record.h"

void TakeBackByHand() {
  Ply = LastPly - 1;
}
