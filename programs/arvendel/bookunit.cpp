/*
 * Edits the opening book at the position on the main board and plays random book lines there to
 * test it. Refresh is the hub: it reloads the comment and entries for the current position and
 * puts the first move in MoveEd, and the mark and delete buttons then act on that text, not on the
 * grid's selection. The walks replace the game on the main board through SendCommand. While the
 * looping ones run, walking_ makes Busy refuse further walks, and Going ends them once the window
 * is hidden or the program quits.
 */
#include "programs/arvendel/bookunit.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "engine/book/bookchoice.h"
#include "engine/book/booktable.h"
#include "engine/game/frontend.h"
#include "engine/game/interpreter.h"
#include "programs/arvendel/colours.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/formtexts.h"
#include "programs/arvendel/mainform.h"
#include "programs/arvendel/placement.h"
#include "programs/arvendel/texts.h"
#include "programs/arvendel/windowoutput.h"
#include "programs/config/settings.h"

namespace {

// Also the limit passed to EditedEntries: Refresh fills one row per entry without a bounds check,
// so it relies on getting no more than this.
constexpr int GridRows = 12;
constexpr int GridColumns = 3;
// A random line ends here even if the book goes on: a book that returns to a position it has
// seen (Nf3 Nf6 Ng1 Ng8) would otherwise be walked for ever, past the game record's end.
constexpr int MaxLeafLine = 200;
constexpr int LineSearchTries = 1000;
constexpr int MissingReplyTries = 100;
constexpr int LongTestLines = 100;
constexpr int TestDepth = 8;

// Normal and any unlisted value give an empty text, so the mark column stays blank for them.
const char* MarkText(int32_t mark) {
  switch (mark) {
    case Bad:
      return "?";
    case Fine:
      return "!?";
    case Great:
      return "!";
    case Dubious:
      return "?!";
    case Final:
      return "END";
    default:
      return "";
  }
}

QToolButton* MarkButton(QWidget* parent, const char* name, const char* caption, int left) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setAutoRaise(true);
  b->setGeometry(left, 304, 20, 22);
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
  return b;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect geometry) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(geometry);
  return b;
}

}  // namespace

// Qt::Window makes this a top-level window of its own although main is its parent; main still owns
// it and destroys it.
TBookEditor::TBookEditor(TForm1* main) : QMainWindow(main, Qt::Window), main_(main) {
  setObjectName("BookEditor");
  setWindowTitle("Book editor");
  // The order matters: resizing needs the menu bar's height, and ApplyLanguage shows the count
  // through Label1, so the controls and BookMoveCount must be ready before it.
  BuildControls();
  BuildMenus();
  resize(197, 540 + menuBar()->sizeHint().height());
  BookMoveCount = BookEntryCount();
  ApplyLanguage(Language);
}

