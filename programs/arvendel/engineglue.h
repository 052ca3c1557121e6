#pragma once
// The engine, book and configuration operations the window calls, in one place: the
// interpreter's steps, the book's random seed and names, the settings files. The engine's own
// objects, flags and position are reached through the game layer's front-end operations.
#include <string>

#include "engine/game/frontend.h"

void RunCommand(const std::string& line);
// Plays a move text for the side to move; interactive asks the window for a promotion piece.
bool RunUserMove(const std::string& text, bool interactive);
void RunEngineMove();
void RunGoCommand();

// The book's random seed from the clock.
void SeedRandom();

void ReadConfigFile(const std::string& name);
// A style or layout file that comes with the program: its file names must stay in the folder.
void ReadDataFile(const std::string& name);
void WriteConfigFile(const std::string& name);
// True when a playing-style file gives the six style settings the values in force: only its
// lines of those settings are tried, and the settings are put back afterwards.
bool StyleFileInForce(const std::string& name);
void LoadBooksAndComments();
// Book style by menu index: 0 off, 1 normal, 2 broad, 3 solid, 4 hypermodern, 5 fighter,
// 6 gambit, 7 unusual.
void SelectBookStyle(int style);
// The menu index of the style whose guide book is the configured one, or -1.
int ConfiguredBookStyle();
