// GUI tests of saving and loading games: the Game menu's items with their file dialogs and the
// chooser answered by the test, the saved file read back (and checked by pgn-extract when it is
// installed), the loaded game walked with the take-back and replay buttons, and refused files
// that leave the game as it was.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/game/fen.h"
#include "engine/game/record.h"
#include "programs/arvendel/boardgrid.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/mainform.h"
#include "programs/arvendel/pgnchooser.h"
#include "programs/arvendel/texts.h"
#include "programs/config/settings.h"
#include "tests/arvendel/board_cells.h"
#include "tests/arvendel/editor_fixture.h"

class PgnWindowTest : public QObject, public TEditorFixture {
  Q_OBJECT

  QString pickedFile_;  // what the file dialogs answer
  std::function<int(TPgnChooser&)> chooser_;

  QPoint Cell(const char* square) const {
    const int file = square[0] - 'a', row = '8' - square[1];
    return form->BoardGrid->CellRect(file, row).center();
  }
  void Drag(const std::string& move) {
    QTest::mousePress(form->BoardGrid, Qt::LeftButton, {}, Cell(move.substr(0, 2).c_str()));
    QTest::mouseRelease(form->BoardGrid, Qt::LeftButton, {}, Cell(move.substr(2, 2).c_str()));
  }
  void PlayStopped(std::initializer_list<const char*> moves) {
    form->SendCommand("stop");
    for (const char* m : moves) Drag(m);
  }
  void Click(const char* button) {
    QTest::mouseClick(form->ToolBar1->widgetForAction(form->Item(button)), Qt::LeftButton);
  }
  void Trigger(const char* item, const QString& file) {
    pickedFile_ = file;
    form->Item(item)->trigger();
  }
  QString ReadText(const QString& file) const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  void WriteText(const QString& file, const QByteArray& text) const {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QString BoardText() const { return BoardCells(*form->BoardGrid); }
  // What a refused file must leave: the moves, the ply shown, the board and the game pane.
  QString GameSeen() const {
    QString seen = QString("%1/%2 ").arg(Worker.Ply).arg(LastPly);
    for (int i = 1; i <= LastPly; ++i)
      seen += QString::fromStdString(MoveToCoord(Worker.MoveHistory[i]));
    return seen + " " + QString::fromStdString(PositionFen()) + " " + BoardText() + " " +
           form->GameMemo->toPlainText() + " " + QString::fromStdString(form->GameResult());
  }

 private slots:
  void init() {
    Open();
    form->ApplyTexts(1);
    form->PickPgnFile = [this](bool) { return pickedFile_; };
    form->RunPgnChooser = [this](TPgnChooser& c) { return chooser_ ? chooser_(c) : -1; };
    chooser_ = nullptr;
    SetDefaultResignValues();
    form->SendCommand("sd 2");
  }
  void cleanup() { Close(); }

  // The player's name goes on the side the player played, the program's on the other.
  void savedTagsNameThePlayers_data() {
    QTest::addColumn<bool>("engineFirst");
    QTest::addColumn<QString>("white");
    QTest::addColumn<QString>("black");
    QTest::newRow("the player moves first") << false << "Tester"
                                            << "Arvendel 1.03";
    QTest::newRow("the engine moves first") << true << "Arvendel 1.03"
                                            << "Tester";
  }
  void savedTagsNameThePlayers() {
    QFETCH(bool, engineFirst);
    QFETCH(QString, white);
    QFETCH(QString, black);
    form->PlayerName = "Tester";
    if (engineFirst)
      form->Item("hink1")->trigger();
    else
      Drag("e2e4");
    QCOMPARE(Worker.Ply, 1 + !engineFirst);
    Trigger("SavePGN1", "game.pgn");
    const QString text = ReadText("game.pgn");
    QVERIFY2(text.contains("[White \"" + white + "\"]\n[Black \"" + black + "\"]\n"),
             qPrintable(text));
    QVERIFY(text.contains("[Result \"*\"]"));
    QVERIFY(form->InfoMemo->toPlainText().startsWith("Game saved: game.pgn"));
  }

  // A game saved through the menu loads again through the menu, shown at its end; the
  // take-back and replay buttons walk it; the result of its mate is kept.
  void savedGameLoadsAndIsWalked() {
    PlayStopped({"f2f3", "e7e5", "g2g4", "d8h4"});
    QCOMPARE(form->GameResult(), std::string("0-1"));
    Trigger("SavePGN1", "mate.pgn");
    const QString text = ReadText("mate.pgn");
    QVERIFY2(text.contains("[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n"), qPrintable(text));
    const QString afterMate = BoardText();

    form->Item("New1")->trigger();
    QCOMPARE(LastPly, 0);
    Trigger("LoadPGN1", "mate.pgn");
    QCOMPARE(Worker.Ply, 4);
    QCOMPARE(LastPly, 4);
    QCOMPARE(BoardText(), afterMate);
    QCOMPARE(form->GameResult(), std::string("0-1"));
    QVERIFY(form->GameMemo->toPlainText().endsWith("0-1"));
    Click("BackButt");
    Click("BackButt");
    QCOMPARE(Worker.Ply, 2);
    QCOMPARE(PositionFen(),
             std::string("rnbqkbnr/pppp1ppp/8/4p3/8/5P2/PPPPP1PP/RNBQKBNR w KQkq - 0 2"));
    Click("FwdAllButt");
    QCOMPARE(Worker.Ply, 4);
    QCOMPARE(BoardText(), afterMate);

    // The file is one pgn-extract reads without a complaint.
    const QString referee =
        QStandardPaths::findExecutable("pgn-extract", {"/usr/bin", "/usr/games"});
    if (referee.isEmpty()) QSKIP("pgn-extract is not installed");
    QProcess run;
    run.start(referee, {"-r", "mate.pgn"});
    QVERIFY(run.waitForFinished(30000));
    const QString report = run.readAllStandardOutput() + run.readAllStandardError();
    QVERIFY2(report.contains("1 game matched out of 1."), qPrintable(report));
  }

  // A resignation is the saved result; a game set up from a FEN record is saved with SetUp and
  // FEN, and a loaded game goes on with the next move played on the board.
  void resultAndStartPositionAreSaved() {
    PlayStopped({"e2e4"});
    form->Item("Resign1")->trigger();
    Trigger("SavePGN1", "resigned.pgn");
    QVERIFY2(ReadText("resigned.pgn").contains("[Result \"1-0\"]\n\n1. e4 1-0\n"),
             qPrintable(ReadText("resigned.pgn")));

    WriteText("setup.pgn", "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 5 30\"]\n\n30... Kd7 *\n");
    Trigger("LoadPGN1", "setup.pgn");
    QCOMPARE(LastPly, 1);
    Drag("e2e4");
    QCOMPARE(LastPly, 2);
    Trigger("SavePGN1", "setup.pgn");
    const QString text = ReadText("setup.pgn");
    QVERIFY2(text.contains("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 5 30\"]\n\n"
                           "30... Kd7 31. e4 *\n"),
             qPrintable(text));
  }

  // A file of several games lists their tags in the chooser; the chosen one is loaded with the
  // result the file gives it, and cancelling the chooser leaves the game.
  void chooserListsTheGames() {
    QFile::copy(PGN_DIR "/other.pgn", "other.pgn");
    PlayStopped({"d2d4"});
    const QString before = GameSeen();
    int rows = 0;
    QString firstRow;
    chooser_ = [&](TPgnChooser& c) {
      rows = c.GameTable->rowCount();
      for (int column = 0; column < c.GameTable->columnCount(); ++column)
        firstRow += c.GameTable->item(0, column)->text() + "|";
      return -1;
    };
    Trigger("LoadPGN1", "other.pgn");
    QCOMPARE(rows, 4);
    QCOMPARE(firstRow, QString("Kowalski, Jan|Nowak, Anna|Club \"Open\" 2024|2024.03.??|1-0|"));
    QCOMPARE(GameSeen(), before);

    chooser_ = [](TPgnChooser& c) {
      c.Select(1);
      return c.Chosen();
    };
    Trigger("LoadPGN1", "other.pgn");
    QCOMPARE(LastPly, 37);
    QCOMPARE(Worker.Ply, 37);
    QCOMPARE(form->GameResult(), std::string("0-1"));  // a resignation: the board shows no verdict
    QCOMPARE(form->InfoMemo->toPlainText(), QString("Game loaded: Nowak, Anna - Kowalski, Jan"));
  }

  // A file that holds no game to load is refused with the line and the reason in the status
  // pane, and the game, the board and the game pane stay as they were.
  void refusedFileLeavesTheGame_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("status");
    QTest::newRow("illegal move") << QByteArray("[Event \"x\"]\n\n1. e4 e5\n2. Ke3 *\n") << 1
                                  << "Game 1 refused, line 4: move 2.: no legal move 'Ke3'";
    QTest::newRow("bad tag") << QByteArray("[White x]\n\n1. e4 *\n") << 1
                             << "Game 1 refused, line 1: the tag White without a quoted value";
    QTest::newRow("truncated") << QByteArray("[Event \"x\"]\n\n1. e4 e5 2. Nf") << 1
                               << "Game 1 refused, line 3: the file ends before the game's result";
    QTest::newRow("garbage") << QByteArray("\x7f\x80\x81 PK\x03\x04") << 1
                             << "Game 1 refused, line 1: an unexpected byte 0x7F";
    QTest::newRow("in Polish") << QByteArray("1. e4 e5 2. Nf6 *") << 0
                               << QString::fromUtf8(
                                      "Partia 1 odrzucona, wiersz 1: move 2.: no legal move 'Nf6'");
    QTest::newRow("empty") << QByteArray("") << 1 << "No game in the file: bad.pgn";
    QTest::newRow("missing file") << QByteArray() << 1 << "The file cannot be read: missing.pgn";
  }
  void refusedFileLeavesTheGame() {
    QFETCH(QByteArray, text);
    QFETCH(int, language);
    QFETCH(QString, status);
    form->ApplyTexts(language);
    PlayStopped({"e2e4", "c7c5", "g1f3"});
    Click("BackButt");
    const QString before = GameSeen();
    QString file = "missing.pgn";
    if (!text.isNull()) {
      file = "bad.pgn";
      WriteText(file, text);
    }
    Trigger("LoadPGN1", file);
    QCOMPARE(form->InfoMemo->toPlainText(), status);
    QCOMPARE(GameSeen(), before);
    Click("FwdButt");
    QCOMPARE(Worker.Ply, 3);  // the game is still walked as before
  }

