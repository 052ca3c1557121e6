// GUI tests of the book editor: its buttons, grid and menus drive the real widgets of a main
// window whose main book was written as a file before start-up.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "engine/book/booktable.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/game/interpreter_state.h"
#include "engine/game/record.h"
#include "programs/arvendel/boardgrid.h"
#include "programs/arvendel/bookunit.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/texts.h"
#include "tests/arvendel/editor_fixture.h"
#include "tests/book/full_disk.h"

namespace {

// The key of the position after the moves from the start, as the book stores it.
std::string KeyAfter(std::initializer_list<const char*> moves) {
  // The moves are really played in the engine's one global game, so whatever game was in progress
  // is lost. The key has to be read before the second "new", which leaves the start position
  // behind for the window a test opens next.
  RunCommand("new");
  for (const char* m : moves) RunUserMove(m, false);
  const std::string key = CurrentBookKey();
  RunCommand("new");
  return key;
}

}  // namespace

// Each test writes its own book, opens a window through the fixture and drives the real widgets;
// the engine state it then checks is global and outlives the window. QObject must stay the first
// base class, because moc requires that with multiple inheritance.
class BookEditorTest : public QObject, public TEditorFixture {
  Q_OBJECT

  TBookEditor* editor() const { return form->BookEditor; }
  // QTableWidget::item() returns null for a cell that never got an item, so this relies on the
  // grid giving its blank rows items too, and on a row from 0 to 11.
  QString Cell(int row, int column) const { return editor()->BookGrid->item(row, column)->text(); }
  // A failing QVERIFY returns from this helper only: the test is marked as failed, but the calling
  // slot runs on.
  void OpenEditor() {
    form->BookEditor1->trigger();
    QVERIFY(editor()->isVisible());
  }
  // Makes a move as a user would, by a press on one square and a release on the other, so it goes
  // through the board's own mouse handling and, when feeding is on, into the book.
  void Drag(const char* from, const char* to) {
    auto cell = [this](const char* sq) {
      // Rows count from the top of the board: "e2" is column 'e' - 'a' = 4 and row '8' - '2' = 6.
      return form->BoardGrid->CellRect(sq[0] - 'a', '8' - sq[1]).center();
    };
    QTest::mousePress(form->BoardGrid, Qt::LeftButton, {}, cell(from));
    QTest::mouseRelease(form->BoardGrid, Qt::LeftButton, {}, cell(to));
  }
  // The editor's buttons take their move from this box, so setting its text chooses a move without
  // touching the grid, even one the grid does not list.
  void Select(const char* move) { editor()->MoveEd->setText(move); }
  // Plies count from 1: after a single move Worker.Ply is 1 and that move is Played(1).
  std::string Played(int ply) const { return MoveToCoord(Worker.MoveHistory[ply]); }

 private slots:
  // Qt Test calls this after each test and each data row, also after a failed one, so the window
  // is gone and the old working folder is back before the next Open.
  void cleanup() { Close(); }

  // Deletion only marks an entry: d2d4 keeps its row and reads "deleted", its mark cell is blank,
  // and the count drops from 2 to 1. The row disappears only after a save and a reload.
  void gridListsMovesFrequenciesAndMarks() {
    Open({{StartKey, "d2d4", 10, Normal}, {StartKey, "e2e4", 12, Great}});
    OpenEditor();
    QCOMPARE(editor()->Label1->text(), QString::fromUtf8("2 ruchów z 100.000"));
    Select("d2d4");
    QTest::mouseClick(editor()->DeleteMoveButt, Qt::LeftButton);
    QCOMPARE(Cell(0, 0), QString("d2d4"));
    QCOMPARE(Cell(0, 1), QString("deleted"));
    QCOMPARE(Cell(0, 2), QString());
    QCOMPARE(Cell(1, 0), QString("e2e4"));
    QCOMPARE(Cell(1, 1), QString("12"));
    QCOMPARE(Cell(1, 2), QString("!"));
    QCOMPARE(Cell(2, 0), QString());
    QCOMPARE(editor()->MoveEd->text(), QString("d2d4"));
    QCOMPARE(editor()->BookMoveCount, 1);
  }

