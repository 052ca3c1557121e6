// The main window's menu tree, toolbar, languages and the handlers that are not game actions.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <chrono>

#include "engine/book/booktable.h"
#include "engine/game/clock.h"
#include "engine/game/frontend.h"
#include "programs/arvendel/boardgrid.h"
#include "programs/arvendel/bookunit.h"
#include "programs/arvendel/colours.h"
#include "programs/arvendel/debugwindow.h"
#include "programs/arvendel/dumpunit.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/evaleditor.h"
#include "programs/arvendel/icons.h"
#include "programs/arvendel/mainform.h"
#include "programs/arvendel/names.h"
#include "programs/arvendel/promunit.h"
#include "programs/arvendel/searched.h"
#include "programs/arvendel/shortcuts.h"
#include "programs/arvendel/texts.h"
#include "programs/arvendel/windowoutput.h"
#include "programs/config/settings.h"

namespace {

// A row of the timing menus: Name becomes the action's object name, Caption its first text, and
// Line the command TimingItemClick sends when the item is chosen.
struct TTimingItem {
  const char* Name;
  const char* Caption;
  const char* Line;
};

const TTimingItem DepthItems[] = {
    {"N41", "4", "sd 4"}, {"N51", "5", "sd 5"}, {"N61", "6", "sd 6"},    {"N71", "7", "sd 7"},
    {"N81", "8", "sd 8"}, {"N91", "9", "sd 9"}, {"N101", "10", "sd 10"}, {"N121", "12", "sd 12"},
};
const TTimingItem MoveItems[] = {
    {"N1s1", "1 s", "st 1"},    {"N5s1", "5 s", "st 5"},    {"N10s1", "10 s", "st 10"},
    {"N30s1", "30 s", "st 30"}, {"N60s1", "60 s", "st 60"}, {"N120s1", "120 s", "st 120"},
};
// The middle number of each line is in minutes, so "1 h" is written as 60 and "1,5 h" as 90.
// BuildMenus gives these rows kind 2, the one kind whose line TimingItemClick also hands to
// StartCountdown.
const TTimingItem GameItems[] = {
    {"N5min1", "5 min", "level 0 5 0"},    {"N10min1", "10 min", "level 0 10 0"},
    {"N15min1", "15 min", "level 0 15 0"}, {"N30min1", "30 min", "level 0 30 0"},
    {"N1h1", "1 h", "level 0 60 0"},       {"N15h1", "1,5 h", "level 0 90 0"},
    {"N2h1", "2 h", "level 0 120 0"},
};

// A menu row whose File is read with ReadDataFile when the item is chosen.
struct TFileItem {
  const char* Name;
  const char* Caption;
  const char* File;
};

const TFileItem LayoutItems[] = {
    {"Yellowwater1", "Yellow water", "graf/yellow.txt"},
    {"Glacier1", "Glacier", "graf/glacier.txt"},
    {"Wood1", "Wood", "graf/wood.txt"},
    {"undra1", "Tundra", "graf/tundra.txt"},
    {"Subdued1", "Subdued", "graf/subdued.txt"},
};
// The order matters when no style mark is configured: ApplyStartMarks tries the files from the top
// and ticks the first one in force.
const TFileItem StyleItems[] = {
    {"Objective1", "Objective", "style/objective.ini"},
    {"Pessimist1", "Pessimist", "style/pessimist.ini"},
    {"Smart1", "Smart", "style/smart.ini"},
};
// The row number is the style number: it goes to SelectBookStyle, is kept in the group's "last"
// property and indexes the group's actions. Reordering the rows therefore changes which book style
// each item selects.
const char* const BookStyleNames[8][2] = {
    {"Bookoff1", "Book off"}, {"Normal1", "Normal"},           {"Broad1", "Broad"},
    {"Solid1", "Solid"},      {"Hypermodern1", "Hypermodern"}, {"Fighter1", "Fighter"},
    {"Gambit1", "Gambit"},    {"Unusual1", "Unusual"},
};

// Alt and a letter open a menu of the bar: each title is given the first of its letters that
// no title before it has taken.
void MarkMnemonics(QMenuBar* bar) {
  // Holds the letters taken so far, in lower case, so that upper and lower case count as the same
  // key. With Timing, Tools and Test in that order, Timing takes t, Tools falls back to o and Test
  // to e.
  QString used;
  for (QAction* a : bar->actions()) {
    QString title = a->text();
    // The marker of an earlier pass is dropped first, because ApplyTexts runs this again at each
    // language change and a caption may not have been replaced in between.
    title.remove('&');
    for (int i = 0; i < title.size(); ++i) {
      const QChar c = title[i].toLower();
      // A title whose letters are all taken runs through the loop without a match and stays
      // without a marker.
      if (!c.isLetter() || used.contains(c)) continue;
      used += c;
      title.insert(i, '&');
      // The insertion has shifted the text, and one marker per title is enough.
      break;
    }
    a->setText(title);
  }
}

}  // namespace

