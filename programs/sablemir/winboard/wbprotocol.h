#pragma once
// The WinBoard protocol-2 commands beyond the command language: positions from "setboard" and
// edit mode, analyze mode, draw offers, "post"/"nopost" and the lines a GUI sends that need at
// most an acknowledgement. Each is recognised by its whole first word (or, in edit mode, as an
// edit line), so none of them can trigger a command word of the command language.
#include <string>

#include "engine/core/search/report.h"
#include "programs/sablemir/wbunit.h"

// The feature lines a GUI reads while the engine starts (between done=0 and done=1).
void SendFeatures();

// Runs one line on the main thread: a protocol-2 command or a command of the command language,
// each by its first word, or a move. "ping N" and "quit" are obeyed in every mode.
void RunWinBoardLine(const std::string& line);
// Main thread, when the engine starts searching for its own move: the reader reads on, so
// that "?" and "quit" end the search.
void GameSearchStarted(TWbThread& input);

// Whether analyze mode is on; the main thread then analyses the position after each line
// until the next one arrives (Analyse).
bool Analysing();
// Main thread, after a line in analyze mode: prepares the stop flag, lets the reader read on
// (`input.LineDone()`), and searches until the reader hands over the next line.
void Analyse(TWbThread& input);

// The reader's part: a line that arrives while the analysis searches stops it, a status
// request (".") is answered by the search itself, and "setboard" lines are not echoed.
TLineWatcher& AnalysisWatcher();

// What the WinBoard output needs to know: whether thinking lines are wanted ("post", the
// default, or "nopost"); whether a resignation counts (not while analysing).
bool PostThinking();
// Called for every root report: answers a pending status request.
void NoteRootReport(const TSearchReport& report);
