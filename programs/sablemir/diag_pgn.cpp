// pgn FILE [--write]: replays every game of a game file and prints its final position.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/board/position.h"
#include "engine/game/bench_positions.h"
#include "engine/game/fen.h"
#include "engine/game/pgn.h"
#include "engine/game/record.h"
#include "programs/sablemir/diag_common.h"
#include "programs/sablemir/diagnostics.h"

namespace {

// The largest game file read: games are read one at a time, so memory stays near this.
constexpr int64_t MaxPgnFileBytes = 1LL << 30;

}  // namespace

int PgnCommand(int argc, char** argv) {
  const char* file = nullptr;
  bool write = false, bad = false;
  for (int i = 0; i < argc && !bad; ++i) {
    if (std::strcmp(argv[i], "--write") == 0)
      write = true;
    else if (argv[i][0] != '-' && !file)
      file = argv[i];
    else
      bad = true;
  }
  if (bad || !file) {
    std::fprintf(stderr, "sablemir: pgn takes a file, then optionally --write\n");
    return 2;
  }
  std::string text;
  if (!ReadArgumentFile(file, MaxPgnFileBytes, &text)) return 2;

  // Keys for the repetition verdicts, without reading or creating "rand.dat".
  SetFixedKeys();
  InitPieceList();
  NewGame();
  TPgnReader reader(text);
  int refused = 0;
  size_t n = 0;
  for (TPgnGame game; reader.Next(&game); ++n) {
    int line = 0;
    std::string reason;
    if (!LoadPgnGame(game, &line, &reason)) {
      ++refused;
      std::printf("error: game %zu refused at line %d: %s\n", n + 1, line, reason.c_str());
      continue;
    }
    if (write)
      std::fputs(WritePgn({game.Tag("Event"), game.Tag("Site"), game.Tag("Date"), game.Tag("Round"),
                           game.Tag("White"), game.Tag("Black"), game.Result})
                     .c_str(),
                 stdout);
    else
      std::printf("%s\n", PositionFen().c_str());
  }
  if (n == 0) {
    std::fprintf(stderr, "sablemir: the file '%s' holds no game\n", file);
    return 2;
  }
  return refused > 0 ? 2 : 0;
}
