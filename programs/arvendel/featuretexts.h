#pragma once
// Texts of the player's helpers (hint, analysis, the evaluation graph, the playing strength,
// the clock that counts down, the questions before a game is given up), one table per
// language, kept apart from the window's first texts.
#include <span>

#include "programs/arvendel/texts.h"

struct TFeatureTexts {
  std::span<const TControlText> Captions;  // menu items and submenus
  const char* Hint;                        // before the move: "Hint: "
  const char* NoHint;                      // no move to suggest
  const char* Analysing;                   // the status pane while the analysis runs
  const char* GraphTitle;                  // the evaluation graph's window caption
  const char* ScoringGame;                 // the status pane while a game's moves are scored
  const char* LostOnTime[2];               // by colour (0 Black, 1 White): that side's time ran out
  const char* DiscardQuestion;             // before New and Quit: the game would be lost
  const char* ResignQuestion;              // before Resign
  const char* Level;                       // before a level's number in the strength menu
  const char* Beginner;                    // after level 1
};

extern const TFeatureTexts EnglishFeatureTexts;
extern const TFeatureTexts PolishFeatureTexts;

// 0 Polish, 1 English.
inline const TFeatureTexts& FeatureTextsOf(int language) {
  return language == 1 ? EnglishFeatureTexts : PolishFeatureTexts;
}
