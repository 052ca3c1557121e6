// Arvendel's entry point. Without arguments it opens the main window; the options print the
// version, an evaluation report or a screenshot without needing a user at the screen.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/variant.h"

namespace {

void PrintHelp() {
  std::puts("Usage: arvendel [OPTION]");
  std::puts("  (no option)                  open the chess window");
  std::puts("  --version                    print the version");
  std::puts("  --report [MOVE ...]          print the evaluation details after the moves");
  std::puts("  --screenshot FILE [MOVE ...] save a picture of the window after the moves");
  std::puts("  --help                       print this text");
}

int ReportCommand(const std::vector<std::string>&) {
  std::puts("Evaluation details are not built yet");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SelectVariant(Variant::Arvendel);
  if (argc > 1) {
    const char* option = argv[1];
    std::vector<std::string> moves(argv + 2, argv + argc);
    if (std::strcmp(option, "--version") == 0) {
      std::puts("Arvendel 1.03");
      return 0;
    }
    if (std::strcmp(option, "--help") == 0) {
      PrintHelp();
      return 0;
    }
    if (std::strcmp(option, "--report") == 0) return ReportCommand(moves);
    std::fprintf(stderr, "arvendel: unknown option %s\n", option);
    PrintHelp();
    return 2;
  }
  std::fprintf(stderr, "arvendel: the window is not built yet\n");
  return 1;
}
