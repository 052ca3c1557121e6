// GUI tests of Arvendel's main window: mouse presses on the board, toolbar clicks and menu
// items drive the real widgets; the checks read the board cells, the panes and the engine state.
#include <sys/stat.h>

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

#include "engine/book/bookchoice.h"
#include "engine/book/booktable.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/core/eval/styles.h"
#include "engine/core/eval/teval.h"
#include "engine/core/search/search.h"
#include "engine/game/clock.h"
#include "engine/game/fen.h"
#include "engine/game/interpreter.h"
#include "engine/game/record.h"
#include "programs/arvendel/boardgrid.h"
#include "programs/arvendel/debugwindow.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/mainform.h"
#include "programs/arvendel/names.h"
#include "programs/arvendel/promunit.h"
#include "programs/arvendel/shortcuts.h"
#include "programs/arvendel/windowsize.h"
#include "programs/config/settings.h"
#include "tests/arvendel/board_cells.h"

namespace {

// A run of one colour along a line of the board's picture.
struct TRun {
  // The alpha byte is already masked off, so a value compares directly with a plain literal such
  // as 0xFF0000.
  QRgb Colour;
  // Both are counted in steps from the point where the scan began. They are pixels here because
  // the callers step by one pixel.
  int Start, Length;
};
// Walks count pixels from one point and joins equal neighbours, so two adjacent runs never share a
// colour and the lengths add up to count. Pixels red, red, white, white, white give {red, 0, 2}
// and {white, 2, 3}; a count of 0 gives an empty list. The caller must keep the whole walk inside
// the image.
std::vector<TRun> Runs(const QImage& image, QPoint from, QPoint step, int count) {
  std::vector<TRun> runs;
  QPoint p = from;
  for (int i = 0; i < count; ++i, p += step) {
    const QRgb c = image.pixel(p) & 0xFFFFFF;
    // The emptiness test has to come first, because back() on an empty vector is undefined.
    if (runs.empty() || runs.back().Colour != c)
      runs.push_back({c, i, 1});
    else
      ++runs.back().Length;
  }
  return runs;
}

}  // namespace

