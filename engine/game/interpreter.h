#pragma once
// The command language both programs speak: one line at a time, command words found by
// substring containment, and the two game steps everything else calls.
#include <string>

#include "engine/game/interpreter_state.h"

// Every command word contained in the line acts, in a fixed order (a user's line: the
// window's, a console's).
void ExecuteCommand(const std::string& line);

// The commands one at a time, for a protocol that names its command by the line's first word.
// "new": a new game (and, in Sablemir, out of the force state).
void NewGameCommand();
// "sd N": a fixed depth of N iterations; a line without a number changes nothing.
void DepthCommand(const std::string& line);
// "st N": a fixed time of N seconds per move, with a fraction ("st 0.5"); nothing without one.
void MoveTimeCommand(const std::string& line);
// WinBoard's "time N": the engine's clock in centiseconds.
void ClockCommand(const std::string& line);
// WinBoard's "force": moves are played but not answered until "go" or "new".
void ForceCommand();
// WinBoard's "remove": the last two plies taken back.
void RemoveCommand();
// A move as a command line: played for the side to move and answered by the engine unless it
// is stopped; false (nothing changes) when the text names no legal move.
bool MoveCommand(const std::string& text);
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