// Searches the form's whole object tree by object name and gives null when no action has it.
// Callers that use the result unchecked rely on BuildMenus or BuildToolbar having created that
// name.
QAction* TForm1::Item(const char* name) const {
  return findChild<QAction*>(name);
}

QMenu* TForm1::Submenu(const char* name) const {
  return findChild<QMenu*>(name);
}

// Creates a named menu in front of the action before; a null before appends it. The parent must be
// a menu bar or a menu, since whatever is not a QMenuBar is cast to QMenu without a check.
QMenu* TForm1::AddMenu(QWidget* parent, const char* name, const char* caption, QAction* before) {
  QMenu* m = new QMenu(caption, parent);
  m->setObjectName(name);
  // The entry that opens the menu gets a name of its own, so Item can reach it apart from the
  // menu, for example as "Game1Action".
  m->menuAction()->setObjectName(QString(name) + "Action");
  if (auto* bar = qobject_cast<QMenuBar*>(parent))
    bar->insertMenu(before, m);
  else
    static_cast<QMenu*>(parent)->insertMenu(before, m);
  return m;
}

// The action is a child of the form, not of the menu, so it lives as long as the form and Item
// finds it by name. The handler takes no argument: a checkable item's handler has to read the new
// state from the action.
QAction* TForm1::AddItem(QMenu* menu, const char* name, const char* caption,
                         const std::function<void()>& handler) {
  QAction* a = new QAction(caption, this);
  a->setObjectName(name);
  menu->addAction(a);
  connect(a, &QAction::triggered, this, handler);
  return a;
}

// Each name is looked up as a menu first and then as an action; a name that matches neither is
// skipped silently.
void TForm1::ApplyCaptions(std::span<const TControlText> captions) {
  for (const TControlText& c : captions) {
    if (QMenu* m = Submenu(c.Name))
      m->setTitle(QString::fromUtf8(c.Text));
    else if (QAction* a = Item(c.Name))
      a->setText(QString::fromUtf8(c.Text));
  }
}

