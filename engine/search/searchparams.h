#pragma once
// The search's parameter table: switches, margins and the resign keys.
#include <span>

#include "engine/params.h"

std::span<const Param> SearchParams();
