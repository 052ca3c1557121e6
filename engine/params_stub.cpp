// Placeholder tables until the evaluation and the search declare their parameters.
#include "engine/eval/evalparams.h"
#include "engine/search/searchparams.h"

std::span<const Param> EvalParams() { return {}; }
std::span<const Param> SearchParams() { return {}; }
