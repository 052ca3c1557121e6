#pragma once
// The window texts of one language: menu captions and toolbar hints by control name, and the
// named texts of the main window. One table per language (texts_en.cpp, texts_pl.cpp).
#include <span>

#include "engine/game/frontend.h"  // ARVENDEL_NAME

// The program's name and version, as the title bar, the About text and saved games give it.
inline constexpr char ProgramVersion[] = ARVENDEL_NAME;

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
  const char* PromotionTitle;  // caption of the promotion chooser
  const char* CancelButton;    // the name dialog's Cancel button
  const char* FenRefused;      // before the reason when a pasted FEN record is refused
  const char* Resigns[2];      // by colour (0 Black, 1 White): that side gave up the game
  const char* IllegalMove;     // a move entered on the board that the position does not allow
  const char* DiscardRest;     // asked before Think replaces the moves after the shown position
  const char* Yes;             // the answers of a question
  const char* No;
};

enum StatusText { BookSavedText = 0, TakingBackText, ReplayingText, GoToEndText, GoToStartText };

extern const TLanguageTexts EnglishTexts;
extern const TLanguageTexts PolishTexts;

// 0 Polish, 1 English.
inline const TLanguageTexts& TextsOf(int language) {
  return language == 1 ? EnglishTexts : PolishTexts;
}

// Texts of the editor windows, one table per window: control names with their captions; the
// name of the form itself (its object name) stands for the window caption.
struct TEditorTexts {
  std::span<const TControlText> BookEditor;
  std::span<const TControlText> EvalEditor;
  std::span<const TControlText> SearchEditor;
  const char* BookCountSuffix;      // after the book editor's running move count
  const char* LongTestExplanation;  // shown before the long book test
  const char* TestCompleted;
};

extern const TEditorTexts EnglishEditorTexts;
extern const TEditorTexts PolishEditorTexts;

// 0 Polish, 1 English.
inline const TEditorTexts& EditorTextsOf(int language) {
  return language == 1 ? EnglishEditorTexts : PolishEditorTexts;
}

// Texts of saving and loading games as PGN files, one table per language.
struct TPgnTexts {
  const char* FileFilter;  // the file dialogs' filter
  const char* SaveTitle;
  const char* LoadTitle;
  const char* Saved;       // before the file's name
  const char* NotWritten;  // before the file's name
  const char* NotRead;     // before the file's name
  const char* NoGame;      // before the file's name
  const char* Refused;     // %1 the game's number, %2 the line; the reason follows
  const char* Loaded;      // before "White - Black"
  const char* ChooserTitle;
  const char* ChooserColumns[5];  // White, Black, Event, Date, Result
  const char* Cancel;
};

extern const TPgnTexts EnglishPgnTexts;
extern const TPgnTexts PolishPgnTexts;

// 0 Polish, 1 English.
inline const TPgnTexts& PgnTextsOf(int language) {
  return language == 1 ? EnglishPgnTexts : PolishPgnTexts;
}
