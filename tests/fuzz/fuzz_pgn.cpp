// Game files through the PGN reader and loader. Every game of the input is replayed: a game
// that loads must be written back to a text that reads and loads to the same moves; a game
// that is refused must leave the game on the stacks as it was, with a line inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/board/position.h"
#include "engine/game/fen.h"
#include "engine/game/pgn.h"
#include "engine/game/record.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "pgn: %s\n", what);
  std::abort();
}

std::vector<MoveRec> GameMoves() {
  return std::vector<MoveRec>(Worker.MoveHistory + 1, Worker.MoveHistory + LastPly + 1);
}

bool SameMoves(const std::vector<MoveRec>& a, const std::vector<MoveRec>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].From != b[i].From || a[i].To != b[i].To || a[i].Promotion != b[i].Promotion)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUpEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzNewGame(Variant::Arvendel);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text) lines += c == '\n';
  for (const TPgnGame& game : ReadPgnGames(text)) {
    if (game.Moves.size() != game.MoveLines.size()) Fail("a move without its line");
    const std::vector<MoveRec> before = GameMoves();
    const std::string fenBefore = PositionFen();
    int line = 0;
    std::string reason;
    if (!LoadPgnGame(game, &line, &reason)) {
      if (reason.empty() || line < 1 || line > lines) Fail("a refusal without a reason or line");
      if (!SameMoves(GameMoves(), before) || PositionFen() != fenBefore)
        Fail("a refused game changed the game");
      CheckInvariants("refused game");
      continue;
    }
    CheckInvariants("loaded game");
    if (Worker.Ply != LastPly) Fail("a loaded game is not shown at its end");
    const std::vector<MoveRec> loaded = GameMoves();
    const std::string fen = PositionFen();
    const std::string written = WritePgn({"", "", "", "", "", "", game.Result});
    const std::vector<TPgnGame> again = ReadPgnGames(written);
    if (again.size() != 1 || !LoadPgnGame(again[0], &line, &reason))
      Fail("a written game does not load again");
    if (!SameMoves(GameMoves(), loaded) || PositionFen() != fen)
      Fail("a written game loads to other moves");
  }
  return 0;
}
