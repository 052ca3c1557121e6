// An engine-core object that calls up into the game layer (the interpreter's command), the
// wrong direction: built against the engine core alone, it must not link.
#include <string>

#include "engine/core/board/position.h"

void ExecuteCommand(const std::string& line);

int main() {
  ExecuteCommand("new");
  return Worker.Ply;
}
