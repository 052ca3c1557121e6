// Placeholder table until the search declares its parameters.
#include "engine/search/searchparams.h"

std::span<const Param> SearchParams() { return {}; }
