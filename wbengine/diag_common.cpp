/*
 * Turns command-line text into range-checked numbers and a played position, reporting failure by
 * returning false.
 */
#include "wbengine/diag_common.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/game/setup.h"

bool ParseNumberArgument(const char* text, int min, int max, int* value) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // Overflow shows only in errno, hence the reset above; "12x" stops at x and leaves *value
  // unwritten.
  if (errno != 0 || *end != '\0' || n < min || n > max) return false;
  *value = int(n);
  return true;
}

bool SetUpFromArguments(int argc, char** argv) {
  std::vector<std::string> moves(argv, argv + argc);
  std::string error;
  if (PlayMovesFromStart(moves, &error)) return true;
  std::fprintf(stderr, "sablemir: %s\n", error.c_str());
  return false;
}