  // A FIFO or a device at the chosen name is refused at once as a file that cannot be read:
  // neither is waited for or read without end, and the game stays as it was.
  void fifoOrDeviceIsRefused() {
    form->ApplyTexts(1);
    PlayStopped({"e2e4", "c7c5"});
    const QString before = GameSeen();
    QCOMPARE(mkfifo("fifo.pgn", 0644), 0);
    for (const char* file : {"fifo.pgn", "/dev/zero"}) {
      Trigger("LoadPGN1", file);
      QCOMPARE(form->InfoMemo->toPlainText(),
               "The file cannot be read: " + QFileInfo(file).fileName());
      QCOMPARE(GameSeen(), before);
    }
  }

  // Moves as other programs write them load from the menu: the en-passant mark, long algebraic
  // text, a capture sign on a move that takes nothing (Bxg4 to an empty square).
  void looselyWrittenMovesLoad() {
    WriteText("loose.pgn",
              "[Event \"x\"]\n\n1. e4 d5 2. e5 f5 3. exf6 e.p. Nxf6 4. Ng1-f3 Bxg4 *\n");
    Trigger("LoadPGN1", "loose.pgn");
    QCOMPARE(form->InfoMemo->toPlainText(), QString("Game loaded:  - "));
    QCOMPARE(LastPly, 8);
    QString moves;
    for (int i = 1; i <= LastPly; ++i)
      moves += QString::fromStdString(MoveToCoord(Worker.MoveHistory[i])) + " ";
    QCOMPARE(moves, QString("e2e4 d7d5 e4e5 f7f5 e5f6 g8f6 g1f3 c8g4 "));
    QVERIFY2(form->GameMemo->toPlainText().contains("Bg4"),
             qPrintable(form->GameMemo->toPlainText()));
  }

