/*
 * Turns command-line text into checked numbers, a position on the board or the contents of a file.
 * The helpers return false on failure; the position and file helpers also print the reason, while
 * the number parser leaves the message to its caller.
 */
#include "programs/sablemir/diag_common.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/book/readfile.h"
#include "engine/core/board/position.h"
#include "engine/game/fen.h"
#include "engine/game/record.h"
#include "engine/game/setup.h"

namespace {

// A coordinate move as the command line writes it: e2e4, e7e8q.
bool LooksLikeMove(const char* text) {
  // The length is tested first, so the indexes up to 3 stay inside the text; a fifth character is
  // accepted whatever it is.
  const size_t n = std::strlen(text);
  return (n == 4 || n == 5) && text[0] >= 'a' && text[0] <= 'h' && text[1] >= '1' &&
         text[1] <= '8' && text[2] >= 'a' && text[2] <= 'h' && text[3] >= '1' && text[3] <= '8';
}

}  // namespace

bool ParseNumberArgument(const char* text, int min, int max, int* value) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // The end test refuses "12x", and the range is checked on the long before it is narrowed to int.
  // On failure *value keeps the caller's default.
  if (errno != 0 || *end != '\0' || n < min || n > max) return false;
  *value = int(n);
  return true;
}

bool SetUpFromArguments(int argc, char** argv) {
  std::string error;
  InitPieceList();
  NewGame();
  int first = 0;
  if (argc > 0 && std::strcmp(argv[0], "--fen") == 0) {
    if (argc < 2) {
      std::fprintf(stderr, "sablemir: --fen needs a FEN record\n");
      return false;
    }
    // The record as one argument, or its fields as separate arguments up to the first move.
    std::string fen = argv[1];
    first = 2;
    // At most argv[1] to argv[6] are joined, the six FEN fields; a shorter record ends at the
    // first move, such as e2e4.
    if (fen.find(' ') == std::string::npos)
      for (; first < argc && first < 7 && !LooksLikeMove(argv[first]); ++first)
        fen.append(" ").append(argv[first]);
    if (!SetupPosition(fen, &error)) {
      std::fprintf(stderr, "sablemir: bad FEN record: %s\n", error.c_str());
      return false;
    }
  }
  if (PlayMoves(std::vector<std::string>(argv + first, argv + argc), &error)) return true;
  std::fprintf(stderr, "sablemir: %s\n", error.c_str());
  return false;
}

bool ReadArgumentFile(const char* file, int64_t maxBytes, std::string* text) {
  std::string why;
  const FileRead read = ReadRegularFile(file, maxBytes, text, &why);
  if (read == FileRead::Read) return true;
  if (read == FileRead::Refused)
    std::fprintf(stderr, "sablemir: cannot read the file '%s': %s\n", file, why.c_str());
  else
    std::fprintf(stderr, "sablemir: cannot read the file '%s'\n", file);
  return false;
}
