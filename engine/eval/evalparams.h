#pragma once
// The evaluation's parameter table: every weight and switch, keyed by its configuration key.
#include <span>

#include "engine/params.h"

std::span<const Param> EvalParams();