  // A loaded game is saved with its own tags, also after a move played on; a game begun here
  // after it has the program's.
  void loadedGameKeepsItsTags() {
    WriteText("club.pgn",
              "[Event \"Club \\\"Open\\\"\"]\n[Site \"Lodz\"]\n[Date \"2024.03.??\"]\n"
              "[Round \"3\"]\n[White \"Kowalski, Jan\"]\n[Black \"Nowak, Anna\"]\n"
              "[Result \"*\"]\n[ECO \"C20\"]\n\n1. e4 e5 *\n");
    Trigger("LoadPGN1", "club.pgn");
    QCOMPARE(LastPly, 2);
    PlayStopped({"g1f3"});
    Trigger("SavePGN1", "saved.pgn");
    const QString text = ReadText("saved.pgn");
    QVERIFY2(text.startsWith("[Event \"Club \\\"Open\\\"\"]\n[Site \"Lodz\"]\n"
                             "[Date \"2024.03.??\"]\n[Round \"3\"]\n[White \"Kowalski, Jan\"]\n"
                             "[Black \"Nowak, Anna\"]\n[Result \"*\"]\n[ECO \"C20\"]\n\n"
                             "1. e4 e5 2. Nf3 *\n"),
             qPrintable(text));
    form->Item("New1")->trigger();
    Drag("d2d4");
    Trigger("SavePGN1", "own.pgn");
    const QString own = ReadText("own.pgn");
    QVERIFY2(own.contains("Arvendel 1.03") && !own.contains("Kowalski") && !own.contains("ECO"),
             qPrintable(own));
  }

