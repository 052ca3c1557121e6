// Placeholder until the opening book lands: the book never has a move.
#include "book/bookchoice.h"

int32_t OutOfBookCount = 0;

bool BookProbe() {
  return false;
}
