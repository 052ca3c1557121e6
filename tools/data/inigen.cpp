// Writes the default configuration files of both programs, as the configuration writer saves
// the built-in settings:  inigen <data folder>
#include <filesystem>
#include <iostream>

#include "programs/config/configfile.h"
#include "engine/core/eval/styles.h"
#include "engine/core/eval/teval.h"
#include "engine/core/search/search.h"
#include "engine/core/variant.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: inigen <data folder>\n";
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  const struct {
    Variant variant;
    const char* file;
  } programs[] = {{Variant::Arvendel, "arvendel.ini"}, {Variant::Sablemir, "sablemir.ini"}};
  for (const auto& program : programs) {
    SelectVariant(program.variant);
    CreateEval();
    Search.SetDefaults();
    ResetStyleSettings();
    if (!SaveConfigFile(program.file)) {
      std::cerr << "cannot write " << program.file << "\n";
      return 1;
    }
  }
  FreeEval();
  return 0;
}
