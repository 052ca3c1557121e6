#pragma once
// The game record on the per-ply stacks: steps around every game move, take-back, replay,
// the game text and the game-end verdicts.
#include <string>

#include "engine/board/position.h"
#include "engine/output.h"

// 1: algebraic text in the game pane ("PGN"), 0: coordinate text ("SAN").
extern uint8_t Notation;

void RecordMoveText(const MoveRec& move);
void AfterMove(const MoveRec& move);
// Stores the key and the en-passant chance of the game position at the current ply.
void StoreGamePly();
// The verdicts of the current position in the order GameEndCheck announces them; a position
// without pawns can give the material verdict twice (bare kings).
struct TGameVerdicts {
  GameEnd Items[6];
  int Count = 0;
};
TGameVerdicts GameVerdicts();
void GameEndCheck();

// A result the board does not show: "1-0", "0-1" or "1/2-1/2" for a resignation or the
// result a loaded game was stored with; empty when there is none. A new game, a position set
// up from a record and the next game move clear it.
extern std::string DeclaredResult;
// The game's result at the current ply as a game file writes it: the declared result, else
// the verdict of the position (mate "1-0" or "0-1", stalemate or a recognised draw
// "1/2-1/2"), else "*" for a game still going on.
std::string GameResult();
void UndoMove();
void RedoMove();
std::string GameSanText();
std::string GameCoordText();
// False, with a status text, when the stacks have no room for another game move.
bool GameHasRoom();
