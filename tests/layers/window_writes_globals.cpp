// A window-side object that keeps the game's state by hand, the faults the game layer's
// operations replace: it takes a move back by writing the record's ply (a core variable) and
// starts the clock by writing the clocks' side (a game-layer variable). The window symbol check
// must name both.
#include "engine/game/clock.h"
#include "engine/game/record.h"

void TakeBackByHand() {
  Ply = LastPly - 1;
  ClockSide = Position.SideToMove;
}
