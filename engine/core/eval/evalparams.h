#pragma once
// The evaluation's parameter table: every weight and switch, keyed by its configuration key,
// grouped as the configuration file groups them (each row's Place says where its line stands). Rows
// whose Variants lack the running program's variant do not exist in that program's engine; B_VALUE
// has one row per variant because its default differs.
#include <span>

#include "engine/core/params.h"

std::span<const Param> EvalParams();

// True when the row belongs to the engine of the selected variant.
bool InCurrentVariant(const Param& p);
