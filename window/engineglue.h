#pragma once
// The engine, book and configuration operations the window calls, in one place: start-up
// and shutdown of the engine objects, the interpreter's steps and flags, the settings files.
#include <string>

#include "engine/eval/report.h"

// The interpreter's flags.
bool EngineIsThinking();
bool EngineIsStopped();
void SetEngineStopped(bool stopped);
// Marks work that searches outside an engine move (the book editor's tests).
void SetEngineThinking(bool thinking);

void RunCommand(const std::string& line);
// Plays a move text for the side to move; interactive asks the window for a promotion piece.
bool RunUserMove(const std::string& text, bool interactive);
void RunEngineMove();
void RunGoCommand();

// Start-up (the random seed, the style weights, the engine objects), shutdown, and the resets of
// the factory settings.
void SeedRandom();
void SetDefaultStyleWeights();
void CreateEngineObjects();
void FreeEngineObjects();
// Throws the evaluation object away and creates a new one with the default parameters.
void RecreateEvaluation();
void SetDefaultResignValues();
// The edited book file and the guide book become the main book file.
void RestoreBookNames();

void ReadConfigFile(const std::string& name);
// A style or layout file that comes with the program: its file names must stay in the folder.
void ReadDataFile(const std::string& name);
void WriteConfigFile(const std::string& name);
void LoadBooksAndComments();
// Book style by menu index: 0 off, 1 normal, 2 broad, 3 solid, 4 hypermodern, 5 fighter,
// 6 gambit, 7 unusual.
void SelectBookStyle(int style);
// The menu index of the style whose guide book is the configured one, or -1.
int ConfiguredBookStyle();

std::string SearchStatisticsText();
// The three texts of "Evaluation details": general, White's pieces, Black's pieces.
EvaluationTexts EvaluationDetails();