  // A new name without an extension is saved as a game file; a name that exists is kept.
  void savedNameGetsTheGameFileExtension() {
    PlayStopped({"e2e4"});
    Trigger("SavePGN1", "game1");
    QVERIFY(QFile::exists("game1.pgn"));
    QVERIFY(!QFile::exists("game1"));
    QCOMPARE(form->InfoMemo->toPlainText(), QString("Game saved: game1.pgn"));
    WriteText("notes", "old");
    Trigger("SavePGN1", "notes");
    QVERIFY(ReadText("notes").contains("1. e4 *"));
    QVERIFY(!QFile::exists("notes.pgn"));
  }

  // A file that cannot be written is reported and an existing file keeps its text.
  void unwritableFileIsReported() {
    QDir().mkdir("folder");
    Trigger("SavePGN1", "folder");
    QCOMPARE(form->InfoMemo->toPlainText(), QString("The file cannot be written: folder"));
    QVERIFY(QFileInfo("folder").isDir());
  }

  // The menu items in both languages, with the platform's Save and Open keys.
  void menuItemsAndKeys() {
    form->ApplyTexts(0);
    QCOMPARE(form->Item("SavePGN1")->text().remove('&'),
             QString::fromUtf8("Zapisz partię (PGN)..."));
    QCOMPARE(form->Item("LoadPGN1")->text().remove('&'),
             QString::fromUtf8("Wczytaj partię (PGN)..."));
    form->ApplyTexts(1);
    QCOMPARE(form->Item("SavePGN1")->text().remove('&'), QString("Save game (PGN)..."));
    QCOMPARE(form->Item("LoadPGN1")->text().remove('&'), QString("Load game (PGN)..."));
    QCOMPARE(form->Item("SavePGN1")->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(form->Item("LoadPGN1")->shortcut(), QKeySequence(QKeySequence::Open));
  }
};

QTEST_MAIN(PgnWindowTest)
#include "pgn_window_test.moc"