void TBookEditor::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("Client");
  setCentralWidget(client);

  // Created before its siblings, so it lies beneath them as the background; resizeEvent later
  // stretches it over the client area.
  Image1 = new QLabel(client);
  Image1->setObjectName("Image1");
  Image1->setGeometry(0, 8, 185, 529);
  Image1->setScaledContents(true);

  Label1 = new QLabel(client);
  Label1->setObjectName("Label1");
  Label1->setGeometry(16, 16, 177, 18);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);

  BookGrid = new QTableWidget(GridRows, GridColumns, client);
  BookGrid->setObjectName("BookGrid");
  BookGrid->setGeometry(8, 40, 168, 241);
  BookGrid->horizontalHeader()->hide();
  BookGrid->verticalHeader()->hide();
  BookGrid->horizontalHeader()->setMinimumSectionSize(10);
  BookGrid->verticalHeader()->setMinimumSectionSize(10);
  // Wider than the move column where "deleted" must fit; the mark column needs less.
  const int columnWidths[GridColumns] = {48, 66, 40};
  for (int c = 0; c < GridColumns; ++c) BookGrid->setColumnWidth(c, columnWidths[c]);
  for (int r = 0; r < GridRows; ++r) BookGrid->setRowHeight(r, 18);
  // The twelve rows and the mark column share out the grid's whole area.
  BookGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  BookGrid->horizontalHeader()->setStretchLastSection(true);
  BookGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  BookGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  BookGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  BookGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  BookGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Every cell gets an item here because QTableWidget::item returns null for an unset cell, and
  // Refresh and HighlightMove use the result without a check.
  for (int r = 0; r < GridRows; ++r)
    for (int c = 0; c < GridColumns; ++c) BookGrid->setItem(r, c, new QTableWidgetItem);
  connect(BookGrid, &QTableWidget::cellPressed, this,
          [this](int row, int) { BookGridPressed(row); });
  // The row is not needed: the press that begins a double click has already put that row's move in
  // MoveEd.
  connect(BookGrid, &QTableWidget::cellDoubleClicked, this, [this] { BookGridDblClick(); });

  MoveEd = new QLineEdit(client);
  MoveEd->setObjectName("MoveEd");
  MoveEd->setGeometry(8, 304, 57, 21);
  // The highlight follows the box whoever fills it: a press on a row, a refresh, the user.
  connect(MoveEd, &QLineEdit::textChanged, this, &TBookEditor::HighlightMove);

  BadMoveButt = MarkButton(client, "BadMoveButt", "?", 64);
  DubiousMoveButt = MarkButton(client, "DubiousMoveButt", "?!", 84);
  normalMoveButt = MarkButton(client, "normalMoveButt", "", 104);
  FineMoveButt = MarkButton(client, "FineMoveButt", "!?", 124);
  GreatMoveButt = MarkButton(client, "GreatMoveButt", "!", 144);
  DeleteMoveButt = MarkButton(client, "DeleteMoveButt", "X", 164);
  QPalette red = DeleteMoveButt->palette();
  red.setColor(QPalette::ButtonText, Qt::red);
  DeleteMoveButt->setPalette(red);
  const std::pair<QToolButton*, int32_t> marks[] = {{BadMoveButt, Bad},
                                                    {DubiousMoveButt, Dubious},
                                                    {normalMoveButt, Normal},
                                                    {FineMoveButt, Fine},
                                                    {GreatMoveButt, Great}};
  // Each lambda takes its own copy of the mark, since the loop variable is gone by the time a
  // button is clicked.
  for (auto [button, mark] : marks)
    connect(button, &QToolButton::clicked, this, [this, m = mark] { MarkButtonClick(m); });
  connect(DeleteMoveButt, &QToolButton::clicked, this, &TBookEditor::DeleteMoveButtClick);

  Button1 = Button(client, "Button1", "Frequency = 10", QRect(8, 328, 95, 22));
  Button2 = Button(client, "Button2", "BLANK", QRect(104, 328, 41, 22));
  Button3 = Button(client, "Button3", "FINAL", QRect(147, 328, 38, 22));
  for (QPushButton* b : {Button1, Button2, Button3}) {
    QFont f = b->font();
    f.setPixelSize(11);
    b->setFont(f);
  }
  connect(Button1, &QPushButton::clicked, this, &TBookEditor::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TBookEditor::Button2Click);
  connect(Button3, &QPushButton::clicked, this, [this] { MarkButtonClick(Final); });

  CommentMemo = new QPlainTextEdit(client);
  CommentMemo->setObjectName("CommentMemo");
  CommentMemo->setGeometry(8, 368, 169, 133);

  Button4 = Button(client, "Button4", "Accept comment ", QRect(8, 504, 105, 25));
  Button5 = Button(client, "Button5", "Save", QRect(112, 504, 67, 25));
  connect(Button4, &QPushButton::clicked, this, &TBookEditor::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TBookEditor::Button5Click);
}

