/*
 * Keeps the current output non-null: SetOutput(nullptr) restores the silent one.
 */
#include "engine/core/output.h"

namespace {
EngineOutput silent;
EngineOutput* current = &silent;
}  // namespace

EngineOutput& Output() {
  return *current;
}
void SetOutput(EngineOutput* output) {
  current = output ? output : &silent;
}
