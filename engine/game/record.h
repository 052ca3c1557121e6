#pragma once
// The game record on the per-ply stacks: steps around every game move, take-back, replay,
// the game text and the game-end verdicts.
#include <string>

#include "engine/board/position.h"

// 1: algebraic text in the game pane ("PGN"), 0: coordinate text ("SAN").
extern uint8_t Notation;

void RecordMoveText(const MoveRec& move);
void AfterMove(const MoveRec& move);
// Stores the key and the en-passant chance of the game position at the current ply.
void StoreGamePly();
void GameEndCheck();
void UndoMove();
void RedoMove();
std::string GameSanText();
std::string GameCoordText();
// False, with a status text, when the stacks have no room for another game move.
bool GameHasRoom();
