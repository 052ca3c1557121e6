// Placeholder table until the evaluation declares its parameters.
#include "engine/eval/evalparams.h"

std::span<const Param> EvalParams() { return {}; }
