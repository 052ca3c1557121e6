// Move texts through ParseMove and UserMove: the first byte picks the variant, each further
// line is a move text for the side to move ("undo" takes one back and "fen RECORD" sets a
// position up, so that inputs can explore a game tree). A move found must be one of the position's
// generated moves with the squares the text names, and its coordinate text must find it again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/game/interpreter.h"
#include "engine/game/record.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

[[noreturn]] void Fail(const std::string& text, const char* what) {
  std::fprintf(stderr, "move text \"%.200s\": %s\n", text.c_str(), what);
  std::abort();
}

bool IsGenerated(const MoveRec& move) {
  GenerateMoves();
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    const MoveRec& m = Worker.MoveList.Moves[i];
    if (m.From == move.From && m.To == move.To && m.Kind == move.Kind) return true;
  }
  return false;
}

void TryMoveText(const std::string& text) {
  const MoveRec move = ParseMove(text);
  if (move.From == NoSquare) {
    if (UserMove(text, false)) Fail(text, "played although no move was found");
    return;
  }
  if (!IsGenerated(move)) Fail(text, "not a generated move");
  const std::string coord = MoveToCoord(move);
  if (text.compare(0, 4, coord) != 0) Fail(text, "found a move on other squares");
  const MoveRec again = ParseMove(coord);
  if (again.From != move.From || again.To != move.To) Fail(text, "coordinate text differs");
  if (MoveToSan(move).empty()) Fail(text, "no algebraic text");
  const int32_t plyBefore = Worker.Ply;
  if (UserMove(text, false) && Worker.Ply != plyBefore + 1)
    Fail(text, "played but the ply is wrong");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUpEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzNewGame(data[0] & 1 ? Variant::Sablemir : Variant::Arvendel);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const std::string& line : SplitLines(text)) {
    if (line == "undo")
      UndoMove();
    else if (!RunFenLine(line))
      TryMoveText(line);
    CheckInvariants(line.c_str());
  }
  return 0;
}
