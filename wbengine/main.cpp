// Sablemir: with no arguments the WinBoard engine; with arguments a command-line diagnostic.
#include <cstdio>
#include <cstring>

#include "engine/variant.h"

int main(int argc, char** argv) {
  SelectVariant(Variant::Sablemir);
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("Sablemir 0.49");
    return 0;
  }
  return 0;
}
