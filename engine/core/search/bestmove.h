#pragma once
// The engine's chosen move, from the book or the search.
#include "engine/core/board/position.h"

extern constinit thread_local MoveRec BestMove;
