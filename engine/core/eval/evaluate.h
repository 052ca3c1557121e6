#pragma once
// The static evaluation of the global position, side to move's view, in centipawns.
#include <cstdint>

// The evaluation's bound: whatever the weights, a static score stays within +-MaxEvaluation,
// below the search's mate scores (beyond +-9900) and the score at which it tests a move for
// stalemate (-9000), so that no weight can make a position look like a mate.
constexpr int32_t MaxEvaluation = 8000;

// From EvalCache when useCache holds and the key matches; otherwise every term is computed
// (the working fields of Eval then hold this position's values) and the cache is written.
int32_t Evaluate(bool useCache);
// The same for the variant `Sablemir`, which must be the one selected (the search, which has
// chosen it once, calls this).
template <bool Sablemir>
int32_t EvaluateOf(bool useCache);

// The full computation without reading either cache (for speed measurements).
int32_t EvaluateUncached();