// Builds the tree with English captions that ApplyTexts may later replace by object name. It also
// sets the pointers the other methods rely on, such as Invert1, BookEditor1 and the action groups,
// so it has to run before they are used.
void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  auto menu = [this](QWidget* parent, const char* name, const char* caption) {
    return AddMenu(parent, name, caption);
  };
  auto item = [this](QMenu* m, const char* name, const char* caption, auto handler) {
    return AddItem(m, name, caption, handler);
  };

  // The misspelt object names (hink1, Viev1, Lauouts1, ...) are the historical item names,
  // kept deliberately so that settings, the --item option and the tests keep matching them.
  QMenu* game = menu(bar, "Game1", "Game");
  item(game, "New1", "New", [this] { New1Click(); });
  // Checkable because ShowEngineState shows the stopped engine as this item's tick.
  item(game, "Deactivate1", "Deactivate", [this] { Deactivate1Click(); })->setCheckable(true);
  item(game, "hink1", "Think", [this] { Think1Click(); });
  item(game, "Movenow1", "Move now", [this] { Movenow1Click(); });
  game->addSeparator();
  item(game, "Undomove1", "Undo move", [this] { BackButtClick(); });
  item(game, "Redomove1", "Redo move", [this] { FwdButtClick(); });
  item(game, "Undoallmoves1", "Undo all moves", [this] { BackAllButtClick(); });
  item(game, "Redoallmoves1", "Redo all moves", [this] { FwdAllButtClick(); });
  game->addSeparator();
  item(game, "Resign1", "Resign", [this] { Resign1Click(); });
  game->addSeparator();
  item(game, "CopyFEN1", "Copy FEN", [this] { CopyFEN1Click(); });
  item(game, "PasteFEN1", "Paste FEN", [this] { PasteFEN1Click(); });
  item(game, "SavePGN1", "Save game (PGN)...", [this] { SavePGN1Click(); });
  item(game, "LoadPGN1", "Load game (PGN)...", [this] { LoadPGN1Click(); });
  game->addSeparator();
  item(game, "Quit1", "Quit", [this] { Quit1Click(); });

  QMenu* timing = menu(bar, "iming1", "Timing");
  TimingGroup = new QActionGroup(this);
  // The group only collects the items. An exclusive group would not let ClearEndMarks leave every
  // item unticked, so TimingItemClick sets the ticks itself.
  TimingGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  auto timingMenu = [&](const char* name, const char* caption, auto& items, int kind) {
    QMenu* m = menu(timing, name, caption);
    for (const TTimingItem& t : items) {
      // The real handler needs the action's pointer, which exists only once the item is made. An
      // empty handler stands in until then and is disconnected before the real one is connected.
      QAction* a = item(m, t.Name, t.Caption, [] {});
      a->setCheckable(true);
      // The kind is read back later: TimingItemClick starts a countdown from the line only for 2,
      // and ClearEndMarks keeps the tick only for 1.
      a->setProperty("timing", kind);
      TimingGroup->addAction(a);
      const std::string line = t.Line;
      disconnect(a, &QAction::triggered, this, nullptr);
      connect(a, &QAction::triggered, this, [this, a, line] { TimingItemClick(a, line); });
    }
  };
  timingMenu("Depth1", "Depth", DepthItems, 0);
  timingMenu("Permove1", "Per move", MoveItems, 1);
  timingMenu("Pergame1", "Per game", GameItems, 2);

  QMenu* view = menu(bar, "Viev1", "Viev");
  // Qt flips the tick before it emits triggered, so Invert1Click already sees the new orientation.
  Invert1 = item(view, "Invert1", "Invert", [this] { Invert1Click(); });
  Invert1->setCheckable(true);
  QMenu* colours = menu(view, "Colors1", "Colors");
  // Runs parallel to colourCaptions below: entry i of both describes the same item, and the loop's
  // bound of 9 must match both lengths. The pointers lead straight into Settings, so a picked
  // colour is stored there without a further lookup.
  const std::pair<const char*, int32_t*> colourItems[] = {
      {"Lightsquared1", &Settings.LightSquares},    {"Darksquares1", &Settings.DarkSquares},
      {"Whitepieces1", &Settings.WhitePieces},      {"Blackpieces1", &Settings.BlackPieces},
      {"Boardbackground1", &Settings.BoardBgColor}, {"Lightfont1", &Settings.LightFontColor},
      {"Darkfont1", &Settings.DarkFontColor},       {"Windowfont1", &Settings.WindowFontColor},
      {"Windowbackground1", &Settings.WindowColor},
  };
  const char* colourCaptions[] = {"Light squares", "Dark squares",     "White pieces",
                                  "Black pieces",  "Board Background", "Light font",
                                  "Dark font",     "Window font",      "Window background"};
  for (int i = 0; i < 9; ++i) {
    // The pointer is copied into the handler, since the table itself is gone once this method
    // returns.
    int32_t* setting = colourItems[i].second;
    item(colours, colourItems[i].first, colourCaptions[i],
         [this, setting] { ColorItemClick(setting); });
  }
  Statistics1 = item(view, "Statistics1", "Statistics", [this] { Statistics1Click(); });
  QMenu* layouts = menu(view, "Lauouts1", "Lauouts");
  for (const TFileItem& l : LayoutItems) {
    const std::string file = l.File;
    item(layouts, l.Name, l.Caption, [this, file] { LayoutItemClick(file); });
  }

  QMenu* settings = menu(bar, "Settings1", "Settings");
  item(settings, "Playername1", "Player name", [this] { Playername1Click(); });
  QMenu* language = menu(settings, "Language1", "Language");
  item(language, "Polish1", "Polski", [this] { Polish1Click(); });
  item(language, "English1", "English", [this] { English1Click(); });
  QMenu* bookStyle = menu(settings, "Bookstyle1", "Book style");
  // Left at Qt's default policy, which is exclusive: ticking one style unticks the one before.
  BookStyleGroup = new QActionGroup(this);
  // Adding the actions in table order is what makes actions()[i] the item of style i.
  for (int i = 0; i < 8; ++i) {
    QAction* a = item(bookStyle, BookStyleNames[i][0], BookStyleNames[i][1], [] {});
    a->setCheckable(true);
    BookStyleGroup->addAction(a);
    disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, [this, a, i] { BookStyleClick(a, i); });
  }
  // The tick and "last" must agree, because BookStyleClick goes back to "last" when it refuses a
  // choice. Normal is row 1 of the table.
  Item("Normal1")->setChecked(true);
  BookStyleGroup->setProperty("last", 1);
  QMenu* playing = menu(settings, "Playingstyle1", "Playing style");
  PlayingStyleGroup = new QActionGroup(this);
  for (const TFileItem& s : StyleItems) {
    QAction* a = item(playing, s.Name, s.Caption, [] {});
    a->setCheckable(true);
    PlayingStyleGroup->addAction(a);
    const std::string file = s.File;
    disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, [this, a, file] { PlayingStyleClick(a, file); });
  }
  settings->addSeparator();
  item(settings, "Savecurrent1", "Save current", [this] { Savecurrent1Click(); });
  item(settings, "Restoreoriginal1", "Restore original", [this] { Restoreoriginal1Click(); });

  QMenu* tools = menu(bar, "ools1", "Tools");
  BookEditor1 = item(tools, "BookEditor1", "Book Editor", [this] { BookEditor1Click(); });
  BookEditor1->setCheckable(true);
  item(tools, "EvalEditor1", "Eval Editor", [this] { EvalEditor1Click(); });
  item(tools, "SearchEditor1", "Search Editor", [this] { SearchEditor1Click(); });
  item(tools, "Dumptree1", "Dump tree", [this] { Dumptree1Click(); });

  QMenu* test = menu(bar, "est1", "Test");
  item(test, "Genspeed1", "Gen speed", [this] { Genspeed1Click(); });

  BuildFeatureMenus(view, settings);

  QMenu* help = menu(bar, "Help1", "Help");
  item(help, "Keyboardshortcuts1", "Keyboard shortcuts", [this] { Keyboardshortcuts1Click(); });
  item(help, "About1", "About", [this] { InfoButtClick(); });
  // Comes last, when the menu items above exist and carry their names.
  ApplyShortcuts(this);
}

