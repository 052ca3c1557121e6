// Command lines through ExecuteCommand: the first byte picks the variant (odd: Sablemir), the
// rest is lines of moves and commands ("fen RECORD" sets a position up first). Each input
// plays in a new game with the shipped books.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUpEngine();
  FuzzLoadShippedBooks(DATA_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzNewGame(data[0] & 1 ? Variant::Sablemir : Variant::Arvendel);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const std::string& line : SplitLines(text))
    if (!RunFenLine(line)) RunFuzzCommand(line);
  return 0;
}