  // The entry starts with frequency 12 and the mark "!?". A mark button must replace the mark and
  // leave the 12 alone, while Button1 must turn 12 into 10 and leave the "!?" alone. The button
  // column holds object names, which the test looks up.
  void markButtonsAndFrequencyReset_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("frequency");
    QTest::newRow("?") << "BadMoveButt"
                       << "?"
                       << "12";
    QTest::newRow("?!") << "DubiousMoveButt"
                        << "?!"
                        << "12";
    QTest::newRow("none") << "normalMoveButt"
                          << ""
                          << "12";
    QTest::newRow("!?") << "FineMoveButt"
                        << "!?"
                        << "12";
    QTest::newRow("!") << "GreatMoveButt"
                       << "!"
                       << "12";
    QTest::newRow("FINAL") << "Button3"
                           << "END"
                           << "12";
    QTest::newRow("Frequency = 10") << "Button1"
                                    << "!?"
                                    << "10";
  }
  // No move is selected here, so the button has to act on the one listed move by itself.
  void markButtonsAndFrequencyReset() {
    QFETCH(QString, button);
    QFETCH(QString, mark);
    QFETCH(QString, frequency);
    Open({{StartKey, "e2e4", 12, Fine}});
    OpenEditor();
    // Looking for the common base class finds push buttons and tool buttons alike.
    auto* b = editor()->findChild<QAbstractButton*>(button);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(Cell(0, 2), mark);
    QCOMPARE(Cell(0, 1), frequency);
  }

  void pressOnARowSelectsItsMove() {
    Open({{StartKey, "d2d4", 10, Normal}, {StartKey, "e2e4", 12, Great}});
    OpenEditor();
    QTableWidget* g = editor()->BookGrid;
    // An item view receives its mouse events in the viewport, and visualItemRect gives viewport
    // coordinates, so the press must go there and not to the table itself.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 0)).center());
    QCOMPARE(editor()->MoveEd->text(), QString("e2e4"));
  }

  // After every action the box keeps the move it acted on, and the grid's highlight stays on
  // that move: the next button acts on it again.
  void highlightStaysOnTheMoveTheButtonsActOn_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("!") << "GreatMoveButt";
    QTest::newRow("X") << "DeleteMoveButt";
    QTest::newRow("Frequency = 10") << "Button1";
    QTest::newRow("BLANK") << "Button2";
  }
  void highlightStaysOnTheMoveTheButtonsActOn() {
    QFETCH(QString, button);
    Open({{StartKey, "a2a3", 12, Normal}, {StartKey, "b1c3", 12, Normal}});
    OpenEditor();
    QTableWidget* g = editor()->BookGrid;
    // selectedRows() reports a row only if all its columns are selected, so this also checks that
    // the highlight spans the whole row.
    auto highlighted = [g] {
      QList<int> rows;
      for (const QModelIndex& i : g->selectionModel()->selectedRows()) rows << i.row();
      return rows;
    };
    // The second row is used on purpose: an action that fell back to the first row would move the
    // highlight to a2a3 and be noticed.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 0)).center());
    QCOMPARE(editor()->MoveEd->text(), QString("b1c3"));
    QCOMPARE(highlighted(), QList<int>{1});
    QTest::mouseClick(editor()->findChild<QAbstractButton*>(button), Qt::LeftButton);
    QCOMPARE(editor()->MoveEd->text(), QString("b1c3"));
    int row = 0;  // a blank row may come before it
    while (row < 11 && Cell(row, 0) != "b1c3") ++row;
    // If the move was not found, the loop stopped at row 11, the last of the twelve, and this
    // check fails instead of Cell reading beyond the grid.
    QCOMPARE(Cell(row, 0), QString("b1c3"));
    QCOMPARE(highlighted(), QList<int>{row});
    QCOMPARE(g->currentRow(), row);
    QTest::mouseClick(editor()->BadMoveButt, Qt::LeftButton);
    QCOMPARE(Cell(row, 2), QString("?"));  // the highlighted move got the mark
    // Whichever entry came out on top must not have received the mark meant for b1c3.
    QCOMPARE(Cell(0, 2), QString());
    QCOMPARE(highlighted(), QList<int>{row});
    // A typed move that is not listed highlights nothing, nor does a press on an empty row.
    Select("h2h4");
    QCOMPARE(highlighted(), QList<int>{});
    Select("");
    // Row 5 is surely empty: the book has two moves here and BLANK adds at most one row more.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(5, 0)).center());
    QCOMPARE(highlighted(), QList<int>{});
  }

  // The running count and its suffix fit the label in both languages, at five digits too.
  void countLabelFitsInBothLanguages() {
    Open();
    OpenEditor();
    // The count is a running number that Refresh only displays, so it can be set by hand without
    // filling the book with 99999 entries.
    editor()->BookMoveCount = 99999;
    for (const char* language : {"Polish1", "English1"}) {
      form->Item(language)->trigger();
      // Rebuilds the label from the count and the suffix of the language just chosen.
      editor()->Refresh();
      const QLabel* label = editor()->Label1;
      QVERIFY2(label->text().startsWith("99999 "), qPrintable(label->text()));
      QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                   label->contentsRect().width(),
               qPrintable(label->text()));
      // The text may fit the label and still be cut off if the label itself reaches beyond the
      // window.
      QVERIFY(label->geometry().right() < editor()->centralWidget()->width());
    }
  }

  void deletingAMoveNotInTheBookKeepsTheCount() {
    Open({{StartKey, "e2e4", 12, Normal}});
    OpenEditor();
    // The first move was never in the book, the second deletion takes the count from 1 to 0, and
    // the third meets an entry already deleted; counting that one again would give -1.
    for (const char* move : {"a2a3", "e2e4", "e2e4"}) {
      Select(move);
      QTest::mouseClick(editor()->DeleteMoveButt, Qt::LeftButton);
    }
    QCOMPARE(editor()->BookMoveCount, 0);
    QCOMPARE(editor()->Label1->text(), QString::fromUtf8("0 ruchów z 100.000"));
  }

  void blankAddsAFillRowAndRaisesTheCount() {
    Open({{StartKey, "e2e4", 12, Normal}});
    OpenEditor();
    // Feeding is off, so this move only changes the position and adds nothing to the book. The
    // final count of 2 is therefore the e2e4 row plus the new FILL row.
    Drag("d2", "d4");  // a position the book does not know
    QCOMPARE(Cell(0, 0), QString());
    QTest::mouseClick(editor()->Button2, Qt::LeftButton);
    QCOMPARE(Cell(0, 0), QString("FILL"));
    QCOMPARE(Cell(0, 1), QString("10"));
    QCOMPARE(editor()->Label1->text(), QString::fromUtf8("2 ruchów z 100.000"));
  }

  void saveNowThenReloadDropsDeletedRows() {
    Open({{StartKey, "d2d4", 10, Normal}, {StartKey, "e2e4", 12, Great}});
    OpenEditor();
    Select("d2d4");
    QTest::mouseClick(editor()->DeleteMoveButt, Qt::LeftButton);
    editor()->Savenow1->trigger();
    QCOMPARE(form->InfoMemo->toPlainText(), QString::fromUtf8(PolishTexts.StatusTexts[0]));
    // Two entries minus the deleted one leave exactly one record in the file.
    QCOMPARE(FileSize("books/MainBook.obk"), qint64(BookRecordSize));
    // Reading the file back replaces the entries in memory, so the grid shows what was written:
    // e2e4 moves up from row 1 to row 0.
    LoadBothBooks();  // as at the next start
    editor()->Refresh();
    QCOMPARE(Cell(0, 0), QString("e2e4"));
    QCOMPARE(Cell(1, 0), QString());
  }

  void saveNowThatFailsSaysSoAndKeepsTheOldFile() {
    Open({{StartKey, "d2d4", 10, Normal}, {StartKey, "e2e4", 12, Great}});
    QFile book("books/MainBook.obk");
    QVERIFY(book.open(QIODevice::ReadOnly));
    // The old bytes are kept for an exact comparison, since a half-written file could still have a
    // plausible size.
    const QByteArray old = book.readAll();
    book.close();
    OpenEditor();
    Select("d2d4");
    QTest::mouseClick(editor()->DeleteMoveButt, Qt::LeftButton);
    {
      // The inner block ends the shortage before the checks below open the file again.
      const FullDisk full(16);  // a disk without room for the one record left
      editor()->Savenow1->trigger();
    }
    QCOMPARE(form->InfoMemo->toPlainText(), QString("Could not save books/MainBook.obk."));
    QVERIFY(book.open(QIODevice::ReadOnly));
    QCOMPARE(book.readAll(), old);
    // A failed save must not leave its temporary file beside the untouched book.
    QVERIFY(TemporaryFilesOf("books/MainBook.obk").empty());
  }

  void gridShowsTwelveOfMoreMoves() {
    const char* moves[] = {"a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3",
                           "d2d4", "e2e3", "e2e4", "f2f3", "f2f4", "g2g3", "g2g4"};
    // Fourteen moves with equal frequency keep their order, so row 11 shows the twelfth, f2f4, and
    // the two g-pawn moves are not shown.
    std::vector<TBookRow> rows;
    for (const char* m : moves) rows.push_back({StartKey, m, 10, Normal});
    Open(rows);
    OpenEditor();
    QCOMPARE(editor()->BookGrid->rowCount(), 12);
    QCOMPARE(Cell(11, 0), QString("f2f4"));
  }

  void commentIsStoredSavedAndShownAgain() {
    Open();
    OpenEditor();
    // The line break and the Polish letters must both survive the way through the file.
    editor()->CommentMemo->setPlainText(QString::fromUtf8("Otwarcie: dwa ruchy\nżółw"));
    QTest::mouseClick(editor()->Button4, Qt::LeftButton);
    QTest::mouseClick(editor()->Button5, Qt::LeftButton);
    // Forgets the comments in memory, so the text shown at the end can only come from the file.
    CommentCount = 0;
    LoadComments();
    editor()->Refresh();
    QCOMPARE(editor()->CommentMemo->toPlainText(), QString::fromUtf8("Otwarcie: dwa ruchy\nżółw"));
  }

  void doubleClickPlaysTheSelectedMove() {
    Open({{StartKey, "e2e4", 12, Normal}});
    OpenEditor();
    QTableWidget* g = editor()->BookGrid;
    const QPoint cell = g->visualItemRect(g->item(0, 0)).center();
    // The press puts the row's move into the box, and the double click then plays what the box
    // holds.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(Worker.Ply, 1);
    QCOMPARE(Played(1), std::string("e2e4"));
    // Cells is indexed by column, then row from the top: e4 is column 4 and row '8' - '4' = 4.
    QCOMPARE(form->BoardGrid->Cells[4][4], QChar('o'));  // the pawn is drawn on e4
  }

  void doubleClickSendsNoTypedCommand() {
    Open({{StartKey, "e2e4", 12, Normal}});
    OpenEditor();
    // Gives the depth a known value, so that a typed "sd 1" that got through would show as 1
    // instead of 3.
    form->SendCommand("sd 3");
    for (const char* typed : {"new", "go", "quit", "sd 1", "e2e5"}) {
      Select(typed);
      // The handler is called directly, because a real press on a row would replace the typed text
      // with that row's move.
      editor()->BookGridDblClick();
    }
    // Ply 0 shows that neither "go" nor the illegal e2e5 put a move on the board, depth 3 that "sd
    // 1" was not obeyed, and the visible window that "quit" was not.
    QCOMPARE(Worker.Ply, 0);
    QCOMPARE(GameLimits.MaxDepth, 3);
    QVERIFY(form->isVisible());
  }

  void positionAndBookActionsWaitWhileTheEngineThinks() {
    Open({{StartKey, "e2e4", 12, Normal}});
    OpenEditor();
    // Only the flag is set and no search runs, so each action below has to notice it and return
    // without changing the position or the feeding switch.
    SetEngineThinking(true);
    editor()->BookGridDblClick();
    editor()->Randomleaf1->trigger();
    editor()->Findshortlines1->trigger();
    editor()->est1->trigger();
    editor()->FeedFromBoard1->trigger();
    SetEngineThinking(false);
    QCOMPARE(Worker.Ply, 0);
    QVERIFY(!editor()->FeedFromBoard());
  }

  void randomLeafPlaysTheBookLine() {
    // The key is computed before Open because KeyAfter resets the global game, which the window
    // shares.
    const std::string afterE4 = KeyAfter({"e2e4"});
    Open({{StartKey, "e2e4", 12, Normal}, {afterE4, "c7c5", 10, Normal}});
    OpenEditor();
    editor()->Randomleaf1->trigger();
    QCOMPARE(Worker.Ply, 2);
    QCOMPARE(Book.LineLength, 2);
    QCOMPARE(Played(2), std::string("c7c5"));
    QCOMPARE(form->GameMemo->toPlainText(), QString("1.e4 c5 "));
  }

  void randomLeafInABookCycleStopsWellBeforeTheStackEnds() {
    Open();
    OpenEditor();
    editor()->FeedFromBoard1->trigger();
    // The knights go out and back, so the fourth move returns to the start position. The key has
    // no move counters, so it is the same key again and the four entries form a loop without a
    // leaf.
    Drag("g1", "f3");
    Drag("g8", "f6");
    Drag("f3", "g1");
    Drag("f6", "g8");
    QCOMPARE(editor()->BookMoveCount, 4);
    editor()->Randomleaf1->trigger();
    // More than 4 plies shows that the line went round the loop at least once; the upper bound
    // keeps half of the ply stack free.
    QVERIFY(Book.LineLength > 4);
    QVERIFY(Worker.Ply < MaxPly / 2);
    // The two agree only if the line starts from a new game and not on top of the four dragged
    // moves.
    QCOMPARE(Worker.Ply, Book.LineLength);
  }

  void movesWithContinuationKeepTheMovesToReplay() {
    const std::string afterE4E5 = KeyAfter({"e2e4", "e7e5"});
    // A decoy: this position is in the book but cannot be reached by one move after 1.e4, so it
    // must not add to the answer.
    const std::string afterD4D5 = KeyAfter({"d2d4", "d7d5"});
    Open({{afterE4E5, "g1f3", 10, Normal}, {afterD4D5, "c2c4", 10, Normal}});
    OpenEditor();
    Drag("e2", "e4");
    Drag("e7", "e5");
    Drag("g1", "f3");
    Drag("b8", "c6");
    form->BackButtClick();
    form->BackButtClick();
    form->BackButtClick();  // back at 1.e4, moves 2..4 to replay
    // The moves beyond the current ply are still stored for replay. Looking for continuations must
    // leave them intact, or the forward button below would replay something else than e7e5, g1f3
    // and b8c6.
    QCOMPARE(editor()->MovesWithContinuation(MainSlot), std::string("e7e5 "));
    form->FwdAllButtClick();
    QCOMPARE(Worker.Ply, 4);
    QCOMPARE(Played(2), std::string("e7e5"));
    QCOMPARE(Played(3), std::string("g1f3"));
    QCOMPARE(Played(4), std::string("b8c6"));
    QCOMPARE(form->BoardGrid->Cells[2][2], QChar('m'));  // the knight on c6
  }

  void missingReplyShowsTheMovesThatReenterTheBook() {
    // The book knows 1.e4 and the position after 1.e4 e5, but has no reply in between. Of Black's
    // moves, e7e5 leads back to a known position, so it is the one reported.
    const std::string afterE4E5 = KeyAfter({"e2e4", "e7e5"});
    Open({{StartKey, "e2e4", 10, Normal}, {afterE4E5, "g1f3", 10, Normal}});
    OpenEditor();
    editor()->Missingreply1->trigger();
    QCOMPARE(messages, QStringList{"e7e5 "});
  }

  void missingReplyOnACompleteBookShowsNothing() {
    // Here the reply e7e5 is present. The line simply ends after it, and an end from which no move
    // re-enters the book is not a gap.
    const std::string afterE4 = KeyAfter({"e2e4"});
    Open({{StartKey, "e2e4", 10, Normal}, {afterE4, "e7e5", 10, Normal}});
    OpenEditor();
    editor()->Missingreply1->trigger();
    QVERIFY(messages.isEmpty());
    QCOMPARE(editor()->MoveEd->text(), QString("100"));
  }

  void lineSearchesStopAtTheFirstFittingLine() {
    const std::string afterE4 = KeyAfter({"e2e4"});
    Open({{StartKey, "e2e4", 10, Normal}, {afterE4, "e7e5", 10, Normal}});
    OpenEditor();
    editor()->Findshortlines1->trigger();
    QCOMPARE(editor()->MoveEd->text(), QString());  // refreshed after the first try
    // The book's only line has two plies, and the search leaves its end position on the board.
    QCOMPARE(Worker.Ply, 2);
    QVERIFY(EngineIsStopped());
  }

  // The line 1.Nf3 d5 2.Ne5 f6 3.Ng4 Bxg4 leaves White a knight down.
  std::vector<TBookRow> KnightDownBook() {
    std::vector<TBookRow> rows;
    const char* line[] = {"g1f3", "d7d5", "f3e5", "f7f6", "e5g4", "c8g4"};
    RunCommand("new");
    for (const char* m : line) {
      // A row is keyed by the position before its move, so the key must be taken before the move
      // is played.
      rows.push_back({CurrentBookKey(), m, 10, Normal});
      RunUserMove(m, false);
    }
    RunCommand("new");
    return rows;
  }

  // The search is one of depth 8; the player's time control and its mark stay as they were.
  void lineTestSearchesTheLeafAtDepthEight() {
    Open(KnightDownBook());
    OpenEditor();
    // Picks a fixed time of 5000 ms as the player's setting. LineTest searches by depth instead,
    // so the limits checked below are intact only if it puts them back.
    form->Item("N5s1")->trigger();
    const int32_t score = editor()->LineTest();
    QCOMPARE(Worker.Ply, 6);
    QCOMPARE(Worker.IterDepth, 8);
    QCOMPARE(int(GameLimits.Mode), int(TimeMode::FixedTime));
    QCOMPARE(GameLimits.MoveBudgetMs, int64_t(5000));
    QVERIFY(form->Item("N5s1")->isChecked());
    QVERIFY(EngineIsStopped());
    QVERIFY(!EngineIsThinking());
    // After six plies White is to move, so being a knight down gives a negative score. The range
    // is wide so that changes in the evaluation do not break the test.
    QVERIFY2(score < -150 && score > -1000, qPrintable(QString::number(score)));
    QCOMPARE(LastPly, 6);  // the search played nothing
  }

  void longBookTestStopsAtAnUnbalancedLine() {
    Open(KnightDownBook());
    OpenEditor();
    editor()->Longbooktest1->trigger();
    // One message explains the test beforehand and one closes it. The book has a single line, so
    // the first one tried is already unbalanced and stays on the board.
    QCOMPARE(messages.size(), 2);
    QVERIFY(messages[0].startsWith("Program zacznie"));
    QCOMPARE(messages[1], QString("Test completed"));
    QCOMPARE(Worker.Ply, 6);
  }

  // Quitting during the long book test ends the test and the program at once: no further
  // line is searched and no closing message waits for an answer.
  void quitEndsTheLongBookTest() {
    Open({{StartKey, "e2e4", 10, Normal}});
    OpenEditor();
    int searches = 0;
    // The analysis memo being emptied while the engine thinks marks the start of a search, which
    // lets the test count searches from outside.
    connect(form->AnMemo, &QPlainTextEdit::textChanged, form, [&] {
      if (!form->AnMemo->toPlainText().isEmpty() || !EngineIsThinking()) return;
      // The zero timer postpones Quit until events are next processed, so it arrives during the
      // search and not inside the memo's own change signal.
      if (++searches == 1) QTimer::singleShot(0, form, [&] { form->Item("Quit1")->trigger(); });
    });
    editor()->Longbooktest1->trigger();
    QCOMPARE(searches, 1);
    QCOMPARE(messages.size(), 1);  // the explanation only
    // Closing may need further turns of the event loop, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(!form->isVisible());
  }

  void editedSlotFollowsTheEditMenu() {
    Open({{StartKey, "e2e4", 12, Normal}});
    OpenEditor();
    editor()->Guidebook1->trigger();
    QCOMPARE(CurrentSlot, int(GuideSlot));
    // Open cleared the guide slot and wrote only a main book, so a blank first row shows that the
    // grid no longer lists the main book.
    QCOMPARE(Cell(0, 0), QString());
    QVERIFY(!editor()->Mainbook1->isChecked());
    editor()->Mainbook1->trigger();
    QCOMPARE(CurrentSlot, int(MainSlot));
    QCOMPARE(CurrentBookFile, MainBookName);
    QCOMPARE(Cell(0, 0), QString("e2e4"));
  }

  void showingStopsTheEngineAndHidingEndsFeeding() {
    Open();
    QVERIFY(!EngineIsStopped());
    OpenEditor();
    QVERIFY(EngineIsStopped());
    editor()->FeedFromBoard1->trigger();
    QVERIFY(editor()->FeedFromBoard());
    // The same menu action that shows the editor hides it again.
    form->BookEditor1->trigger();
    QVERIFY(!editor()->isVisible());
    QVERIFY(!editor()->FeedFromBoard());
    // Moves played while the editor is hidden feed nothing.
    Drag("e2", "e4");
    // The book was opened empty, so one fed move would already make this 1.
    QCOMPARE(EntryCount, 0);
  }

  void bothLanguagesShowTheirTexts() {
    Open();
    OpenEditor();
    QCOMPARE(editor()->windowTitle(), QString::fromUtf8("Edytor debiutów"));
    QCOMPARE(editor()->Button1->text(), QString::fromUtf8("Częstość = 10"));
    QCOMPARE(editor()->Mainbook1->text(), QString::fromUtf8("główną książkę"));
    QCOMPARE(editor()->Missingreply1->text(), QString::fromUtf8("Lukę w wariancie"));
    // The editor stays open, so its texts have to change in place; Open had started it in Polish.
    form->Item("English1")->trigger();
    QCOMPARE(editor()->windowTitle(), QString("Book editor"));
    QCOMPARE(editor()->Label1->text(), QString("0 moves out of 100.000"));
    QCOMPARE(editor()->Checkalternatives1->text(), QString("Moves with continuation"));
    QCOMPARE(editor()->est1->text(), QString("Test the book!"));
    QCOMPARE(editor()->Button4->text(), QString("Accept comment "));
  }

  // The book Arvendel builds is the one Sablemir plays from.
  void fedBookSavedIsPlayedBySablemir() {
    Open();
    OpenEditor();
    editor()->FeedFromBoard1->trigger();
    for (auto [from, to] : {std::pair{"e2", "e4"}, {"c7", "c5"}, {"g1", "f3"}, {"d7", "d6"}})
      Drag(from, to);
    editor()->Savenow1->trigger();
    // Four different positions were fed with one move each, which makes four records.
    QCOMPARE(FileSize("books/MainBook.obk"), qint64(4 * BookRecordSize));

    QProcess sablemir;
    // The child process inherits the working folder and so finds the book just saved there.
    sablemir.start(SABLEMIR_PATH, {});
    QVERIFY(sablemir.waitForStarted());
    // After "go" the engine moves first, and c7c5 is the opponent's answer. Each of its two
    // positions has one book move, so the replies do not depend on chance.
    sablemir.write("xboard\nprotover 2\nnew\ngo\nc7c5\nquit\n");
    // Closing the channel ends the engine's input, so it is not left waiting for more lines.
    sablemir.closeWriteChannel();
    QVERIFY(sablemir.waitForFinished(30000));
    const QString out = QString::fromLatin1(sablemir.readAllStandardOutput());
    QStringList replies;
    for (const QString& line : out.split('\n'))
      if (line.startsWith("move ")) replies << line.trimmed();
    // Only the move lines were kept, so feature lines and other output do not disturb the
    // comparison.
    QCOMPARE(replies, (QStringList{"move e2e4", "move g1f3"}));
  }
};

// Supplies main() with the QApplication the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(BookEditorTest)
#include "bookeditor_test.moc"
