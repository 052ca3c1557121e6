// A window-side object that keeps the engine's state by hand, the faults the operations of the
// game layer and the book replace: it takes a move back by writing the record's ply (a field of
// the core's Worker), starts the clock by writing the clocks' side (a game-layer variable) and
// switches the edited book slot by writing it (a book variable). The window symbol check must name
// all three.
#include "engine/book/booktable.h"
#include "engine/game/clock.h"
#include "engine/game/record.h"

void TakeBackByHand() {
  Worker.Ply = LastPly - 1;
  ClockSide = Worker.Position.SideToMove;
}

void SwitchBookByHand() {
  CurrentSlot = GuideSlot;
}
