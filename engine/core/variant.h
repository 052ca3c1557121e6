#pragma once
// The two engine variants built from this code base. A program selects its variant once at
// start-up, before anything else runs; the places where the variants differ test it.
#include <cstdint>

// The programs' names with their versions, as --version, the window title, the About text
// and the UCI id give them (macros, so that longer texts can be joined to them).
#define ARVENDEL_NAME "Arvendel 1.03"
#define SABLEMIR_NAME "Sablemir 0.49"

enum class Variant : uint8_t { Arvendel, Sablemir };

void SelectVariant(Variant v);
Variant CurrentVariant();
inline bool IsSablemir() {
  return CurrentVariant() == Variant::Sablemir;
}
