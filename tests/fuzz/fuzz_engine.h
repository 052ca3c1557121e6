#pragma once
// What the fuzz targets share: a silent engine set up once per process, a fresh game per
// input, the lines of an input, and the invariants checked after every step.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

// Once per process: fixed position keys, the evaluation object, a clock that jumps ten
// minutes at every reading (so that every time limit is reached as soon as the search looks),
// and an output that records nothing.
void FuzzSetUpEngine();
// The guide and main books that come with the programs, from the data folder, as at start-up.
void FuzzLoadShippedBooks(const std::string& dataFolder);
// Before each input: the variant, default search and time settings, empty history and
// killers, a new game; the tables are cleared when the last input searched.
void FuzzNewGame(Variant variant);
// Every evaluation, search and style parameter back at the selected variant's default, as a
// program starts.
void FuzzDefaultParameters();
// Marks the search and evaluation tables as used, so that the next input starts them empty.
void FuzzTablesUsed();
// The lines of a text, split at line feeds (a carriage return stays in its line, as the
// WinBoard reader keeps it); the last piece counts as a line too.
std::vector<std::string> SplitLines(std::string_view text);
// Runs one command line with the search kept tiny: no line sets a depth above 2 for a search
// it starts itself, and "stest" (ten million generator runs) is not run. Then checks the
// invariants.
void RunFuzzCommand(const std::string& line);
// A line "fen RECORD" sets the record up as the game's start (SetupPosition); a record it
// accepts must come back unchanged through PositionFen and SetupPosition. True for such a
// line.
bool RunFenLine(const std::string& line);
// Aborts with the step's name when the board counters disagree with the piece list, the ply
// counters leave their stacks, or the side to move is not 0 or 1.
void CheckInvariants(const char* step);
// A folder of its own for the files a target writes, made once and entered.
void EnterScratchFolder();
