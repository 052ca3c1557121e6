/*
 * Answers the perft command with a message on stderr and exit status 2, whatever its arguments.
 */
#include "wbengine/diagnostics.h"

#include <cstdio>

int PerftCommand(int, char**) {
  std::fprintf(stderr, "sablemir: perft is not built yet\n");
  return 2;
}
