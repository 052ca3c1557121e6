#pragma once
// The engine's playing strength: full, or a rating at which each search is held to a number of
// nodes and the move is drawn among the root's close lines. Both programs' engine moves search
// through ThinkAtStrength.
#include <cstdint>

#include "engine/core/search/limits.h"

// The rating the engine plays at; 0: full strength.
extern int32_t StrengthElo;
// The same for the window, which reaches the engine through functions only.
int32_t PlayingElo();
void SetPlayingElo(int32_t elo);

// One step of the scale: the rating, the nodes a search may visit, the root lines searched and
// how far (centipawns) below the best a line's move may be and still be drawn.
struct TStrengthRow {
  int32_t Elo;
  int64_t Nodes;
  int32_t Lines;
  int32_t MarginCp;
};
// The levels from the weakest to the strongest below full strength.
constexpr int StrengthLevelCount = 8;
const TStrengthRow& StrengthLevel(int level);  // 1..StrengthLevelCount
// The settings at a rating, between the levels on either side of it (held to the scale's ends).
TStrengthRow StrengthAt(int32_t elo);
int32_t WeakestElo();
int32_t StrongestElo();

// The engine's search of its move under `limits`: at full strength the search itself; below
// it, the node limit and the draw among close lines of StrengthAt(StrengthElo). The move is
// left in Worker.BestMove; the result is the search's score.
int32_t ThinkAtStrength(const SearchLimits& limits);
