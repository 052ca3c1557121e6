#pragma once
// The search's parameter table: switches, margins and the resign keys, each a field of the one
// TSearch object. FUT_1, FUT_2 and RAZOR have two rows under the same key, the switch first and
// then the margin: a file line "FUT_1 OFF" clears the switch, "FUT_1 150" sets the switch and
// the margin, and the writer writes the margin or OFF.
#include <span>

#include "engine/core/params.h"

std::span<const Param> SearchParams();
