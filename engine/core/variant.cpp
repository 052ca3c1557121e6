/*
 * Holds the program's one variant choice, Arvendel until SelectVariant replaces it.
 */
#include "engine/core/variant.h"

namespace {
Variant selected = Variant::Arvendel;
}

void SelectVariant(Variant v) {
  selected = v;
}
Variant CurrentVariant() {
  return selected;
}
