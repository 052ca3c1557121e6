#pragma once
// The command language both programs speak: one line at a time, command words found by
// substring containment, and the two game steps everything else calls.
#include <string>

#include "engine/game/interpreter_state.h"

void ExecuteCommand(const std::string& line);
// Plays a move given as text for the side to move; false (nothing changes) when the text names
// no legal move or the game has no room. interactive: the window asks for the promotion piece.
bool UserMove(const std::string& text, bool interactive);
// The engine chooses and plays a move for the side to move (nothing when it has none).
void EngineMove();
void GoCommand();
// A search of the game position under the game's time settings, to `depth` iterations at most
// (the book editor's analysis).
int32_t ThinkToDepth(int32_t depth);
void ListMoves();
void SpeedTest();

// The "level " command on the whole line.
void LevelCommand(const std::string& line);