void TBookEditor::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  auto menu = [](QMenuBar* parent, const char* name, const char* caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    return m;
  };
  // The menu owns the action; the handler takes no arguments, and Qt drops the checked flag that
  // triggered carries.
  auto item = [this](QMenu* m, const char* name, const char* caption, auto handler) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };

  QMenu* options = menu(bar, "Options1", "Options");
  FeedFromBoard1 =
      item(options, "FeedFromBoard1", "Feed from board", [this] { FeedFromBoard1Click(); });
  FeedFromBoard1->setCheckable(true);
  Savenow1 = item(options, "Savenow1", "Save now", [this] { Savenow1Click(); });
  QMenu* edit = options->addMenu("Edit");
  edit->setObjectName("Edit1");
  Mainbook1 = item(edit, "Mainbook1", "Main book", [this] { Mainbook1Click(); });
  Guidebook1 = item(edit, "Guidebook1", "Guide book", [this] { Guidebook1Click(); });
  // An action group is exclusive by default, so checking one book unchecks the other.
  auto* slotGroup = new QActionGroup(this);
  for (QAction* a : {Mainbook1, Guidebook1}) {
    a->setCheckable(true);
    slotGroup->addAction(a);
  }
  // setChecked emits toggled but not triggered, so Mainbook1Click does not run and no slot is
  // chosen here.
  Mainbook1->setChecked(true);

  QMenu* find = menu(bar, "Find1", "Find");
  // The Busy test sits here and not in RandomLeaf, because the walks call RandomLeaf while
  // walking_ is set and would otherwise block themselves. The random line test below is guarded
  // the same way.
  Randomleaf1 = item(find, "Randomleaf1", "Random leaf", [this] {
    if (!Busy()) RandomLeaf();
  });
  Findshortlines1 = item(find, "Findshortlines1", "Short line", [this] { LineSearch(true); });
  Longline1 = item(find, "Longline1", "Long line", [this] { LineSearch(false); });
  Checkalternatives1 = item(find, "Checkalternatives1", "Moves with continuation",
                            [this] { Checkalternatives1Click(); });
  Missingreply1 = item(find, "Missingreply1", "Missing reply", [this] { Missingreply1Click(); });

  QMenu* test = menu(bar, "est2", "Test");
  est1 = item(test, "est1", "Random line test", [this] {
    if (!Busy()) LineTest();
  });
  Longbooktest1 = item(test, "Longbooktest1", "Long book test", [this] { Longbooktest1Click(); });
}

void TBookEditor::ApplyLanguage(int language) {
  // Any value other than 1 falls back to 0, so language_ is valid for EditorTextsOf wherever it is
  // used later.
  language_ = language == 1 ? 1 : 0;
  ApplyControlTexts(this, EditorTextsOf(language_).BookEditor);
  ShowCount();
}

void TBookEditor::SetBackground(const QPixmap& picture) {
  Image1->setPixmap(picture);
}

void TBookEditor::setVisible(bool visible) {
  // At the top of the screen, just right of the main window, the first time it is shown;
  // placed before the window exists, so that the position is that of its frame.
  if (visible && !placed_) {
    placed_ = true;
    PlaceBeside(this, main_);
  }
  QMainWindow::setVisible(visible);
}

void TBookEditor::closeEvent(QCloseEvent* event) {
  // Closed with its frame: as if the main window's item had been unchecked.
  if (main_->BookEditor1->isChecked()) main_->BookEditor1->setChecked(false);
  // A closed editor must not go on collecting moves. Unchecking from code does not emit triggered,
  // so FeedFromBoard1Click is not run.
  FeedFromBoard1->setChecked(false);
  QMainWindow::closeEvent(event);
}

void TBookEditor::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The picture fills the client area below the menu: the window frame and the menu bar are
  // not part of the client widget here.
  Image1->setGeometry(centralWidget()->rect());
}

// walking_ covers the gaps in which the engine is idle but a walk is still going, such as the
// processEvents calls between two lines.
bool TBookEditor::Busy() const {
  return walking_ || main_->GameBusy();
}

bool TBookEditor::Going() const {
  return isVisible() && !main_->Quitting();
}

