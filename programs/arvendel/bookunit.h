#pragma once
// The opening book editor: the book moves of the main board's position with their frequency
// and mark, the mark, delete and reset buttons, the comment of the position, and the menus
// that save the book, choose the edited slot, and walk or test random book lines.
#include <QMainWindow>
#include <QPixmap>
#include <cstdint>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;
class QPushButton;
class TForm1;

class TBookEditor : public QMainWindow {
  Q_OBJECT
 public:
  explicit TBookEditor(TForm1* main);

  // Texts of the language (0 Polish, 1 English).
  void ApplyLanguage(int language);
  void SetBackground(const QPixmap& picture);
  // Redisplays the editor for the main window's current position (RefreshEditor).
  void Refresh();
  // The "Feed from board" item: moves played on the board are added to the edited book.
  bool FeedFromBoard() const;
  // A move the user played on the board from the position whose book key is key.
  void FeedMove(const std::string& key, const std::string& move);

  // Plays a random book line from the start position on the main board.
  void RandomLeaf();
  // The moves of the current position after which slot has a book move, each followed by a
  // blank.
  std::string MovesWithContinuation(int slot);
  // A random line, then a depth-8 search of its last position; the search's score.
  int32_t LineTest();

  // Handlers.
  void BookGridPressed(int row);
  void BookGridDblClick();
  void MarkButtonClick(int32_t mark);
  void DeleteMoveButtClick();
  void Button1Click();
  void Button2Click();
  void Button4Click();
  void Button5Click();
  void FeedFromBoard1Click();
  void Savenow1Click();
  void Mainbook1Click();
  void Guidebook1Click();
  void LineSearch(bool shortLine);
  void Checkalternatives1Click();
  void Missingreply1Click();
  void Longbooktest1Click();

  int32_t BookMoveCount = 0;

  QLabel* Image1;
  QLabel* Label1;
  QTableWidget* BookGrid;
  QLineEdit* MoveEd;
  QToolButton *BadMoveButt, *DubiousMoveButt, *normalMoveButt, *FineMoveButt, *GreatMoveButt,
      *DeleteMoveButt;
  QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
  QPlainTextEdit* CommentMemo;
  QAction *FeedFromBoard1, *Savenow1, *Mainbook1, *Guidebook1;
  QAction *Randomleaf1, *Findshortlines1, *Longline1, *Checkalternatives1, *Missingreply1;
  QAction *est1, *Longbooktest1;

 protected:
  void setVisible(bool visible) override;
  void closeEvent(QCloseEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void BuildControls();
  void BuildMenus();
  // True while the engine thinks or one of the editor's walks runs: nothing may move.
  bool Busy() const;
  std::string SelectedMove() const;
  void ShowMainBoard();
  void ShowCount();
  void HighlightMove(const QString& move);
  // After an action on the move in the box: the editor redisplayed with that move still
  // selected while the grid lists it (else the first row, as Refresh gives it).
  void RefreshKeepingSelection();
  // The walks and tests go on while the editor is shown and the program is not closing.
  bool Going() const;

  TForm1* main_;
  int language_ = 0;
  bool walking_ = false;
  bool placed_ = false;
};
