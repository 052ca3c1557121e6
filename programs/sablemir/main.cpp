// Sablemir: with no arguments the chess engine (WinBoard, or UCI when the first line is "uci");
// with arguments a command-line diagnostic.
#include <cstdio>
#include <cstring>

#include "engine/core/variant.h"
#include "programs/config/datafolder.h"
#include "programs/sablemir/diagnostics.h"
#include "programs/sablemir/host.h"

namespace {

struct Command {
  const char* Name;
  const char* Usage;
  int (*Run)(int argc, char** argv);
};

const Command Commands[] = {
    {"perft",
     "perft DEPTH [--fen FEN] [MOVE ...]\n"
     "                         count leaf nodes after the given moves (from the FEN record)",
     PerftCommand},
    {"bench", "bench [DEPTH]            search the bench positions (default depth 8)",
     BenchCommand},
    {"eval",
     "eval [--fen FEN] [MOVE ...]\n"
     "                         evaluation for the side to move after the moves",
     EvalCommand},
    {"evalspeed", "evalspeed                evaluations per second without the caches",
     EvalSpeedCommand},
    {"epd", "epd FILE [--movetime MS] [--depth N]  solve a test suite (default 1000 ms a move)",
     EpdCommand},
    {"pgn",
     "pgn FILE [--write]       replay each game of a PGN file: its final FEN record, or with\n"
     "                         --write the game written back as PGN",
     PgnCommand},
    {"tables", "tables                   byte sizes of the large fixed tables", TablesCommand},
};

// The engine works in the folder it was started in when that holds its books or settings (as
// xboard's -fd gives), otherwise in a per-user copy of the installed data.
const DataFolderPlaces EnginePlaces = {.Markers = {"sablemir.ini", "books/MainBook.obk"},
                                       .Installed = {SABLEMIR_DATA_FROM_PROGRAM},
                                       .UserFolder = "sablemir"};

void PrintHelp() {
  std::puts("Usage: sablemir [COMMAND]");
  std::puts("  (no command)             run as a chess engine on stdin/stdout: WinBoard");
  std::puts("                           protocol, or UCI when the first line is \"uci\"");
  for (const Command& c : Commands) std::printf("  %s\n", c.Usage);
  std::puts("  --version                print the version");
  std::puts("  --help                   print this text");
}

}  // namespace

int main(int argc, char** argv) {
  SelectVariant(Variant::Sablemir);
  if (argc < 2) {
    EnterDataFolder(EnginePlaces);
    return RunWinBoardEngine();
  }
  const char* name = argv[1];
  if (std::strcmp(name, "--version") == 0) {
    std::puts(SABLEMIR_NAME);
    return 0;
  }
  if (std::strcmp(name, "--help") == 0) {
    PrintHelp();
    return 0;
  }
  for (const Command& c : Commands)
    if (std::strcmp(name, c.Name) == 0) return c.Run(argc - 2, argv + 2);
  std::fprintf(stderr, "sablemir: unknown command '%s' (try --help)\n", name);
  return 2;
}