// Qt Test runs each parameterless private slot as a test, once per row of its "_data" partner
// where there is one, with init() before and cleanup() after every run. The tests send input to
// the real window in form, then read its widgets and the engine's global state. Those globals
// outlive the window, so whatever one test changes must be reset in init() or it leaks into the
// next. The helpers above the slots translate square names into mouse events.
class WindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  // The working folder from before the test. cleanup() returns to it so that the temporary folder
  // is no longer in use when it is removed.
  QString oldDir_;
  // Owned by this class: init() creates it and cleanup() deletes it. A test that needs a fresh
  // start-up deletes it and assigns a new window, so pointers to its child widgets don't survive
  // that step.
  TForm1* form = nullptr;
  // Collects the texts passed to ShowMessage. The hook is installed in init() only, so a window
  // that a test creates for itself doesn't add to this list.
  QStringList messages_;

  // Screen cell of a square name, as the board shows it now.
  QPoint Cell(const char* square) const {
    // Rows count from the top: "e2" gives file 4 and row '8' - '2' = 6. On the turned board both
    // are mirrored, to column 3 and row 1.
    const int file = square[0] - 'a', row = '8' - square[1];
    // The check mark is read on every call, so tests keep using the real square names after the
    // board has been turned.
    const bool turned = form->Invert1->isChecked();
    return form->BoardGrid->CellRect(turned ? 7 - file : file, turned ? 7 - row : row).center();
  }
  // The event goes straight to the grid widget in its own coordinates, so no toolbar or window
  // offset has to be added.
  void Press(const char* sq) { QTest::mousePress(form->BoardGrid, Qt::LeftButton, {}, Cell(sq)); }
  void Release(const char* sq) {
    QTest::mouseRelease(form->BoardGrid, Qt::LeftButton, {}, Cell(sq));
  }
  void Click(const char* sq) {
    Press(sq);
    Release(sq);
  }
  // The move is handled inside the release event, including the engine's answer when it is
  // playing. Tests can therefore read Worker.Ply as soon as this returns.
  void Drag(const char* from, const char* to) {
    Press(from);
    Release(to);
  }
  void ClickButton(const char* name) {
    // A name that has no button on the toolbar gives null here. QVERIFY then records the failure
    // but returns from this helper only, so the calling test carries on.
    QWidget* w = form->ToolBar1->widgetForAction(form->Item(name));
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton);
  }
  // Plays moves with the engine stopped, as dragged on the board.
  void PlayStopped(std::initializer_list<const char*> moves) {
    // With the engine stopped nobody answers, so the list holds the moves of both sides in turn.
    // The engine stays stopped after the helper returns, and later drags in the same test get no
    // answer either.
    form->SendCommand("stop");
    for (const char* m : moves) {
      const std::string s = m;
      // "e2e4" splits into "e2" and "e4". The parts are kept in named strings because Drag
      // receives raw pointers into them.
      const std::string from = s.substr(0, 2), to = s.substr(2, 2);
      Drag(from.c_str(), to.c_str());
    }
  }
  QString BoardText() const { return BoardCells(*form->BoardGrid); }
  // Plies count from 1, so Played(1) is the first move of the game.
  std::string Played(int ply) const { return MoveToCoord(Worker.MoveHistory[ply]); }
  QString Game() const { return form->GameMemo->toPlainText(); }
  // The relative name resolves inside the temporary folder. A file that can't be opened reads as
  // empty text, so a check that something is absent means little without another check that
  // something is present.
  QString ReadIni() const {
    QFile f("arvendel.ini");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
  }

 private slots:
  // The order matters: the window reads its configuration, books and background picture by
  // relative name while it is being constructed. The folder must be switched and the global
  // settings reset before the window is created.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(dir_->path());
    // These globals keep the values of the previous test's window unless they are reset here.
    // Language 0 is Polish, so tests that compare English texts have to switch first.
    Settings = TWindowSettings{};
    Language = 0;
    form = new TForm1;
    // Messages go into a list instead of a dialog, so a test isn't held up by them and can read
    // their text.
    form->ShowMessage = [this](const QString& text) { messages_ << text; };
    form->PickPgnFile = [](bool) { return QString(); };  // the file dialogs cancelled
    // Engine settings live for the whole process: every test starts from the same ones, and
    // engine answers are quick unless a test asks for more.
    SetDefaultResignValues();
    ResignCount = 0;
    form->SendCommand("sd 2");
    form->show();
    // Visibility checks, mouse events and grabbed pictures depend on a window that is really on
    // the screen, so no test starts before that.
    QVERIFY(QTest::qWaitForWindowExposed(form));
  }

  // The window goes first, while its folder still exists; then the process leaves the folder, and
  // only then is the folder deleted.
  void cleanup() {
    delete form;
    form = nullptr;
    QDir::setCurrent(oldDir_);
    dir_.reset();
    messages_.clear();
  }

  // One drag makes two plies, the user's and the engine's, and so White is to move again. Only the
  // first is compared by name, since the engine is free to choose its answer.
  void dragPlaysTheMoveAndTheEngineAnswers() {
    form->SendCommand("sd 2");
    Drag("e2", "e4");
    QCOMPARE(Worker.Ply, 2);
    QCOMPARE(Played(1), std::string("e2e4"));
    QVERIFY(Game().startsWith("1.e4 "));
    QCOMPARE(Worker.Position.SideToMove, uint8_t(White));
  }

  void showPositionFillsTheCells_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cells");  // rows 0..7 from column 0, "." for an empty cell
    const QString empty(64, '.');
    // Both sides use the same letters: t rook, m knight, v bishop, w queen, l king and o pawn.
    // This text therefore can't tell White from Black; that is held separately in PieceSide.
    QTest::newRow("start position")
        << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w"
        << "tmvwlvmtoooooooo" + QString(32, '.') + "oooooooo" + "tmvwlvmt";
    // Ranks left out at the end of the text are shown empty.
    QTest::newRow("fewer ranks") << "4k3/8/8"
                                 << "....l..." + QString(56, '.');
    // The king fills cell 0, and "1q" on the second rank puts the queen at 8 + 1 = cell 9. The "?"
    // ends the reading, so the Q behind it is not shown.
    QTest::newRow("stops at another character") << "K7/1q?Q"
                                                << "l........w" + QString(54, '.');
    // Ten pawns are given for eight columns. The surplus two are dropped rather than spilling into
    // the next row, where the king still lands in column 0.
    QTest::newRow("overlong rank stays on the board")
        << "PPPPPPPPPP/k"
        << "oooooooo" + QString("l") + QString(55, '.');
  }
  void showPositionFillsTheCells() {
    QFETCH(QString, text);
    QFETCH(QString, cells);
    form->ShowPosition(text.toStdString());
    QCOMPARE(BoardText(), cells);
  }

  // A click presses and releases on one square, so a move needs a click on the piece and another
  // on the target. A second click on the chosen piece doesn't drop the choice, and a first click
  // on an empty square chooses nothing.
  void clicksEnterAMove_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("plies");
    QTest::newRow("two clicks") << QStringList{"e2", "e4"} << 1;
    QTest::newRow("same square twice keeps it selected") << QStringList{"e2", "e2", "e4"} << 1;
    QTest::newRow("empty square then target") << QStringList{"e4", "e5"} << 0;
  }
  void clicksEnterAMove() {
    QFETCH(QStringList, clicks);
    QFETCH(int, plies);
    // Without an engine answer, Worker.Ply counts the user's moves alone and can be compared with
    // the expected number directly.
    form->SendCommand("stop");
    for (const QString& c : clicks) Click(c.toLatin1().constData());
    QCOMPARE(Worker.Ply, plies);
    if (plies == 1) QCOMPARE(Played(1), std::string("e2e4"));
  }

  void pressesOutsideTheCellsNameNoSquare() {
    form->SendCommand("stop");
    const QRect last = form->BoardGrid->CellRect(7, 7);
    const QPoint outside(last.right() + 8, last.bottom() + 8);  // the coordinate strip
    // Three incomplete inputs follow: a press outside with a release on a square, a press on a
    // piece with a release outside, and both outside. None of them may count as a move.
    QTest::mousePress(form->BoardGrid, Qt::LeftButton, {}, outside);
    Release("e4");
    Press("e2");
    QTest::mouseRelease(form->BoardGrid, Qt::LeftButton, {}, outside);
    // Negative coordinates need their own case: integer division truncates towards zero, so -5
    // divided by a larger cell size is 0, which looks like the first column unless the range is
    // checked before.
    QTest::mousePress(form->BoardGrid, Qt::LeftButton, {}, QPoint(-5, -5));
    QTest::mouseRelease(form->BoardGrid, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(Worker.Ply, 0);
    Drag("e2", "e4");  // input still works afterwards
    QCOMPARE(Worker.Ply, 1);
  }

  // The grid is indexed [column][row] as seen on the screen. Turning maps (c, r) to (7 - c, 7 -
  // r), so e1 moves from (4, 7) to (3, 0). The test addresses the cells directly instead of using
  // Cell(), so the helper's own mapping can't hide a mistake in the window's.
  void turnedBoardShowsAndAddressesSquaresRotated() {
    form->SendCommand("stop");
    form->Invert1->trigger();
    TBoardGrid* g = form->BoardGrid;
    QCOMPARE(g->Cells[3][0], QChar('l'));  // white king e1 at the top
    QCOMPARE(g->PieceSide[3][0], uint8_t(1));
    // The top left cell now shows h1 instead of a8. Both have the same shade, so turning must
    // leave the pattern of squares as it was.
    QCOMPARE(g->SquareShade[0][0], uint8_t(1));
    QTest::mousePress(g, Qt::LeftButton, {}, g->CellRect(3, 1).center());    // e2, turned
    QTest::mouseRelease(g, Qt::LeftButton, {}, g->CellRect(3, 3).center());  // e4
    QCOMPARE(Played(1), std::string("e2e4"));
    form->Invert1->trigger();  // turning twice gives the first view again
    QCOMPARE(g->Cells[4][7], QChar('l'));
    QCOMPARE(g->Cells[4][4], QChar('o'));
    QCOMPARE(g->PieceSide[4][4], uint8_t(1));
  }

  void promotionThroughTheChooser_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("piece");
    QTest::newRow("knight button") << "n" << int(Knight);
    QTest::newRow("rook button") << "r" << int(Rook);
    // Leaving the chooser without an answer doesn't cancel the move: the pawn becomes a queen,
    // both when the chooser is closed and when the main window is.
    QTest::newRow("closed with the frame") << "close" << int(Queen);
    QTest::newRow("main window closed") << "quit" << int(Queen);
  }
  void promotionThroughTheChooser() {
    QFETCH(QString, answer);
    QFETCH(int, piece);
    // Brings a white pawn to a7 with the black knight still on b8, so that a7xb8 is a capture that
    // promotes. The last black move only hands the turn back to White.
    PlayStopped({"a2a4", "b7b5", "a4b5", "a7a6", "b5a6", "c8b7", "a6a7", "g8f6"});
    QCOMPARE(Worker.Ply, 8);
    bool shown = false;
    // The impossible value -1 makes the later comparison fail if the timer's function never ran.
    int pliesDuringWait = -1;
    // The timer must be set before the drag, because the drag doesn't return until the chooser is
    // answered. The function then runs from the event loop that waits for that answer.
    QTimer::singleShot(0, form, [&] {
      shown = form->PromForm->isVisible();
      // While the chooser waits, the board and the game buttons change nothing.
      form->New1Click();
      ClickButton("BackButt");
      Drag("h2", "h3");
      // Read before the answer is given, so it shows whether New, the take-back button or the drag
      // h2-h3 got through while the chooser was waiting.
      pliesDuringWait = Worker.Ply;
      if (answer == "close")
        form->PromForm->close();
      else if (answer == "quit")
        form->close();
      else
        form->PromForm->Button(answer.toLatin1()[0])->click();
    });
    Drag("a7", "b8");
    QVERIFY(shown);
    QCOMPARE(pliesDuringWait, 8);
    QCOMPARE(Worker.Ply, 9);
    // Squares are numbered rank * 16 + file, both from 0, so b8 is 7 * 16 + 1 = 113.
    const int b8 = 7 * 16 + 1;
    QCOMPARE(int(Worker.Position.At(b8).PieceType), piece);
    QCOMPARE(int(Worker.Position.At(b8).Colour), int(White));
    QVERIFY(!form->PromotionWaiting());
    if (answer == "quit") QTRY_VERIFY(!form->isVisible());  // closed once the move was made
  }

  void takeBackAndReplayMoveThePaneAndTheClocks() {
    form->ApplyTexts(1);
    ClickButton("BackButt");  // nothing played yet: no change
    QCOMPARE(Worker.Ply, 0);
    // ClockSide is 1 while White's clock is the running one and 0 for Black's. It has to follow
    // the side to move through every take-back and replay.
    QCOMPARE(int(ClockSide), 1);
    PlayStopped({"e2e4", "e7e5", "g1f3"});
    QCOMPARE(int(ClockSide), 0);
    ClickButton("BackButt");
    QCOMPARE(Worker.Ply, 2);
    QCOMPARE(int(ClockSide), 1);
    QCOMPARE(Game(), QString("1.e4 e5 "));
    QCOMPARE(form->InfoMemo->toPlainText(), QString("Taking back"));
    // Going back to the start lowers Worker.Ply but keeps the recorded moves. That is why the
    // forward buttons can still reach ply 3, the value LastPly holds at the end.
    ClickButton("BackAllButt");
    QCOMPARE(Worker.Ply, 0);
    QCOMPARE(Game(), QString());
    QCOMPARE(int(ClockSide), 1);
    QCOMPARE(form->InfoMemo->toPlainText(), QString("Go to start"));
    ClickButton("FwdButt");
    QCOMPARE(Worker.Ply, 1);
    QCOMPARE(int(ClockSide), 0);
    QCOMPARE(Game(), QString("1.e4 "));
    QCOMPARE(form->InfoMemo->toPlainText(), QString("Replaying"));
    ClickButton("FwdAllButt");
    QCOMPARE(Worker.Ply, 3);
    QCOMPARE(LastPly, 3);
    QCOMPARE(int(ClockSide), 0);
    QCOMPARE(Game(), QString("1.e4 e5 2.Nf3 "));
    QCOMPARE(form->InfoMemo->toPlainText(), QString("Go to end"));
    QCOMPARE(form->BoardGrid->Cells[5][5], QChar('m'));
  }

  // A new game resets the position but not the view: the white king stays at the top in cell (3,
  // 0) and the black one at the bottom in (3, 7), told apart by PieceSide.
  void newGameOnATurnedBoardShowsTheStartTurned() {
    PlayStopped({"e2e4", "e7e5"});
    form->Invert1->trigger();
    ClickButton("NewGameButt");
    QCOMPARE(Worker.Ply, 0);
    TBoardGrid* g = form->BoardGrid;
    QCOMPARE(g->Cells[3][0], QChar('l'));
    QCOMPARE(g->PieceSide[3][0], uint8_t(1));
    QCOMPARE(g->Cells[3][7], QChar('l'));
    QCOMPARE(g->PieceSide[3][7], uint8_t(0));
    QCOMPARE(g->Cells[4][6], QChar('o'));  // pawn back on e2
    QCOMPARE(Game(), QString());
  }

  void timingItemsLeaveOneCheckMark() {
    // Returns the names of all checked items rather than the first, so a mark left behind on the
    // previous choice would show up as a second entry.
    auto checked = [this] {
      QStringList names;
      for (QAction* a : form->TimingGroup->actions())
        if (a->isChecked()) names << a->objectName();
      return names;
    };
    QVERIFY(checked().isEmpty());
    form->Item("N81")->trigger();
    QCOMPARE(checked(), QStringList{"N81"});
    form->Item("N30s1")->trigger();
    QCOMPARE(checked(), QStringList{"N30s1"});
    form->Item("N5min1")->trigger();
    form->Item("N1h1")->trigger();
    QCOMPARE(checked(), QStringList{"N1h1"});
    QCOMPARE(form->Item("N1h1")->text(), QString("1 h"));
  }

  // Starts in Polish, switches to English and back. Menu items, submenu titles, tooltips, player
  // labels and the child dialogs are sampled separately, since each kind of text has to be
  // replaced. The Statistics1 item is visible in the English view only.
  void languageItemsSwitchTheTexts() {
    QVERIFY(!form->Statistics1->isVisible());
    QCOMPARE(form->Item("New1")->text(), QString("Nowa"));
    QCOMPARE(form->Item("CopyFEN1")->text(), QString("Kopiuj FEN"));
    QCOMPARE(form->Item("PasteFEN1")->text(), QString("Wklej FEN"));
    QCOMPARE(form->Submenu("Depth1")->title(), QString::fromUtf8("Głębokość"));
    QCOMPARE(form->WPName->text(), QString::fromUtf8("Białe"));
    QCOMPARE(form->Item("StopButt")->toolTip(), QString("Program nie gra"));
    QCOMPARE(form->NameDialog->CancelButton->text(), QString("Anuluj"));
    form->Item("English1")->trigger();
    QVERIFY(form->Statistics1->isVisible());
    QCOMPARE(form->Item("New1")->text(), QString("New"));
    QCOMPARE(form->Item("CopyFEN1")->text(), QString("Copy FEN"));
    QCOMPARE(form->Item("PasteFEN1")->text(), QString("Paste FEN"));
    QCOMPARE(form->Submenu("Lauouts1")->title(), QString("Layouts"));
    QCOMPARE(form->Item("undra1")->text(), QString("Tundra"));
    QCOMPARE(form->BPName->text(), QString("Black"));
    QCOMPARE(form->NameDialog->CancelButton->text(), QString("Cancel"));
    QCOMPARE(form->PromForm->windowTitle(), QString("Promote to"));
    form->Item("Polish1")->trigger();
    QVERIFY(!form->Statistics1->isVisible());
    QCOMPARE(Language, uint8_t(0));
  }

  // Switching the language in the menu affects the running window only. Saving writes the
  // configured language, which is still Polish here because no configuration file has set another.
  void saveCurrentKeepsTheConfiguredLanguage() {
    form->Item("English1")->trigger();
    form->Item("Savecurrent1")->trigger();
    const QString ini = ReadIni();
    QVERIFY2(ini.contains("LANGUAGE POLISH"), qPrintable(ini));
    QVERIFY(!ini.contains("LANGUAGE ENGLISH"));
  }

  void restoreOriginalThenSaveWritesTheMainBook() {
    // Any value other than the factory one will do; it ensures that the comparison after the
    // restore can't pass by itself.
    Settings.DarkSquares = 255;
    form->Item("Restoreoriginal1")->trigger();
    QCOMPARE(Settings.DarkSquares, 10789024);
    // Removes any file written so far, so that the text read below must come from the save that
    // follows.
    QFile::remove("arvendel.ini");
    form->Item("Savecurrent1")->trigger();
    const QString ini = ReadIni();
    QVERIFY2(ini.contains("GUIDE_BOOK_NAME <books/MainBook.obk>"), qPrintable(ini));
  }

  // FIFOs and devices at the data names the window reads at start-up (its configuration, the
  // books, the background picture) never stop it: it starts without them and says so.
  void fifosAtDataNamesAreRefused() {
    // The window from init() has already done its start-up reading, so it is deleted and a new one
    // is created after the special files are in place.
    delete form;
    QVERIFY(QDir().mkpath("graf") && QDir().mkpath("books"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // A window that simply opened these names would hang the test.
    for (const char* name : {"arvendel.ini", "graf/marble3.bmp", "books/MainBook.obk"})
      QCOMPARE(mkfifo(name, 0644), 0);
    // Reached through a symbolic link, so the name looks like an ordinary book, while reading it
    // would never come to an end.
    QVERIFY(QFile::link("/dev/zero", "books/GuideBook.obk"));
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The last file refused is named (the books come after the configuration).
    QCOMPARE(form->InfoMemo->toPlainText(),
             QString("Ignored books/MainBook.obk: not a regular file."));
    // Refusing the files must still leave a playable game, with the engine at the normal start
    // position.
    QCOMPARE(QString::fromStdString(PositionFen()),
             QString("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  }

  void configuredColoursSurviveSaveCurrent() {
    delete form;
    QFile ini("arvendel.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Has to be written before the new window is constructed, as that is when the configuration is
    // read.
    ini.write(" LIGHT_SQUARES 12345678\r\n DARK_SQUARES -16777201\r\n LANGUAGE ENGLISH\r\n");
    ini.close();
    form = new TForm1;
    form->show();
    // Colour values in the configuration keep red in the lowest byte and blue in the third, the
    // reverse of the 0xRRGGBB order. 0xBC614E therefore has red 0x4E, green 0x61 and blue 0xBC.
    QCOMPARE(form->BoardGrid->LightSquares, QColor(0x4E, 0x61, 0xBC));  // 0xBC614E
    QCOMPARE(form->BoardGrid->DarkSquares, QColor(128, 128, 128));      // a system colour
    QCOMPARE(form->Item("New1")->text(), QString("New"));
    form->Item("Savecurrent1")->trigger();
    const QString saved = ReadIni();
    // The numbers must come back as they were configured, not as they were drawn. Had the dark
    // squares been rebuilt from their grey (128, 128, 128), the file would hold 8421504 and the
    // reference to the system colour would be lost.
    QVERIFY2(saved.contains(" LIGHT_SQUARES 12345678\r\n"), qPrintable(saved));
    QVERIFY(saved.contains(" DARK_SQUARES -16777201\r\n"));
    QVERIFY(saved.contains(" LANGUAGE ENGLISH"));
  }

  void colourDialogStoresAWindowsValue() {
    const int32_t before = Settings.LightSquares;
    // An empty optional stands for a cancelled dialog, which must leave the setting untouched.
    form->PickColour = [](const QColor&) { return std::optional<QColor>(); };
    form->Item("Lightsquared1")->trigger();
    QCOMPARE(Settings.LightSquares, before);  // cancelled
    form->PickColour = [](const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); };
    form->Item("Lightsquared1")->trigger();
    // Red 1, green 2 and blue 3 are stored with blue highest: 196608 + 512 + 1 = 197121.
    QCOMPARE(Settings.LightSquares, 3 * 65536 + 2 * 256 + 1);
    QCOMPARE(form->BoardGrid->LightSquares, QColor(1, 2, 3));
  }

  // Every key of the table reaches its menu item, in both languages, and the menus and the
  // list under "Help" show it: a table whose second column holds the keys, none of them a
  // function key beyond F12 (no keyboard in use has them). Two items with one key would both
  // stay silent.
  void shortcutsTriggerTheirItems() {
    // Qt delivers keyboard shortcuts only to the active window, so being visible is not enough
    // here.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    for (int language : {0, 1}) {
      form->ApplyTexts(language);
      form->Item("Keyboardshortcuts1")->trigger();
      QCOMPARE(messages_.size(), 1);
      // Taking the message out empties the list again, so the count of one also holds in the
      // second language.
      const QString message = messages_.takeFirst();
      QVERIFY(Qt::mightBeRichText(message));
      // The table's rows as "item<tab>keys".
      QTextDocument document;
      document.setHtml(message);
      QStringList rows;
      // A table is one kind of text frame; the cast gives null for any other kind, and those are
      // skipped.
      for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
          QCOMPARE(table->columns(), 2);
          for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 2; ++c) {
              QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
              // KeepAnchor leaves the start of the selection at the cell's first position while
              // the cursor moves to its last, which selects exactly the text of that cell.
              cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(),
                                 QTextCursor::KeepAnchor);
              cells << cursor.selectedText();
            }
            rows << cells.join('\t');
          }
        }
      QCOMPARE(rows.size(), int(Shortcuts().size()));
      QVERIFY2(!QRegularExpression("\\bF(1[3-9]|[23][0-9])\\b").match(rows.join('\n')).hasMatch(),
               qPrintable(rows.join('\n')));
      for (const TShortcut& row : Shortcuts()) {
        QAction* item = form->Item(row.Name);
        QVERIFY2(item, row.Name);
        QVERIFY2(!item->shortcut().isEmpty(), row.Name);
        // Builds the row the list should contain: the menu text without its "&" mark, a tab, and
        // the key as this platform writes it.
        const QString line =
            item->text().remove('&') + "\t" + item->shortcut().toString(QKeySequence::NativeText);
        // filter() finds the rows that contain this text. Exactly one must remain: none means that
        // the list lacks the item, two that it is listed twice.
        QVERIFY2(rows.filter(line).size() == 1, qPrintable(rows.join('\n')));
      }
    }
    QCOMPARE(form->Item("Resign1")->text(), QString("Resign"));
    PlayStopped({"e2e4", "e7e5"});
    for (const TShortcut& row : Shortcuts()) {
      QAction* item = form->Item(row.Name);
      // An item may have more than one key, so each is pressed on its own, with a new spy that
      // starts counting from zero.
      for (const QKeySequence& key : item->shortcuts()) {
        QSignalSpy spy(item, &QAction::triggered);
        QTest::keyClick(form, key[0].key(), key[0].keyboardModifiers());
        QVERIFY2(spy.count() == 1, qPrintable(QString(row.Name) + " " + key.toString()));
        // After Quit the window is hidden and further keys would reach nothing. This leaves only
        // the inner loop; the outer one ends by itself because Quit is the last row.
        if (!form->isVisible()) break;  // Quit, the last row
        messages_.clear();
      }
    }
    QVERIFY(!form->isVisible());
  }

  // The walking keys act on the game as their buttons do.
  void arrowKeysWalkTheGame() {
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    PlayStopped({"e2e4", "e7e5", "g1f3"});
    // Each number is the ply after that key, starting from ply 3 and building on the key before:
    // Left 2, Home 0, Right 1, End 3. The order of the entries can't be changed without changing
    // the numbers.
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_Left, 2}, {Qt::Key_Home, 0}, {Qt::Key_Right, 1}, {Qt::Key_End, 3}};
    for (auto [key, ply] : steps) {
      QTest::keyClick(form, key);
      QCOMPARE(Worker.Ply, ply);
    }
  }

  // Alt and the underlined letter open each menu of the bar, in both languages.
  void altLettersOpenTheMenus() {
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    for (int language : {0, 1}) {
      form->ApplyTexts(language);
      // Starts empty for each language, because a letter only has to be unique within one menu
      // bar. Two menus sharing a letter would make Alt with it ambiguous.
      QString letters;
      for (QAction* title : form->menuBar()->actions()) {
        const int at = title->text().indexOf('&');
        QVERIFY2(at >= 0 && at + 1 < title->text().size(), qPrintable(title->text()));
        const QChar letter = title->text()[at + 1].toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(title->text()));
        letters += letter;
        // Qt's key codes for A to Z equal the capital letters' character codes, hence the
        // conversion to upper case.
        QTest::keyClick(form, Qt::Key(QChar(letter).toUpper().unicode()), Qt::AltModifier);
        QTRY_VERIFY2(title->menu()->isVisible(), qPrintable(title->text()));
        // An open menu takes the keyboard for itself, so it has to be gone before the next Alt
        // letter is sent to the window.
        title->menu()->hide();
        QTRY_VERIFY(!title->menu()->isVisible());
      }
    }
  }

  // Mate, stalemate and a recognised draw end the game: its result, in the game pane too, and
  // clocks that stand still; a take-back lets them run, New starts them from zero.
  void verdictsStopTheClocks_data() {
    // Black is to move in the first two. In the mate the queen on b7 gives check and is guarded by
    // its king; in the stalemate the queen on b6 covers a7, b7 and b8 without giving check.
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("result");
    QTest::newRow("mate") << "k7/1Q6/1K6/8/8/8/8/8 b - - 0 1"
                          << "1-0";
    QTest::newRow("stalemate") << "k7/8/1QK5/8/8/8/8/8 b - - 0 1"
                               << "1/2-1/2";
    QTest::newRow("bare kings") << "k7/8/8/8/8/8/8/K7 w - - 0 1"
                                << "1/2-1/2";
  }
  void verdictsStopTheClocks() {
    QFETCH(QString, fen);
    QFETCH(QString, result);
    QGuiApplication::clipboard()->setText(fen);
    form->Item("PasteFEN1")->trigger();
    QCOMPARE(QString::fromStdString(form->GameResult()), result);
    QVERIFY(form->GameOver());
    QVERIFY2(Game().endsWith(result), qPrintable(Game()));
    // Each direct call stands for one second of the timer, so nothing has to wait for real time.
    for (int i = 0; i < 3; ++i) form->Timer1Timer();
    QCOMPARE(WhiteGameSeconds + BlackGameSeconds + WhiteMoveSeconds + BlackMoveSeconds, 0);
  }

  // The clocks also stand still while the finished game is walked; another move played
  // instead of the last one lets them run again.
  void mateStopsTheClocksUntilAnotherMove() {
    // The shortest mate: Black's queen wins on h4 after two moves each. The result must appear in
    // the game pane right behind the mating move.
    PlayStopped({"f2f3", "e7e5", "g2g4", "d8h4"});
    QCOMPARE(form->GameResult(), std::string("0-1"));
    QVERIFY2(Game().endsWith("Qh4 0-1"), qPrintable(Game()));
    form->Timer1Timer();
    const int32_t white = WhiteGameSeconds, black = BlackGameSeconds;
    form->Timer1Timer();
    form->Timer1Timer();
    QCOMPARE(WhiteGameSeconds, white);
    QCOMPARE(BlackGameSeconds, black);
    ClickButton("BackButt");
    // The position before the mate is not over, and yet the tick below counts nothing. Black would
    // be to move there, so Black's counter is the one compared.
    QVERIFY(!form->GameOver());
    QVERIFY(!Game().contains("0-1"));
    form->Timer1Timer();
    QCOMPARE(BlackGameSeconds, black);
    ClickButton("FwdButt");  // back at the mate: the result is the game's again
    QVERIFY(Game().endsWith("0-1"));
    ClickButton("BackButt");
    Drag("g7", "g5");  // another move instead: no result any more
    QCOMPARE(form->GameResult(), std::string("*"));
    form->Timer1Timer();
    // After g7-g5 it is White's turn, so one tick adds exactly one second to White's total: the
    // game is running again.
    QCOMPARE(WhiteGameSeconds, white + 1);
    form->Item("New1")->trigger();
    for (QLabel* clock : {form->WTime, form->BTime, form->WMoveTime, form->BmoveTime})
      QCOMPARE(clock->text(), QString("00:00"));
    QCOMPARE(form->GameResult(), std::string("*"));
  }

  // "Resign" gives the game to the other side: the result in both panes, the clocks stopped,
  // and no more moves or thinking until a take-back or a new game.
  void resignEndsTheGame_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::newRow("Polish") << 0 << QString::fromUtf8("Poddaj partię")
                            << QString::fromUtf8("Białe poddają partię");
    QTest::newRow("English") << 1 << "Resign"
                             << "White resigns";
  }
  void resignEndsTheGame() {
    QFETCH(int, language);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    form->ApplyTexts(language);
    QCOMPARE(form->Item("Resign1")->text(), caption);
    // With the engine's answer made, White is to move again. Resigning is then White's act, which
    // gives the result 0-1.
    Drag("e2", "e4");  // and the engine answers
    QCOMPARE(Worker.Ply, 2);
    form->Item("Resign1")->trigger();
    QCOMPARE(form->GameResult(), std::string("0-1"));
    QCOMPARE(form->InfoMemo->toPlainText(), status);
    QVERIFY2(Game().endsWith("0-1"), qPrintable(Game()));
    const int32_t seconds = WhiteGameSeconds;
    form->Timer1Timer();
    QCOMPARE(WhiteGameSeconds, seconds);
    // Neither a legal move nor the think button may change the finished game, so the ply stays at
    // 2.
    Drag("d2", "d4");
    ClickButton("ThinkButt");
    QCOMPARE(Worker.Ply, 2);
    ClickButton("BackAllButt");
    Drag("d2", "d4");  // taken back: the game goes on
    QCOMPARE(form->GameResult(), std::string("*"));
    QVERIFY(Worker.Ply >= 2);
  }

  // At each size the painted squares are equal, square and sharp (every pixel of a line
  // across the board is a square or a grid line), they grow with the window, and a drag
  // between the painted squares plays the move they show, also on the turned board.
  void boardScalesWithTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("smallest") << QSize(100, 100) << false;
    QTest::newRow("1600x1000") << QSize(1600, 1000) << false;
    QTest::newRow("maximized") << QSize() << true;
  }
  void boardScalesWithTheWindow() {
    QFETCH(QSize, size);
    QFETCH(bool, maximized);
    // The window opens at its smallest size, which is the lower limit for every row below.
    // expandedTo takes the larger value in each direction, so a request for 100x100 must end up at
    // this size.
    const QSize smallest = form->size();
    const int paneWidth = form->GameMemo->width();
    if (maximized)
      form->showMaximized();
    else
      form->resize(size);
    QTRY_VERIFY(maximized ? form->isMaximized() : form->size() == smallest.expandedTo(size));
    QApplication::processEvents();
    // A maximized window need not be much larger on a small screen, so growth of the squares and
    // the pane is demanded only when the width really increased.
    const bool grown = form->width() > smallest.width() + 100;
    // Grid lines red, light squares white, dark squares grey: every colour tells its part.
    const QRgb line = 0xFF0000, light = 0xFFFFFF, dark = 0x404040;
    // In the stored order, with red in the lowest byte, 255 is pure red. The other two values read
    // the same in either order.
    Settings.BoardBgColor = 255;
    Settings.LightSquares = 0xFFFFFF;
    Settings.DarkSquares = 0x404040;
    form->RefreshView();
    const QImage image = form->BoardGrid->grab().toImage();
    QVERIFY(form->BoardGrid->geometry().right() < form->GameMemo->geometry().left());
    // Across rank 4 (empty at the start), from the left edge through the eight squares.
    const int middle = image.height() / 2;
    std::vector<TRun> across = Runs(image, {0, middle}, {1, 0}, image.width());
    std::vector<int> starts, widths;
    for (const TRun& r : across) {
      if (r.Colour == light || r.Colour == dark) {
        starts.push_back(r.Start);
        widths.push_back(r.Length);
      } else if (starts.size() < 8) {
        QVERIFY2(r.Colour == line, qPrintable(QString::number(r.Colour, 16)));
      }
      if (starts.size() == 8) break;
    }
    QCOMPARE(int(starts.size()), 8);
    // The pitch is a square plus the line next to it. With squares of 50 and lines of 1, squares
    // starting at 1 must continue at 52 and 103, with no rounding from one to the next.
    const int cell = widths[0], pitch = starts[1] - starts[0];
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(widths[i], cell);
      QCOMPARE(starts[i], starts[0] + i * pitch);
    }
    // Down file a through the empty ranks 6 to 3: whole squares between two grid lines.
    std::vector<TRun> down = Runs(image, {starts[0] + cell / 2, 0}, {0, 1}, image.height());
    std::vector<int> tops;
    // Starting at 1 and stopping before the last run gives each candidate two neighbours. The test
    // is written i + 1 < size because size - 1 would wrap around for an empty list. On ranks with
    // pieces the figure breaks the square's run, so such pieces of a square don't have a grid line
    // on both sides.
    for (size_t i = 1; i + 1 < down.size(); ++i)
      if ((down[i].Colour == light || down[i].Colour == dark) && down[i - 1].Colour == line &&
          down[i + 1].Colour == line) {
        QCOMPARE(down[i].Length, cell);  // square
        tops.push_back(down[i].Start);
      }
    QVERIFY2(tops.size() >= 4, qPrintable(QString::number(tops.size())));
    // Rounds down to the top of the square that contains the middle row. With a first top of 103,
    // a pitch of 51 and the middle at 220, the remainder is 117 % 51 = 15, which gives 205, two
    // squares further down.
    const int rank4Top = middle - (middle - tops[0]) % pitch;
    if (grown)
      QVERIFY2(cell > 50 && form->GameMemo->width() > paneWidth, qPrintable(QString::number(cell)));
    // From the painted e2 to the painted e4; then, turned, the same two cells are d7 and d5.
    const QPoint e2(starts[4] + cell / 2, rank4Top + 2 * pitch + cell / 2);
    const QPoint e4(starts[4] + cell / 2, rank4Top + cell / 2);
    form->SendCommand("stop");
    QTest::mousePress(form->BoardGrid, Qt::LeftButton, {}, e2);
    QTest::mouseRelease(form->BoardGrid, Qt::LeftButton, {}, e4);
    QCOMPARE(Worker.Ply, 1);
    QCOMPARE(Played(1), std::string("e2e4"));
    form->Invert1->trigger();
    QTest::mousePress(form->BoardGrid, Qt::LeftButton, {}, e2);
    QTest::mouseRelease(form->BoardGrid, Qt::LeftButton, {}, e4);
    QCOMPARE(Worker.Ply, 2);
    QCOMPARE(Played(2), std::string("d7d5"));
  }

  // The size is kept between runs, never below the smallest nor beyond the screen.
  void windowSizeIsKeptBetweenRuns_data() {
    QTest::addColumn<QSize>("kept");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("larger") << QSize(780, 590) << false << QSize(780, 590);
    // An empty QSize in the last column means that no size of its own is expected: the smallest
    // size applies here, and for the maximized row the size isn't compared.
    QTest::newRow("too small") << QSize(50, 40) << false << QSize();
    QTest::newRow("maximized") << QSize(820, 700) << true << QSize();
  }
  void windowSizeIsKeptBetweenRuns() {
    QFETCH(QSize, kept);
    QFETCH(bool, maximized);
    QFETCH(QSize, shown);
    const QSize smallest = form->size();
    // An explicit file in the temporary folder keeps the test away from the user's own stored
    // settings.
    QSettings store(dir_->filePath("window.conf"), QSettings::IniFormat);
    form->resize(kept);
    if (maximized) form->showMaximized();
    // The window system may carry out maximizing later, so the state is awaited before it is
    // stored.
    QTRY_VERIFY(form->isMaximized() == maximized);
    KeepWindowSize(*form, store);
    delete form;
    form = new TForm1;
    ShowAtKeptSize(*form, store);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->isMaximized(), maximized);
    if (!maximized) QCOMPARE(form->size(), shown.isValid() ? shown : smallest);
  }

  void clocksCountTheRunningSide() {
    form->SendCommand("stop");
    // 61 ticks carry the display past a full minute, to 01:01. Up to the first move both the move
    // time and the game time of White run, and Black's stays at zero.
    for (int i = 0; i < 61; ++i) form->Timer1Timer();
    QCOMPARE(form->WMoveTime->text(), QString("01:01"));
    QCOMPARE(form->WTime->text(), QString("01:01"));
    QCOMPARE(form->BTime->text(), QString("00:00"));
    Drag("e2", "e4");
    form->Timer1Timer();
    QCOMPARE(form->WMoveTime->text(), QString("01:01"));
    QCOMPARE(form->BmoveTime->text(), QString("00:01"));
    // The colour of the name shows whose clock is running: black for that side and grey for the
    // other.
    QCOMPARE(form->BPName->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(form->WPName->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  }

  void analysisButtonHidesAndShowsThePanes() {
    const int full = form->height();
    ClickButton("AnalyzeButt");
    QVERIFY(!form->AnMemo->isVisible());
    QVERIFY(form->InfoMemo->isVisible());  // the status pane stays
    // Hiding the panes shrinks the window by their height, and showing them must add exactly the
    // same, so that repeated clicks don't make it drift.
    QCOMPARE(form->height(), full - 100);
    ClickButton("AnalyzeButt");
    QVERIFY(form->AnMemo->isVisible());
    QCOMPARE(form->height(), full);
  }

  // Each item has to reach the engine's limits: a depth of 8, then 30 seconds as 30000
  // milliseconds, then a time for the game. Mode shows which kind of limit is in force, so it must
  // change along with the value.
  void timingItemsSendTheirLines() {
    form->Item("N81")->trigger();
    QCOMPARE(GameLimits.MaxDepth, 8);
    QCOMPARE(int(GameLimits.Mode), 1);
    form->Item("N30s1")->trigger();
    QCOMPARE(GameLimits.MoveBudgetMs, int64_t(30000));
    QCOMPARE(int(GameLimits.Mode), 0);
    form->Item("N1h1")->trigger();
    QCOMPARE(int(GameLimits.Mode), 2);
  }

  void stopDuringTheSearchKeepsTheMoveButEndsTheAnswers() {
    // A deeper search than the default, so that analysis text appears and events are processed
    // while the engine is still thinking.
    form->SendCommand("sd 6");
    int thinkingAtStop = -1;
    bool armed = true;
    // The first analysis line arrives inside the search; the click is handled at its next
    // event-processing point.
    connect(form->AnMemo, &QPlainTextEdit::textChanged, form, [&] {
      // The signal also fires when the pane is cleared, hence the test for empty text. The flag
      // limits the click to the first real line.
      if (!armed || form->AnMemo->toPlainText().isEmpty()) return;
      armed = false;
      QTimer::singleShot(0, form, [&] {
        thinkingAtStop = EngineThinking;
        ClickButton("StopButt");
      });
    });
    Drag("e2", "e4");
    QCOMPARE(thinkingAtStop, 1);
    QCOMPARE(Worker.Ply, 2);  // the running search still played its move
    QCOMPARE(int(EngineStopped), 1);
    QCOMPARE(int(EngineThinking), 0);
    Drag("d2", "d4");
    QCOMPARE(Worker.Ply, 3);  // and the next user move is not answered
  }

  // Runs action once inside the engine's next search, from its event processing.
  void DuringTheSearch(std::function<void()> action) {
    // The flag is shared because the connection outlives this call and a local variable would be
    // gone by then. The action is copied too, but anything it captures by reference must live
    // until the search has ended. Having a parameter, this slot isn't run as a test of its own.
    auto armed = std::make_shared<bool>(true);
    connect(form->AnMemo, &QPlainTextEdit::textChanged, form, [this, armed, action] {
      if (!*armed || form->AnMemo->toPlainText().isEmpty()) return;
      *armed = false;
      QTimer::singleShot(0, form, action);
    });
  }

  void gameActionsWaitForTheSearch() {
    PlayStopped({"e2e4"});
    form->SendCommand("sd 6");
    // A value unlike the factory one, so that the restore requested during the search can be seen
    // to have happened.
    Settings.DarkSquares = 255;
    // The address is compared later: restoring the settings must not replace the evaluation object
    // while the search is using it.
    const TEval* evalBefore = Eval;
    bool ran = false;
    const QString boardBefore = BoardText();
    QString boardDuring;
    const TEval* evalDuring = nullptr;
    DuringTheSearch([&] {
      ran = true;
      // The requests made here end in different ways. The restore and the close are put off until
      // the search is over, the new window background is drawn at once, and the game, clipboard
      // and book style actions as well as the drag have no effect at all.
      form->Item("Restoreoriginal1")->trigger();
      evalDuring = Eval;
      form->New1Click();
      ClickButton("BackAllButt");
      ClickButton("BackButt");
      ClickButton("FwdButt");
      form->Item("Gambit1")->trigger();
      form->Item("CopyFEN1")->trigger();
      form->Item("PasteFEN1")->trigger();
      form->PickColour = [](const QColor&) { return std::optional<QColor>(QColor(0, 0, 255)); };
      form->Item("Windowbackground1")->trigger();  // redraws the view, not the search's nodes
      boardDuring = BoardText();
      Drag("d7", "d5");
      form->close();
    });
    // A valid position with bare kings: a paste that got through would start another game, and a
    // copy that got through would overwrite the text. Both would be noticed below.
    QGuiApplication::clipboard()->setText("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    ClickButton("ThinkButt");
    QVERIFY(ran);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    QCOMPARE(evalDuring, evalBefore);
    QCOMPARE(boardDuring, boardBefore);  // the game position, not a node of the search  // the
                                         // search kept its evaluation object
    QCOMPARE(Worker.Ply, 2);             // e2e4 and the engine's answer, nothing else
    QCOMPARE(LastPly, 2);
    QCOMPARE(Played(1), std::string("e2e4"));
    QVERIFY(form->Item("Normal1")->isChecked());
    QCOMPARE(Settings.DarkSquares, 10789024);  // the factory settings came afterwards
    QTRY_VERIFY(!form->isVisible());           // and so did the close
  }

  void fullGameAgainstTheEngineEndsWithAVerdict() {
    form->SendCommand("sd 2");
    form->ApplyTexts(1);
    const QStringList verdicts = {"Checkmate!", "Stalemate!", "Draw"};
    auto ended = [&] {
      const QString status = form->InfoMemo->toPlainText();
      for (const QString& v : verdicts)
        if (status.startsWith(v)) return true;
      return false;
    };
    // The limit of 300 turns ends the test even if neither side makes progress; the check after
    // the loop then reports the last status.
    for (int turn = 0; turn < 300 && !ended(); ++turn) {
      QVERIFY(Worker.Position.SideToMove == White);
      // The user takes whatever it can, else plays its first legal move.
      GenerateMoves();
      // A copy of the list, since the engine's own one is filled anew as the game goes on. Its
      // entries run from 1 to Count.
      const TMoveList list = Worker.MoveList;
      MoveRec pick{NoSquare, NoSquare, 0, 0, 0};
      for (int i = 1; i <= list.Count; ++i) {
        // The generator also lists moves that leave the own king in check. Each move is therefore
        // tried on the board and always taken back before its legality decides anything, or the
        // position would be spoilt for the next one.
        MakeMove(list.Moves[i]);
        const bool illegal = LastMoveWasIllegal();
        UnmakeMove();
        if (illegal) continue;
        const bool capture =
            list.Moves[i].Kind == CaptureMove || list.Moves[i].Kind == CapturePromotion;
        // The first legal move is taken as a fallback. A capture replaces it, and once a plain
        // capture is chosen, later ones no longer do.
        if (pick.From == NoSquare || (capture && pick.Kind != CaptureMove)) pick = list.Moves[i];
      }
      QVERIFY(pick.From != NoSquare);
      // The answer has to be queued before the drag, which waits inside for the chooser.
      if (pick.Kind == PromotionMove || pick.Kind == CapturePromotion)
        QTimer::singleShot(0, form, [this] { form->PromForm->Button('q')->click(); });
      const std::string text = MoveToCoord(pick);
      const int before = Worker.Ply;
      Drag(text.substr(0, 2).c_str(), text.substr(2, 2).c_str());
      // Only an increase is asked for, not two plies, because the user's move may itself end the
      // game.
      QVERIFY(Worker.Ply > before);
    }
    QVERIFY2(ended(), qPrintable(form->InfoMemo->toPlainText()));
  }

  void nameDialogSetsThePlayerNameOnlyWithOk() {
    // The item doesn't return until its dialog is closed, so the typing and the click are queued
    // first and run while the dialog is open.
    QTimer::singleShot(0, form, [this] {
      form->NameDialog->Edit1->setText("Anna");
      QTest::mouseClick(form->NameDialog->CancelButton, Qt::LeftButton);
    });
    form->Item("Playername1")->trigger();
    // Cancel must discard the typed text and leave the default name.
    QCOMPARE(form->PlayerName, QString("Player"));
    QTimer::singleShot(0, form, [this] {
      form->NameDialog->Edit1->setText("Anna");
      QTest::mouseClick(form->NameDialog->OKButton, Qt::LeftButton);
    });
    form->Item("Playername1")->trigger();
    QCOMPARE(form->PlayerName, QString("Anna"));
  }

  void evaluationDetailsAndStatisticsShowTheEngineTexts() {
    ClickButton("EvalButt");
    QVERIFY(form->DebugForm->isVisible());
    QVERIFY(
        form->DebugForm->GeneralMemo->toPlainText().startsWith("Program plays White; result = "));
    QVERIFY(form->DebugForm->WhiteMemo->toPlainText().contains("Ke1 0\n"));
    QVERIFY(form->DebugForm->BlackMemo->toPlainText().startsWith("BLACK:"));
    ClickButton("EvalButt");
    QVERIFY(!form->DebugForm->isVisible());
    form->SendCommand("sd 3");
    Drag("e2", "e4");
    ClickButton("StatButt");
    const QString report = form->AnMemo->toPlainText();
    QVERIFY2(report.contains(" quiesc nodes") && report.contains("razoring: "), qPrintable(report));
  }

  void layoutAndStyleItemsReadTheirFiles() {
    // A path set by the build. Only the two files needed are copied, because the menu items look
    // for them by relative name in the working folder.
    const QString data = QStringLiteral(ARVENDEL_SOURCE_DATA);
    QDir().mkpath("graf");
    QDir().mkpath("style");
    QVERIFY(QFile::copy(data + "/graf/wood.txt", "graf/wood.txt"));
    QVERIFY(QFile::copy(data + "/style/pessimist.ini", "style/pessimist.ini"));
    form->Item("Wood1")->trigger();
    QCOMPARE(Settings.DarkSquares, 3299980);
    // 3299980 is 50 * 65536 + 90 * 256 + 140, so with red in the lowest byte the colour on the
    // board is (140, 90, 50).
    QCOMPARE(form->BoardGrid->DarkSquares, QColor(140, 90, 50));
    QCOMPARE(form->AnMemo->palette().color(QPalette::Base), QColor(245, 235, 215));
    form->Item("Pessimist1")->trigger();
    QVERIFY(form->Item("Pessimist1")->isChecked());
    QVERIFY(!form->Item("Smart1")->isChecked());
    QCOMPARE(CAUTION, 250);
    QCOMPARE(MY_PAWN_SHIELD, 175);
  }

  void bookStyleItemsChooseTheGuideBook() {
    form->Item("Gambit1")->trigger();
    QVERIFY(form->Item("Gambit1")->isChecked());
    QVERIFY(!form->Item("Normal1")->isChecked());
    QCOMPARE(GuideBookName, std::string("books/Gambit.obk"));
    QCOMPARE(OutOfBookCount, 0);
    form->Item("Bookoff1")->trigger();
    QCOMPARE(OutOfBookCount, 100);
    // Switching the book off raises the counter only; the name of the chosen book stays. Choosing
    // a style again sets the counter back to 0, which brings the book into use again.
    QCOMPARE(GuideBookName, std::string("books/Gambit.obk"));
    form->Item("Normal1")->trigger();
    QCOMPARE(OutOfBookCount, 0);
    QCOMPARE(GuideBookName, std::string("books/MainBook.obk"));
  }

  void resignationIsAMessageAndTheMoveIsStillPlayed() {
    // Any score counts as lost, and one timed search is enough to give up.
    Search.ResignValue = 30000;
    Search.ResignBoardVal = 30000;
    Search.ResignDuration = 1;
    ResignCount = 0;
    form->SendCommand("st 1");
    Drag("e2", "e4");
    QCOMPARE(messages_, QStringList{"I resign"});
    QCOMPARE(Worker.Ply, 2);
    QCOMPARE(int(EngineThinking), 0);
    QCOMPARE(form->GameResult(), std::string("1-0"));  // Black, the engine, gave up
    QVERIFY(form->GameOver());
  }

  // The shown position, also after a take-back, as the peer programs write it.
  void copyFenPutsTheShownPositionOnTheClipboard() {
    // With the knight's move taken back, White is to move in move 2. The en passant field is "-"
    // although Black has just advanced a pawn two squares, as no white pawn could capture it.
    PlayStopped({"e2e4", "e7e5", "g1f3"});
    ClickButton("BackButt");
    form->Item("CopyFEN1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"));
  }

  // A new game from the record: board, empty game pane, Black's clock, and the engine answers
  // the user's move as in any game; the record pane counts from the record's move number.
  void pasteFenStartsAGameFromThePosition() {
    form->ApplyTexts(1);
    Drag("d2", "d4");
    QCOMPARE(Worker.Ply, 2);
    // A value other than zero, so that the later comparison shows the paste resetting the clock.
    WhiteGameSeconds = 50;
    // The line break at the end, as copied text often has one, must not make the record invalid.
    QGuiApplication::clipboard()->setText(
        "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2\n");
    form->Item("PasteFEN1")->trigger();
    QCOMPARE(Worker.Ply, 0);
    QCOMPARE(LastPly, 0);
    QCOMPARE(Game(), QString());
    QCOMPARE(form->InfoMemo->toPlainText(), QString());
    QCOMPARE(int(ClockSide), 0);
    QCOMPARE(WhiteGameSeconds, 0);
    QCOMPARE(form->BoardGrid->Cells[5][5], QChar('m'));  // the knight on f3
    QVERIFY(form->BoardGrid->Cells[6][7].isNull());      // and not on g1
    QCOMPARE(PositionFen(),
             std::string("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"));
    Drag("b8", "c6");
    QCOMPARE(Worker.Ply, 2);
    QCOMPARE(Played(1), std::string("b8c6"));
    // The record says move 2 with Black to play, so the pane opens with "2..." and White's answer
    // is numbered 3.
    QVERIFY2(Game().startsWith("2...Nc6 3."), qPrintable(Game()));
    // The start of this game is the pasted position, so going all the way back must give the same
    // record and not the usual opening position.
    ClickButton("BackAllButt");
    QCOMPARE(PositionFen(),
             std::string("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"));
  }

  // A refused record names the reason in the status pane and leaves the game alone.
  void pasteBadFenShowsTheReason() {
    PlayStopped({"e2e4", "e7e5"});
    const QString board = BoardText(), game = Game();
    // Only three fields, too few for either accepted form. The next record has the right form but
    // no kings, so it is refused for its contents instead.
    QGuiApplication::clipboard()->setText("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq");
    form->Item("PasteFEN1")->trigger();
    QCOMPARE(form->InfoMemo->toPlainText(),
             QString::fromUtf8(
                 "Błędny FEN: a FEN record has 6 fields (or 4 without the move counters)"));
    form->ApplyTexts(1);
    QGuiApplication::clipboard()->setText("8/8/8/8/8/8/8/8 w - - 0 1");
    form->Item("PasteFEN1")->trigger();
    QCOMPARE(form->InfoMemo->toPlainText(),
             QString("FEN refused: white must have exactly one king"));
    QCOMPARE(Worker.Ply, 2);
    QCOMPARE(LastPly, 2);
    // The comparison covers the engine's counters, the board and the game pane, since a refusal
    // that came halfway through loading could leave them disagreeing.
    QCOMPARE(BoardText(), board);
    QCOMPARE(Game(), game);
    Drag("g1", "f3");  // the game goes on
    QCOMPARE(Worker.Ply, 3);
  }

  void aboutShowsTheVersion() {
    ClickButton("InfoButt");
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_[0].startsWith("Arvendel 1.03"));
  }
};

// Supplies main() with a QApplication and runs the slots. Because the class with Q_OBJECT is
// defined in a .cpp file, the moc output has to be included below it, or its meta-object code
// would be missing at link time.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
