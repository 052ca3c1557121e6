// tables: the byte sizes of the large fixed tables, which the memory benchmark holds the
// programs' resident size against.
#include <cstdio>

#include "engine/book/booktable.h"
#include "engine/core/eval/teval.h"
#include "engine/core/search/hashtable.h"
#include "programs/sablemir/diagnostics.h"

int TablesCommand(int argc, char**) {
  if (argc != 0) {
    std::fprintf(stderr, "sablemir: tables takes no arguments\n");
    return 2;
  }
  struct Row {
    const char* Name;
    size_t Bytes;
  };
  const Row rows[] = {
      {"transposition table", HashTableBytes()},
      {"evaluation cache", sizeof(TEvalCaches::EvalCache)},
      {"pawn cache", sizeof(TEvalCaches::PawnCache)},
      {"book slots", sizeof BookTable},
      {"comments table", sizeof CommentTable},
  };
  size_t total = 0;
  for (const Row& r : rows) {
    std::printf("%s: %zu bytes\n", r.Name, r.Bytes);
    total += r.Bytes;
  }
  std::printf("total: %zu bytes\n", total);
  return 0;
}
