#pragma once
// The window texts of one language: menu captions and toolbar hints by control name, and the
// named texts of the main window. One table per language (texts_en.cpp, texts_pl.cpp).
#include <span>

// A control's text: the object name of a menu item, submenu or toolbar button, and its text.
struct TControlText {
  const char* Name;
  const char* Text;
};

struct TLanguageTexts {
  std::span<const TControlText> Captions;  // menu items and submenus
  std::span<const TControlText> Hints;     // toolbar buttons
  bool ShowStatistics;                     // the "Statistics" menu item is shown
  const char* WhiteName;
  const char* BlackName;
  // By GameEnd: repetition, fifty moves, insufficient material, checkmate, stalemate.
  const char* Announcements[5];
  const char* SavingBook;
  // Status texts 0..4: book saved, taking back, replaying, end of game, start of game.
  const char* StatusTexts[5];
  const char* About;
};

enum StatusText { BookSavedText = 0, TakingBackText, ReplayingText, GoToEndText, GoToStartText };

extern const TLanguageTexts EnglishTexts;
extern const TLanguageTexts PolishTexts;

// 0 Polish, 1 English.
inline const TLanguageTexts& TextsOf(int language) {
  return language == 1 ? EnglishTexts : PolishTexts;
}
