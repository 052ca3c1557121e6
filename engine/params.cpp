/*
 * Finds a table's first entry with exactly this key, or null.
 */
#include "engine/params.h"

const Param* FindParam(std::span<const Param> table, std::string_view key) {
  for (const Param& p : table)
    if (key == p.Key) return &p;
  return nullptr;
}
