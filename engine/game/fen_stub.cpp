// Placeholder until the FEN reader lands.
#include "engine/game/fen.h"

bool SetupPosition(std::string_view, std::string* reason) {
  if (reason) *reason = "FEN positions are not supported yet";
  return false;
}

std::string PositionFen() {
  return {};
}
