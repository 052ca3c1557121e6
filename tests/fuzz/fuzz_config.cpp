// Configuration files through LoadConfigFile: the first byte picks the variant (bit 0, odd:
// Sablemir) and the origin (bit 1: a style or layout file), the rest is the file. Whatever
// the file sets, the evaluation of a few positions and a short search must stay clean.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/book/booktable.h"
#include "programs/config/configfile.h"
#include "programs/config/settings.h"
#include "engine/core/eval/evalparams.h"
#include "engine/core/eval/evaluate.h"
#include "engine/core/eval/styles.h"
#include "engine/core/eval/teval.h"
#include "engine/game/bench_positions.h"
#include "engine/game/record.h"
#include "engine/game/setup.h"
#include "engine/core/search/search.h"
#include "engine/core/search/searchparams.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "configuration: %s\n", what);
  std::abort();
}

// Every parameter back at the selected variant's default, as a program starts.
void ResetSettings() {
  FuzzDefaultParameters();
  Settings = TWindowSettings{};
  Language = 0;
  Notation = 1;
  MainBookName = "books/MainBook.obk";
  GuideBookName = "books/GuideBook.obk";
}

void WriteFile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// The start position and two bench positions, each evaluated without the cache.
void EvaluateSomePositions() {
  const auto positions = BenchPositions();
  for (const char* moves : {"", positions[3], positions[positions.size() - 1]}) {
    std::istringstream in(moves);
    std::vector<std::string> list;
    for (std::string m; in >> m;) list.push_back(m);
    if (!PlayMovesFromStart(list, nullptr)) std::abort();
    AssignStyleWeights();
    Evaluate(false);
    FuzzTablesUsed();
    CheckInvariants(moves);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUpEngine();
  EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzNewGame(data[0] & 1 ? Variant::Sablemir : Variant::Arvendel);
  ResetSettings();
  const ConfigOrigin origin = data[0] & 2 ? ConfigOrigin::DataFile : ConfigOrigin::UserFile;
  WriteFile("fuzz.ini", data + 1, size - 1);
  if (!LoadConfigFile("fuzz.ini", origin)) std::abort();
  // A style or layout file may name only files inside the working folder.
  if (origin == ConfigOrigin::DataFile)
    for (const auto& [name, start] : {std::pair{&MainBookName, "books/MainBook.obk"},
                                      std::pair{&GuideBookName, "books/GuideBook.obk"}})
      if (*name != start && !IsSafeDataPath(*name)) Fail("a data file set an unsafe book name");
  // What the writer makes of the settings reads back to the same settings.
  const std::string written = ConfigFileText();
  if (!SaveConfigFile("written.ini")) Fail("the settings could not be written");
  ResetSettings();
  if (!LoadConfigFile("written.ini")) Fail("the written file is missing");
  if (ConfigFileText() != written) Fail("the written file reads back to other settings");
  EvaluateSomePositions();
  FuzzNewGame(CurrentVariant());
  RunFuzzCommand("sd 2");
  RunFuzzCommand("go");
  return 0;
}
