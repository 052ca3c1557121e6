#include "engine/core/search/bestmove.h"

MoveRec BestMove = {NoSquare, NoSquare, 0, 0, 0};