bool TBookEditor::FeedFromBoard() const {
  return FeedFromBoard1->isChecked();
}

std::string TBookEditor::SelectedMove() const {
  return MoveEd->text().toStdString();
}

void TBookEditor::ShowCount() {
  Label1->setText(QString::number(BookMoveCount) +
                  QString::fromUtf8(EditorTextsOf(language_).BookCountSuffix));
  FitLabel(Label1, Label1->parentWidget()->width() - Label1->x());
}

// The empty text is excluded because it would match the first unused row. Since textChanged also
// leads here, typing a listed move in full selects its row.
void TBookEditor::HighlightMove(const QString& move) {
  // The row of the move the buttons act on, or none when the box holds no listed move.
  for (int r = 0; r < GridRows; ++r)
    if (!move.isEmpty() && BookGrid->item(r, 0)->text() == move) {
      BookGrid->setCurrentCell(r, 0);
      BookGrid->selectRow(r);
      return;
    }
  BookGrid->clearSelection();
  BookGrid->setCurrentCell(-1, -1);
}

void TBookEditor::ShowMainBoard() {
  main_->RebuildGamePane();
  main_->RefreshView();
}

void TBookEditor::Refresh() {
  // This overwrites whatever stands in the memo, so text that was not accepted with Button4 is
  // lost at the next refresh.
  CommentMemo->setPlainText(QString::fromStdString(FindComment()));
  const QColor back = WinColour(Settings.WindowColor, Qt::white);
  for (QWidget* w : {static_cast<QWidget*>(BookGrid), static_cast<QWidget*>(CommentMemo)}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    w->setPalette(p);
  }
  ShowCount();
  // Clearing the box first also drops the old highlight through textChanged, before the rows are
  // emptied and refilled.
  MoveEd->clear();
  for (int r = 0; r < GridRows; ++r)
    for (int c = 0; c < GridColumns; ++c) BookGrid->item(r, c)->setText(QString());
  const std::string key = CurrentBookKey();
  int row = 0;
  for (const BookEntry& e : EditedEntries(key, GridRows)) {
    // The text is built from pointer and length, so the view need not end in a null character.
    BookGrid->item(row, 0)->setText(
        QString::fromLatin1(e.Move.View().data(), qsizetype(e.Move.View().size())));
    // A deleted entry that EditedEntries still returns keeps its row and shows the word in place
    // of a number.
    BookGrid->item(row, 1)->setText(e.Frequency == DeletedFrequency ? QString("deleted")
                                                                    : QString::number(e.Frequency));
    BookGrid->item(row, 2)->setText(MarkText(e.Mark));
    ++row;
  }
  // With no entries the first row is empty, so the box stays empty and nothing is highlighted.
  MoveEd->setText(BookGrid->item(0, 0)->text());
  HighlightMove(MoveEd->text());
}

void TBookEditor::RefreshKeepingSelection() {
  // Taken before Refresh, which replaces the box with the first row's move. If the third row was
  // selected and is still listed, the loop below puts it back, even when its row number has
  // changed.
  const QString move = MoveEd->text();
  Refresh();
  if (move.isEmpty()) return;
  for (int r = 0; r < GridRows; ++r)
    if (BookGrid->item(r, 0)->text() == move) {
      MoveEd->setText(move);
      HighlightMove(move);
      return;
    }
}

// AddEntry can succeed without the book growing, so the count rises only when the number of
// entries does. A hidden editor is not redrawn, but the move is still added.
void TBookEditor::FeedMove(const std::string& key, const std::string& move) {
  const int32_t before = BookEntryCount();
  if (AddEntry(key, move) && BookEntryCount() > before) ++BookMoveCount;
  if (isVisible()) Refresh();
}

// ---- Grid and buttons ----

void TBookEditor::BookGridPressed(int row) {
  if (row < 0 || row >= GridRows) return;
  // Pressing the row whose move is already in the box changes no text and emits no textChanged, so
  // the highlight is set explicitly below.
  MoveEd->setText(BookGrid->item(row, 0)->text());
  HighlightMove(MoveEd->text());
}

