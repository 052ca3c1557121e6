#pragma once
// Arvendel's main window: the board, the clock panel, the analysis, game and status panes,
// the toolbar and the main menu. Handlers are named after their control and event.
#include <QFont>
#include <QMainWindow>
#include <QPixmap>
#include <QRect>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/game/pgn.h"
#include "programs/arvendel/gameresult.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolBar;
class TBoardGrid;
class TBookEditor;
class TDebugForm;
class TDumpForm;
class TEvalForm;
class TNameDialog;
class TPgnChooser;
class TPromForm;
class TSearchEditor;
class TWindowOutput;
struct TControlText;
enum class GameEnd;

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  TForm1();
  ~TForm1() override;

  // Board view.
  void ShowPosition(const std::string& text);
  void RefreshView();
  void InvertPieceStruct();
  void ShowStatus(const QString& text);
  void AddAnalysisLine(const QString& text);
  void ApplyPaneColours();
  void ReloadBackground();
  // Writes to the status pane in its normal size.
  void SetInfoText(const QString& text);
  void SetStatusFontSize(int points);
  // How much larger than at the smallest size the window lays out its board and panes.
  double Scale() const;

  // Languages: the texts of Language at start-up; the menu items apply one without changing it.
  void ApplyLanguage();
  void ApplyTexts(int language);
  int ShownLanguage() const { return shownLanguage_; }

  // Move input and game flow.
  void BoardGridMouseDown(int column, int row);
  void BoardGridMouseUp(int column, int row);
  // True when the user's move was played.
  bool AttemptUserMove();
  void RebuildGamePane();
  // The promotion chooser's wait; returns the piece code (queen when closed with the frame).
  int ChoosePromotion(bool white);
  bool PromotionWaiting() const { return promotionWaiting_; }
  // True while a handler must not change the position: an engine move or the chooser's wait.
  bool GameBusy() const;

  void New1Click();
  void Think1Click();  // the menu item "hink1" and the ThinkButt button
  void Deactivate1Click();
  // Shows whether the engine answers the moves: Deactivate's item and button are pressed while
  // it does not.
  void ShowEngineState();
  // Ends the engine's search at once: it plays the best move found so far.
  void Movenow1Click();
  // True once the window is to close: the search in progress and any waits end.
  bool Quitting() const { return quitting_; }
  // The FEN record of the shown position to the clipboard, and a game from the clipboard's.
  void CopyFEN1Click();
  void PasteFEN1Click();
  // Game files: the file dialog, then the game written to or read from the file. A file of
  // several games offers them in the chooser; a refused game leaves the game as it was and
  // names its fault in the status pane. True when a game was saved or loaded.
  void SavePGN1Click();
  void LoadPGN1Click();
  bool SavePgnFile(const QString& file);
  bool LoadPgnFile(const QString& file);
  void BackButtClick();
  void BackAllButtClick();
  void FwdButtClick();
  void FwdAllButtClick();
  void AnalyzeButtClick();
  // The user gives up the game for the side to move.
  void Resign1Click();
  void Quit1Click();
  void Timer1Timer();
  void TimingItemClick(QAction* item, const std::string& line);
  void Invert1Click();
  void ColorItemClick(int32_t* setting);
  void LayoutItemClick(const std::string& file);
  void PlayingStyleClick(QAction* item, const std::string& file);
  void BookStyleClick(QAction* item, int style);
  void Savecurrent1Click();
  void Restoreoriginal1Click();
  void Playername1Click();
  void Polish1Click();
  void English1Click();
  void Statistics1Click();
  void EvalButtClick();
  void InfoButtClick();
  void Keyboardshortcuts1Click();
  void Genspeed1Click();
  void BookEditor1Click();
  void EvalEditor1Click();
  void SearchEditor1Click();
  void Dumptree1Click();

  // The player's helpers. Hint: the engine's move for the position shown, not played.
  void Hint1Click();
  // The analysis mode: the engine thinks about the position shown without end and plays
  // nothing; any act of the player stops the search, is then carried out, and the analysis
  // goes on with the position it leaves. Choosing the item again ends the mode.
  void Analyse1Click();
  bool Analysing() const { return analysing_; }
  // Every position of the record scored at `ms` a move, shown in the evaluation graph.
  void AnalyseGameClick(int64_t ms);
  void Evaluationgraph1Click();
  // The game pane shows the whole record, the moves after the one shown in grey.
  void Wholegame1Click();
  // 0: full strength; 1..StrengthLevelCount: the levels.
  void StrengthClick(int level);
  // Shows the record at a ply: a click in the game pane or the graph.
  void JumpToPly(int ply);
  // The ply of the move at a character of the game pane; -1 when none is there.
  int PanePlyAt(int position) const;
  class TGraphForm* GraphForm = nullptr;
  // A side's countdown ran out (1 White, 0 Black): that side loses the game on time; during the
  // engine's search the search ends and the game is lost after its move.
  void LoseOnTime(int side);

  // The result of the game in the record: "1-0", "0-1", "1/2-1/2", or "*" while it goes on
  // (the result tag of a saved game).
  std::string GameResult() const;
  // True when the shown position is at or after the result: the clocks stand still, the
  // engine does not answer, and a resigned game takes no more moves.
  bool GameOver() const;
  // Decides the game at the current position (winner 1 White, 0 Black, -1 a draw) and shows
  // the result in the game pane.
  void DecideResult(int winner, bool resigned);
  // Reports of the engine: a verdict after a move, its resignation, its move played.
  void GameEnded(GameEnd end);
  void EngineResigned();
  void EngineMoved();

  // Sends one command line to the interpreter, then finishes what waited for the engine.
  void SendCommand(const std::string& line);
  // Renders the window into a picture file (the --screenshot option).
  bool SaveScreenshot(const QString& file);

  // Modal boxes go through these, so that tests can answer them.
  std::function<void(const QString&)> ShowMessage;
  // A question to the player: true for yes.
  std::function<bool(const QString&)> Confirm;
  std::function<std::optional<QColor>(const QColor&)> PickColour;
  // The file dialog of Save PGN (save) and Load PGN: the chosen file, empty when cancelled.
  std::function<QString(bool save)> PickPgnFile;
  // Shows the chooser of a file's games: the chosen game, -1 when cancelled.
  std::function<int(TPgnChooser&)> RunPgnChooser;

  // Controls (names as the handlers and the texts use them); the other windows are created
  // after the main window's start-up, so they stay null until then.
  QWidget* Client = nullptr;
  QLabel* Image1 = nullptr;
  QToolBar* ToolBar1;
  TBoardGrid* BoardGrid;
  QFrame* Bevel1;
  QLabel *WPName, *BPName, *WTime, *BTime, *WMoveTime, *BmoveTime;
  QFrame *WhiteClockBevel, *BlackClockBevel;
  QPlainTextEdit *AnMemo = nullptr, *GameMemo = nullptr, *InfoMemo = nullptr;
  QTimer* Timer1;
  QAction* Invert1;
  QAction* BookEditor1;
  QAction* Statistics1;
  QActionGroup* TimingGroup;
  QActionGroup* BookStyleGroup;
  QActionGroup* PlayingStyleGroup;

  // Created after the start-up, which already applies texts: null until then.
  TPromForm* PromForm = nullptr;
  TBookEditor* BookEditor = nullptr;
  TNameDialog* NameDialog = nullptr;
  TEvalForm* EvalForm = nullptr;
  TDebugForm* DebugForm = nullptr;
  TSearchEditor* SearchEditor = nullptr;
  TDumpForm* DumpForm = nullptr;

  // The tree dump switch: the search writes its dump lines to DumpForm while it is on.
  bool TreeDump = false;
  QString PlayerName = "Player";
  int FromFile = 0, FromRow = 0, ToFile = 0, ToRow = 0;  // -1: no square
  bool AwaitSecondClick = false;

  // Finds a menu item or toolbar button by its name.
  QAction* Item(const char* name) const;
  QMenu* Submenu(const char* name) const;

 protected:
  void closeEvent(QCloseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void BuildControls();
  void BuildMenus();
  void BuildToolbar();
  // Places the controls for the client area's size, scaled from their smallest places.
  void LayOut();
  // The board's cells, lines and glyphs from the display settings, at the window's scale.
  void LayOutBoard();
  // The analysis and status panes shown or hidden: the window grows or shrinks by their band.
  void ShowPanes(bool shown);
  void SetClockLabels();
  bool ResultHolds() const;
  // Appends the result to the game pane once the shown position has reached it.
  void ShowResultInPane();
  void MarkLastMove();
  // Runs what was asked for while the engine was thinking (quit, factory settings).
  void AfterEngineWork();
  void ClearEndMarks();
  void ApplyStartMarks();
  void MarkSelection();
  void BuildFeatureMenus(QMenu* view, QMenu* settings);
  // A submenu of the bar or of a menu (before `before`, or last), and an item at the end of a
  // menu, named for Submenu() and Item(); the submenu's own item is NAME + "Action".
  QMenu* AddMenu(QWidget* parent, const char* name, const char* caption, QAction* before = nullptr);
  QAction* AddItem(QMenu* menu, const char* name, const char* caption,
                   const std::function<void()>& handler);
  // Captions by control name: the titles of submenus and the texts of items.
  void ApplyCaptions(std::span<const TControlText> captions);
  void ApplyFeatureTexts();
  // The legal targets of the selected piece, in board squares (bit rank * 8 + file).
  void MarkTargets();
  // The current move marked in the game pane (and the moves after it greyed).
  void MarkCurrentMove();
  // The game pane's text: the record up to the ply shown, or the whole record.
  std::string ShownGameText() const;
  // Runs `search` with the player's input held back: the first press or key asks the search to
  // stop, and the input held is delivered once the search has returned. True when input came.
  bool HoldInputWhile(const std::function<void()>& search);
  void MarkStrength();
  // The game clocks count down from the per-game time of a "level 0 M I" line; an empty line
  // (the other timing items) lets them count up.
  void StartCountdown(const std::string& line);
  void ShowGameClocks();
  int flaggedSide_ = -1;  // the engine's clock ran out during its search
  // With "Confirm" checked: asks before New, Resign or Quit lose a game not saved since its
  // last move (Resign asks whenever a game goes on); true when the action may go ahead.
  bool ConfirmGivingUp(bool resigning);
  // The record as last saved or loaded: its last ply and that position's key.
  void MarkGameSaved();
  int savedPly_ = 0;
  int32_t savedKey_ = 0;
  bool quitConfirmed_ = false;
  bool analysing_ = false;
  bool scoringGame_ = false;
  uint64_t targetSquares_ = 0, hintSquares_ = 0;  // board squares, bit rank * 8 + file
  int32_t hintKey_ = 0;
  class TInputHold* inputHold_ = nullptr;

  TWindowOutput* output_;
  int shownLanguage_ = 0;
  bool promotionWaiting_ = false;
  // The board's mouse button is down, and its release is to be passed over (the press was
  // refused, or it completed a two-click move).
  bool buttonDown_ = false;
  bool releaseTaken_ = false;
  bool quitPending_ = false;
  // Set once the window was asked to close: the close may wait for the search, never undone.
  bool quitting_ = false;
  bool restorePending_ = false;
  bool closing_ = false;
  QPixmap background_;
  // A control's place and font at the smallest size.
  struct TPlace {
    QWidget* Widget;
    QRect Base;
    QFont Font;
  };
  std::vector<TPlace> places_;
  double scale_ = 1.0;
  int baseHeight_ = 545;
  int statusPoints_ = 8;
  TGameResult result_;
  // The game read from a file, whose tags a save keeps; empty for a game begun here.
  std::optional<TPgnGame> loadedGame_;
  // The engine resigned in its search; its move is still played, and then the game ends.
  int resigningSide_ = -1;
};
