#pragma once
// The texts of the UCI engine's replies: moves with their promotion letter, scores as
// "cp N" or "mate N", and principal lines as UCI move lists.
#include <cstdint>
#include <string>

#include "engine/core/board/position.h"
#include "engine/core/search/linetext.h"
#include "engine/game/analysis.h"  // MateMoves

// "e7e8q": coordinate text, with the piece letter of a promotion (a queen when none is set).
std::string UciMove(const MoveRec& move);
// "cp 35", or "mate 3" / "mate -2" for a mate score found by an iteration of that depth.
std::string UciScore(int depth, int32_t score);
// The search's line as UCI moves ("e2e4 e7e5"), each promotion with its letter; the marker that
// ends it is dropped.
std::string UciLine(const TLineText& line);
// The same as a WinBoard thinking line shows it: each move followed by a blank, then the marker
// ("e7e8q d8e8 [hash] "); every move is written.
std::string ThinkingLine(const TLineText& line);
