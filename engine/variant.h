#pragma once
// The two engine variants built from this code base. A program selects its variant once at
// start-up, before anything else runs; the places where the variants differ test it.
#include <cstdint>

enum class Variant : uint8_t { Arvendel, Sablemir };

void SelectVariant(Variant v);
Variant CurrentVariant();
inline bool IsSablemir() { return CurrentVariant() == Variant::Sablemir; }
