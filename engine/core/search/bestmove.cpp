/*
 * Each thread has its own best move, which starts with both squares NoSquare.
 */
#include "engine/core/search/bestmove.h"

constinit thread_local MoveRec BestMove = {NoSquare, NoSquare, 0, 0, 0};
