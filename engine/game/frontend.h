#pragma once
// What the window program asks of the engine besides its command lines: queries of the game
// position, trying the generated moves, the engine objects and the interpreter's flags, the
// evaluation and statistics texts and the variant. The window reaches the engine only through
// these, the other engine/game headers and the parameter rows (engine/game/parameters.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/eval/report.h"  // EvaluationTexts, the three texts of "Evaluation details"
#include "engine/core/variant.h"      // Variant, SelectVariant and the programs' names

// ---- The game position ----

// The side to move: 1 White, 0 Black.
int GameSideToMove();
// The ply shown, and the last ply of the record (the two differ after a take-back).
int GamePly();
int GameLastPly();
// The key of the position shown, and of the record's position at a ply 0..GameLastPly() (0 for
// any other ply).
int32_t GameKey();
int32_t GameKeyAtPly(int ply);
// The board as rows of piece letters from the eighth rank down ("rnbqkbnr/pppppppp/8/...").
std::string GameBoardText();
// The number of legal moves of the side to move.
int GameLegalMoveCount();

// The squares of the move that led to the position shown: files and ranks 0..7, a1 is (0, 0).
struct TMoveSquares {
  int FromFile, FromRank, ToFile, ToRank;
};
// Empty at the record's start.
std::optional<TMoveSquares> LastMoveSquares();

// True when the first four characters name the squares of a generated move of the position
// shown ("e2e4"; the move may leave the own king attacked). Overwrites the move list.
bool IsGeneratedMoveText(const std::string& text);
// Makes each generated move of the position shown in turn (pseudo-legal: one that leaves the
// own king attacked is tried too) and lists, in coordinate text each followed by a blank, those
// after which `holds` is true. The position, the move list and the replay slot are kept.
std::string GeneratedMovesWhere(const std::function<bool()>& holds);
// Generates the moves of the position shown `count` times (the generator's speed test).
void RunMoveGenerations(int count);

// How many searches in a row have counted toward the engine's resignation (the resign rule),
// and that count set, as a game read back from a file sets it.
int GameResignCount();
void SetGameResignCount(int count);

// The colour the engine's style settings were last assigned to is White.
bool EnginePlaysWhite();

// ---- The engine objects and the interpreter's flags ----

// The evaluation object with its default parameters (created anew when one exists), and freed.
void CreateEngineObjects();
void FreeEngineObjects();
// The six style settings and the three resign settings back to their defaults.
void SetDefaultStyleWeights();
void SetDefaultResignValues();
// The board of a new game (the initial position, an empty record).
void SetUpNewGame();

bool EngineIsThinking();
bool EngineIsStopped();
void SetEngineStopped(bool stopped);
// Marks work that searches outside an engine move (the book editor's tests).
void SetEngineThinking(bool thinking);
// The search in progress ends at its next check: the engine move plays the best move found so
// far (the first iteration always completes), an analysis or a hint (engine/game/analysis.h)
// returns; nothing while no search runs. The window's "Move now" and its quit ask for it;
// ClearSearchStop drops the request once that work has returned, so that the next search runs
// to its own limits.
void RequestSearchStop();
void ClearSearchStop();

// A search of the position shown to `depth` iterations, whatever the game's time control,
// which stays as it is (the book editor's line test); nothing is played. Returns its score.
int32_t SearchToFixedDepth(int32_t depth);

// ---- Texts ----

// The text of the Statistics command: the counters of the last search.
std::string SearchStatisticsText();
// The three texts of "Evaluation details": general, White's pieces, Black's pieces.
EvaluationTexts EvaluationDetails();