void TBookEditor::BookGridDblClick() {
  if (Busy()) return;
  const std::string move = SelectedMove();
  // The box may hold typed text: only a move of the position goes to the interpreter, never a
  // command word ("new", "quit", "go"...) that the interpreter would run.
  if (!IsGeneratedMoveText(move)) return;
  main_->SendCommand("stop");
  main_->SendCommand(move);
  ShowMainBoard();
  Refresh();
}

// Serves the five mark buttons and also Button3, which passes Final. The move is whatever the box
// holds, typed or picked from the grid.
void TBookEditor::MarkButtonClick(int32_t mark) {
  SetMark(CurrentBookKey(), SelectedMove(), mark);
  RefreshKeepingSelection();
}

void TBookEditor::DeleteMoveButtClick() {
  // Only a live entry that is deleted lowers the count; a typed move that is not in the book
  // deletes nothing.
  if (DeleteEntry(CurrentBookKey(), SelectedMove())) --BookMoveCount;
  ShowCount();
  RefreshKeepingSelection();
}

void TBookEditor::Button1Click() {
  ResetFrequency(CurrentBookKey(), SelectedMove());
  RefreshKeepingSelection();
}

// Adds an entry whose move text is the word FILL instead of a move, and counts it by the same
// growth test as FeedMove.
void TBookEditor::Button2Click() {
  const int32_t before = BookEntryCount();
  if (AddEntry(CurrentBookKey(), "FILL") && BookEntryCount() > before) ++BookMoveCount;
  RefreshKeepingSelection();
}

// Files the memo under the current position; SaveComments runs only from Button5Click.
void TBookEditor::Button4Click() {
  StoreComment(CurrentBookKey(), CommentMemo->toPlainText().toStdString());
}

void TBookEditor::Button5Click() {
  SaveComments();
}

// ---- Options menu ----

void TBookEditor::FeedFromBoard1Click() {
  // The item checks itself; switching feeding on stops the engine, so that only the user's
  // moves are fed.
  if (Busy()) {
    // The click has already toggled the item, so flipping it again restores the state from before
    // the click.
    FeedFromBoard1->setChecked(!FeedFromBoard1->isChecked());
    return;
  }
  if (FeedFromBoard1->isChecked()) main_->SendCommand("stop");
  Refresh();
}

void TBookEditor::Savenow1Click() {
  const TLanguageTexts& t = TextsOf(main_->ShownLanguage());
  main_->ShowStatus(PaneText(t.SavingBook));
  // A failed save has put its own text in the status pane, and the old file is kept.
  if (SaveBook()) main_->ShowStatus(PaneText(t.StatusTexts[BookSavedText]));
}

void TBookEditor::Mainbook1Click() {
  // The slot must change before Refresh, which lists the entries of whichever slot is being
  // edited.
  EditSlot(MainSlot);
  Mainbook1->setChecked(true);
  Refresh();
}

void TBookEditor::Guidebook1Click() {
  EditSlot(GuideSlot);
  Guidebook1->setChecked(true);
  Refresh();
}

// ---- Find menu ----

void TBookEditor::RandomLeaf() {
  // The length restarts with each line and grows by one per move played; LineSearch reads it
  // afterwards to judge the line.
  SetBookLineLength(0);
  main_->SendCommand("stop");
  main_->SendCommand("new");
  while (BookLineLength() < MaxLeafLine) {
    MoveRec move;
    // The walk follows the main book even while the guide book is being edited. The text NONE
    // means that the book has no move here.
    const std::string text = ChooseMove(MainSlot, &move);
    if (text == "NONE") break;
    // The ply count is compared across the command, as an unchanged count is the sign that the
    // move was not played. Without this test the loop would send further moves in vain up to
    // MaxLeafLine.
    const int before = GamePly();
    main_->SendCommand(text);
    if (GamePly() == before) break;  // not played (the game record is full)
    SetBookLineLength(BookLineLength() + 1);
  }
  ShowMainBoard();
  Refresh();
}