// Builds the buttons from a table of member function pointers. A null Handler marks a button that
// only passes its click on to a checkable menu item, connected after the loop.
void TForm1::BuildToolbar() {
  struct TButton {
    const char* Name;
    int Image;
    const char* Hint;
    void (TForm1::*Handler)();
    bool SeparatorAfter;
  };
  static const TButton buttons[] = {
      {"NewGameButt", ImgNewGame, "New game", &TForm1::New1Click, true},
      {"InvertButt", ImgInvert, "Turn board", nullptr, false},
      {"StopButt", ImgStop, "Deactivate engine", &TForm1::Deactivate1Click, false},
      {"BackAllButt", ImgBackAll, "Undo all moves", &TForm1::BackAllButtClick, false},
      {"BackButt", ImgBack, "Undo move", &TForm1::BackButtClick, false},
      {"FwdButt", ImgForward, "Redo move", &TForm1::FwdButtClick, false},
      {"FwdAllButt", ImgForwardAll, "Redo all moves", &TForm1::FwdAllButtClick, true},
      {"ThinkButt", ImgThink, "Compute", &TForm1::Think1Click, false},
      {"EvalButt", ImgEval, "Evaluation details", &TForm1::EvalButtClick, true},
      {"BookButt", ImgBook, "Book editor", nullptr, false},
      {"AnalyzeButt", ImgAnalysis, "Show/hide analysis", &TForm1::AnalyzeButtClick, false},
      {"StatButt", ImgStatistics, "Statistics", &TForm1::Statistics1Click, false},
      {"InfoButt", ImgInfo, "Info", &TForm1::InfoButtClick, true},
      {"QuitButt", ImgQuit, "Quit", &TForm1::Quit1Click, false},
  };
  for (const TButton& b : buttons) {
    QAction* a = new QAction(ToolIcon(b.Image), b.Hint, this);
    a->setObjectName(b.Name);
    a->setToolTip(b.Hint);
    ToolBar1->addAction(a);
    if (b.Handler) {
      // Captured by value, so the connection does not depend on the loop's reference.
      auto handler = b.Handler;
      connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
    if (b.SeparatorAfter) ToolBar1->addSeparator();
  }
  // Shares its pressed state with the Deactivate item; ShowEngineState sets both together.
  Item("StopButt")->setCheckable(true);
  // Triggering the menu item flips its tick and then runs its handler. Calling Invert1Click
  // directly would turn the pieces while the tick, from which the mouse handlers work out the
  // squares, stayed as it was. The book button goes through its item for the same reason:
  // BookEditor1Click decides by the tick whether to show or hide.
  connect(Item("InvertButt"), &QAction::triggered, this, [this] { Invert1->trigger(); });
  connect(Item("BookButt"), &QAction::triggered, this, [this] { BookEditor1->trigger(); });
}

// ---- Languages ----

void TForm1::ApplyLanguage() {
  // Shows the language held in Language. The two language items pass their number to ApplyTexts
  // directly and do not assign Language here.
  ApplyTexts(Language);
}

// Switches the window and the forms that exist to one language: 1 is English, and any other value
// counts as 0, Polish. shownLanguage_ is set first because it selects the texts here and in the
// handlers that write messages later.
void TForm1::ApplyTexts(int language) {
  shownLanguage_ = language == 1 ? 1 : 0;
  const TLanguageTexts& t = TextsOf(shownLanguage_);
  ApplyCaptions(t.Captions);
  for (const TControlText& h : t.Hints)
    if (QAction* a = Item(h.Name)) {
      // The button's text is trimmed, while its tooltip keeps the hint exactly as the table has
      // it.
      a->setText(QString::fromUtf8(h.Text).trimmed());
      a->setToolTip(QString::fromUtf8(h.Text));
    }
  ApplyFeatureTexts();
  // Has to follow the caption changes, since a new title replaces the old text together with its
  // marker.
  MarkMnemonics(menuBar());
  Statistics1->setVisible(t.ShowStatistics);
  // The forms are tested for null, so this can run before they have been created.
  if (PromForm) PromForm->setWindowTitle(QString::fromUtf8(t.PromotionTitle));
  if (NameDialog) {
    // Takes the menu item's text, so the captions must already have been applied.
    NameDialog->setWindowTitle(Item("Playername1")->text());
    NameDialog->CancelButton->setText(QString::fromUtf8(t.CancelButton));
  }
  WPName->setText(QString::fromUtf8(t.WhiteName));
  BPName->setText(QString::fromUtf8(t.BlackName));
  if (EvalForm) EvalForm->ApplyLanguage(shownLanguage_);
  if (BookEditor) BookEditor->ApplyLanguage(shownLanguage_);
  if (SearchEditor) SearchEditor->ApplyLanguage(shownLanguage_);
}

void TForm1::Polish1Click() {
  ApplyTexts(0);
}

void TForm1::English1Click() {
  ApplyTexts(1);
}

// ---- View ----

void TForm1::Invert1Click() {
  // Turned and the selection follow the new tick. FromFile and FromRow name the square itself and
  // do not change; MarkSelection only works out its cell again: e2 is file 4, row 6, marked at
  // column 4, row 6 on the normal board and at column 3, row 1 on the turned one.
  InvertPieceStruct();
  MarkLastMove();
  BoardGrid->Turned = Invert1->isChecked();
  MarkSelection();
}

void TForm1::ColorItemClick(int32_t* setting) {
  const std::optional<QColor> chosen = PickColour(WinColour(*setting, Qt::white));
  // No colour was chosen: the setting and the view stay as they are.
  if (!chosen) return;
  *setting = ToWinColour(*chosen);
  RefreshView();
}

void TForm1::LayoutItemClick(const std::string& file) {
  ReadDataFile(file);
  RefreshView();
  ReloadBackground();
}

void TForm1::Statistics1Click() {
  AnMemo->setPlainText(PaneText(SearchStatisticsText()));
}

// ---- Settings ----

void TForm1::PlayingStyleClick(QAction* item, const std::string& file) {
  // Reads the style's file at once and redraws the view; the group unticks the other styles.
  item->setChecked(true);
  ReadDataFile(file);
  RefreshView();
}

void TForm1::BookStyleClick(QAction* item, int style) {
  // The book tables stay as they are while the engine or the chooser still uses them.
  if (GameBusy()) {
    // Qt has already moved the tick to the clicked item, so a refusal must put it back. With
    // "last" at 1, a click on Gambit ticks item 6 and this line returns the tick to Normal.
    BookStyleGroup->actions()[BookStyleGroup->property("last").toInt()]->setChecked(true);
    return;
  }
  item->setChecked(true);
  // Updated only for an accepted choice, which keeps it pointing at the style to return to.
  BookStyleGroup->setProperty("last", style);
  // The selection comes before the refresh, so that an open book editor is filled after the
  // change.
  SelectBookStyle(style);
  if (BookEditor1->isChecked()) BookEditor->Refresh();
}

// Sets the ticks to match the settings at start. setChecked does not emit triggered, so no style
// file is read and no book style is selected from here.
void TForm1::ApplyStartMarks() {
  if (Settings.StyleMark == PlayingStyleMark::Smart) Item("Smart1")->setChecked(true);
  if (Settings.StyleMark == PlayingStyleMark::Objective) Item("Objective1")->setChecked(true);
  // Without a configured mark, the style whose file gives the settings in force is ticked.
  if (Settings.StyleMark == PlayingStyleMark::Unchanged)
    for (const TFileItem& s : StyleItems)
      if (StyleFileInForce(s.File)) {
        Item(s.Name)->setChecked(true);
        break;
      }
  // The number indexes the group of eight items, so it must not exceed 7. At 0 or below, the tick
  // and "last" stay as BuildMenus left them, on Normal.
  const int style = ConfiguredBookStyle();
  if (style > 0) {
    BookStyleGroup->actions()[style]->setChecked(true);
    BookStyleGroup->setProperty("last", style);
  }
}

void TForm1::Savecurrent1Click() {
  WriteConfigFile("arvendel.ini");
}

void TForm1::Restoreoriginal1Click() {
  // The search evaluates with the current object: the reset waits until it has returned.
  if (EngineIsThinking()) {
    // Only notes the request and returns, leaving the settings and the file untouched for now.
    restorePending_ = true;
    return;
  }
  // The defaults are put back before WriteConfigFile, so the file receives the restored values and
  // not the ones in use until now.
  CreateEngineObjects();
  RestoreWindowSettings();
  RestoreBookNames();
  SetDefaultResignValues();
  SetDefaultStyleWeights();
  WriteConfigFile("arvendel.ini");
  // The grid keeps its own colours, so the restored ones have to be copied over before the board
  // is laid out. The second argument is the fallback colour for each.
  TBoardGrid& g = *BoardGrid;
  g.LightSquares = WinColour(Settings.LightSquares, QColor(192, 192, 192));
  g.DarkSquares = WinColour(Settings.DarkSquares, QColor(128, 128, 128));
  g.WhitePieces = WinColour(Settings.WhitePieces, Qt::white);
  g.BlackPieces = WinColour(Settings.BlackPieces, Qt::black);
  LayOutBoard();
}

// Shows the dialog and waits in a local event loop until it is hidden or the main window closes.
// Chosen is cleared first, so a dialog left without a choice keeps the old name. Other events are
// handled meanwhile, so other handlers can run before this one returns.
void TForm1::Playername1Click() {
  NameDialog->Chosen = false;
  NameDialog->Edit1->setText(PlayerName);
  NameDialog->show();
  while (NameDialog->isVisible() && !closing_)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  if (NameDialog->Chosen) PlayerName = NameDialog->Name;
}

// ---- Tools ----

void TForm1::EvalButtClick() {
  // The test stands before the toggle: while the game is busy, the button neither opens nor hides
  // the window.
  if (GameBusy()) return;
  if (DebugForm->isVisible()) {
    DebugForm->hide();
    return;
  }
  // The details are worked out once, on opening; pressing the button again only hides the window.
  const EvaluationTexts texts = EvaluationDetails();
  DebugForm->SetTexts(PaneText(texts.General), PaneText(texts.White), PaneText(texts.Black));
  DebugForm->show();
}

void TForm1::InfoButtClick() {
  ShowMessage(PaneText(TextsOf(shownLanguage_).About));
}

void TForm1::Keyboardshortcuts1Click() {
  // The item's text may carry a shortcut marker, which is removed for the heading. The title is
  // escaped because it is put into HTML, while the list is inserted as it comes.
  QString title = Item("Keyboardshortcuts1")->text();
  title.remove('&');
  ShowMessage("<p><b>" + title.toHtmlEscaped() + "</b></p>" + ShortcutList(this));
}

void TForm1::Genspeed1Click() {
  // The generator's list is the search's too: measure only while the engine is idle.
  if (GameBusy()) return;
  const auto start = std::chrono::steady_clock::now();
  // Runs to its end inside the click, so the window handles no events until then. The count is
  // written out again in the message below, and the two must agree.
  RunMoveGenerations(10000000);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  // The duration was cut to whole seconds: 2.9 s is shown as 2.
  ShowMessage(QString("10.000.000 move generations in ") +
              QString::fromStdString(FormatClock(int32_t(seconds.count()))));
}

// Follows the item's tick, which Qt or the toolbar button's trigger has already flipped. Opening
// stops the engine from answering moves; closing does not start it again, which Think1Click does.
void TForm1::BookEditor1Click() {
  if (BookEditor1->isChecked()) {
    SetEngineStopped(true);
    ShowEngineState();
    BookEditor->show();
    // During a search the position is one of the search's nodes: the editor is filled by the
    // view's refresh after the engine's move instead.
    if (!EngineIsThinking()) BookEditor->Refresh();
  } else {
    // Feeding is switched off before the editor disappears, so it does not stay ticked in a hidden
    // window.
    BookEditor->FeedFromBoard1->setChecked(false);
    BookEditor->hide();
  }
}

void TForm1::EvalEditor1Click() {
  EvalForm->show();
}

void TForm1::SearchEditor1Click() {
  SearchEditor->show();
}

void TForm1::Dumptree1Click() {
  TreeDump = true;
  DumpForm->show();
}
