/*
 * Finds a parameter row by linear scan, comparing key text rather than pointers.
 */
#include "engine/core/params.h"

const Param* FindParam(std::span<const Param> table, std::string_view key,
                       std::optional<ParamKind> kind) {
  for (const Param& p : table)
    if (key == p.Key && (!kind || p.Kind == *kind)) return &p;
  return nullptr;
}