void TBookEditor::LineSearch(bool shortLine) {
  if (Busy()) return;
  // Set before the loop, because processEvents below lets the user open the menus in the middle of
  // the search, and Busy must then turn a second walk away.
  walking_ = true;
  for (int attempt = 1; attempt <= LineSearchTries && Going(); ++attempt) {
    RandomLeaf();
    // The box doubles as a progress counter; the Refresh in the next RandomLeaf overwrites it.
    MoveEd->setText(QString::number(attempt));
    // Lets the counter be painted and a close of the window arrive, which Going then sees before
    // the next attempt.
    QApplication::processEvents();
    const int32_t n = BookLineLength();
    // Lines of 20 to 30 moves satisfy neither search: 19 is short and 31 is long. After the last
    // failed attempt the final line simply stays on the board.
    if (shortLine ? n < 20 : n > 30) {
      ShowMainBoard();
      Refresh();
      main_->SendCommand("stop");
      break;
    }
  }
  walking_ = false;
}

std::string TBookEditor::MovesWithContinuation(int slot) {
  // Only the returned text matters here, so no move record is asked for; a candidate counts when
  // the slot answers with anything but NONE.
  return GeneratedMovesWhere([slot] { return ChooseMove(slot, nullptr) != "NONE"; });
}

void TBookEditor::Checkalternatives1Click() {
  if (Busy()) return;
  // Looks in the slot being edited, whereas Missingreply1Click looks in the main book that its
  // random lines follow.
  const std::string list = MovesWithContinuation(EditedSlot());
  if (!list.empty()) main_->ShowMessage(QString::fromStdString(list));
  Refresh();
}

void TBookEditor::Missingreply1Click() {
  if (Busy()) return;
  walking_ = true;
  for (int attempt = 1; attempt <= MissingReplyTries && Going(); ++attempt) {
    RandomLeaf();
    MoveEd->setText(QString::number(attempt));
    QApplication::processEvents();
    // A line normally stops where the book has no move. If some move from there still reaches a
    // position with a book move, the book knows the continuation but not the step to it, and that
    // is what gets reported.
    const std::string list = MovesWithContinuation(MainSlot);
    if (!list.empty()) {
      main_->ShowMessage(QString::fromStdString(list));
      break;
    }
  }
  walking_ = false;
}

// ---- Test menu ----

int32_t TBookEditor::LineTest() {
  // Saved because Longbooktest1Click calls this with walking_ already set: writing false at the
  // end would make Busy let other walks in between two of its lines.
  const bool wasWalking = walking_;
  walking_ = true;
  RandomLeaf();
  // A depth-8 search that leaves the player's time control (and the Timing menu's mark) as
  // it was. The search pumps window events: marked as thinking, the game buttons leave it alone.
  SetEngineThinking(true);
  const int32_t score = SearchToFixedDepth(TestDepth);
  SetEngineThinking(false);
  ShowMainBoard();
  Refresh();
  main_->SendCommand("stop");
  walking_ = wasWalking;
  return score;
}

void TBookEditor::Longbooktest1Click() {
  if (Busy()) return;
  main_->ShowMessage(PaneText(EditorTextsOf(language_).LongTestExplanation));
  walking_ = true;
  for (int i = 0; i < LongTestLines && Going(); ++i) {
    const int32_t score = LineTest();
    // Stops on scores from 51 to 999 of either sign: 60 and -300 end the test, while 50 and 1200
    // let it go on. The line found stays on the board because no further one is played.
    if ((score > 50 && score < 1000) || (score < -50 && score > -1000)) {
      QApplication::beep();
      break;
    }
  }
  walking_ = false;
  main_->SendCommand("stop");
  // Shown after a full run, a find or a closed editor alike, but not while the program is
  // quitting.
  if (!main_->Quitting()) main_->ShowMessage(PaneText(EditorTextsOf(language_).TestCompleted));
}
