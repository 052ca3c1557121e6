// GUI tests of the player's helpers in the main window, through its menus, board and panes:
// legal targets, the hint, the analysis mode, the scoring of a game with its graph, the
// navigation in the game pane and the playing strength.
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/game/clock.h"
#include "engine/game/frontend.h"
#include "engine/game/strength.h"
#include "programs/arvendel/boardgrid.h"
#include "programs/arvendel/evalgraph.h"
#include "programs/arvendel/mainform.h"
#include "programs/config/settings.h"

class FeaturesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  QString oldDir_;
  TForm1* form = nullptr;

  QPoint Cell(const char* square) const {
    const int file = square[0] - 'a', row = '8' - square[1];
    const bool turned = form->Invert1->isChecked();
    return form->BoardGrid->CellRect(turned ? 7 - file : file, turned ? 7 - row : row).center();
  }
  void Click(const char* sq) {
    QTest::mousePress(form->BoardGrid, Qt::LeftButton, {}, Cell(sq));
    QTest::mouseRelease(form->BoardGrid, Qt::LeftButton, {}, Cell(sq));
  }
  void Drag(const char* from, const char* to) {
    QTest::mousePress(form->BoardGrid, Qt::LeftButton, {}, Cell(from));
    QTest::mouseRelease(form->BoardGrid, Qt::LeftButton, {}, Cell(to));
  }
  void PlayStopped(std::initializer_list<const char*> moves) {
    form->SendCommand("stop");
    for (const char* m : moves) {
      const std::string s = m;
      Drag(s.substr(0, 2).c_str(), s.substr(2, 2).c_str());
    }
  }
  void Paste(const char* fen) {
    QGuiApplication::clipboard()->setText(fen);
    form->Item("PasteFEN1")->trigger();
  }
  // The squares whose cells carry a target dot, as names.
  QStringList Targets() const {
    QStringList names;
    const bool turned = form->Invert1->isChecked();
    for (int c = 0; c < 8; ++c)
      for (int r = 0; r < 8; ++r)
        if (form->BoardGrid->TargetCells & TBoardGrid::CellBit(c, r)) {
          const int file = turned ? 7 - c : c, row = turned ? 7 - r : r;
          names << QString("%1%2").arg(QChar('a' + file)).arg(8 - row);
        }
    names.sort();
    return names;
  }
  // The character position of the n-th occurrence of a move's text in the game pane.
  int PanePosition(const QString& move) const {
    return form->GameMemo->toPlainText().indexOf(move);
  }
  void ClickPane(const QString& move) {
    const int at = PanePosition(move);
    QVERIFY2(at >= 0, qPrintable(form->GameMemo->toPlainText()));
    // On the move's last character, right of its middle, as a player often clicks.
    QTextCursor cursor(form->GameMemo->document());
    cursor.setPosition(at + int(move.size()) - 1);
    const QRect left = form->GameMemo->cursorRect(cursor);
    cursor.setPosition(at + int(move.size()));
    const QRect right = form->GameMemo->cursorRect(cursor);
    const QPoint p((left.center().x() + 3 * right.center().x()) / 4, right.center().y());
    QTest::mouseClick(form->GameMemo->viewport(), Qt::LeftButton, {}, p);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(dir_->path());
    Settings = TWindowSettings{};
    Language = 1;
    SetPlayingElo(0);
    form = new TForm1;
    form->ShowMessage = [](const QString&) {};
    form->Confirm = [](const QString&) { return true; };
    form->PickPgnFile = [](bool) { return QString(); };
    SetDefaultResignValues();
    form->SendCommand("sd 2");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
  }

  void cleanup() {
    delete form;
    form = nullptr;
    SetPlayingElo(0);
    QDir::setCurrent(oldDir_);
    dir_.reset();
  }

  // A selected piece shows where it may legally go, on a turned board too; a pinned piece and
  // an empty square show nothing, and a move clears the marks.
  void selectedPieceShowsItsLegalTargets_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("square");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<QStringList>("targets");
    QTest::newRow("pawn") << ""
                          << "e2" << false << QStringList{"e3", "e4"};
    QTest::newRow("knight, turned") << ""
                                    << "g1" << true << QStringList{"f3", "h3"};
    QTest::newRow("pinned") << "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1"
                            << "e2" << false << QStringList{};
    QTest::newRow("castling") << "4k3/8/8/8/8/8/8/4K2R w K - 0 1"
                              << "e1" << false << QStringList{"d1", "d2", "e2", "f1", "f2", "g1"};
    QTest::newRow("empty") << ""
                           << "e4" << false << QStringList{};
  }
  void selectedPieceShowsItsLegalTargets() {
    QFETCH(QString, fen);
    QFETCH(QString, square);
    QFETCH(bool, turned);
    QFETCH(QStringList, targets);
    if (!fen.isEmpty()) Paste(fen.toLatin1().constData());
    if (turned) form->Invert1->trigger();
    form->SendCommand("stop");
    Click(square.toLatin1().constData());
    QCOMPARE(Targets(), targets);
    if (targets.isEmpty()) return;
    // The dot is drawn: the target cell's middle is no longer the square's own colour.
    const QImage image = form->BoardGrid->grab().toImage();
    const QRgb plain = image.pixel(Cell(square.toLatin1().constData()) + QPoint(0, -15));
    Q_UNUSED(plain);
    const QPoint centre = Cell(targets.first().toLatin1().constData());
    const QColor light = form->BoardGrid->LightSquares, dark = form->BoardGrid->DarkSquares;
    const QColor seen = image.pixelColor(centre);
    QVERIFY2(seen != light && seen != dark, qPrintable(seen.name()));
    Click(targets.first().toLatin1().constData());
    QCOMPARE(GamePly(), 1);
    QCOMPARE(Targets(), QStringList{});
  }

  // "Hint" names the engine's move and marks its squares, and plays nothing: the record, the
  // pane and the clocks stay as they were.
  void hintShowsTheMoveWithoutPlayingIt() {
    Paste("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    const QString game = form->GameMemo->toPlainText();
    const uint8_t side = ClockSide;
    form->Item("Hint1")->trigger();
    QCOMPARE(form->InfoMemo->toPlainText(), QString("Hint: Ra8"));
    QCOMPARE(GamePly(), 0);
    QCOMPARE(GameLastPly(), 0);
    QCOMPARE(form->GameMemo->toPlainText(), game);
    QCOMPARE(ClockSide, side);
    const TBoardGrid& g = *form->BoardGrid;
    QCOMPARE(g.HintCells, TBoardGrid::CellBit(0, 7) | TBoardGrid::CellBit(0, 0));
    // The marks go with the position they were given for.
    Drag("h2", "h3");
    QCOMPARE(form->BoardGrid->HintCells, uint64_t(0));
  }

  // A click on a move of the game pane shows the game at that move, the move marked; with the
  // whole game in the pane the later moves can be reached too.
  void gamePaneClicksGoToTheirMove() {
    PlayStopped({"e2e4", "e7e5", "g1f3", "b8c6"});
    ClickPane("e5");
    QCOMPARE(GamePly(), 2);
    QCOMPARE(form->GameMemo->toPlainText(), QString("1.e4 e5 "));
    form->Item("Wholegame1")->trigger();
    QCOMPARE(form->GameMemo->toPlainText(), QString("1.e4 e5 2.Nf3 Nc6 "));
    const QList<QTextEdit::ExtraSelection> marks = form->GameMemo->extraSelections();
    QVERIFY(!marks.isEmpty());
    QCOMPARE(marks.first().cursor.selectedText(), QString("e5"));
    ClickPane("Nc6");
    QCOMPARE(GamePly(), 4);
    ClickPane("e4");
    QCOMPARE(GamePly(), 1);
    QCOMPARE(std::string(MoveToCoord(Worker.MoveHistory[4])), std::string("b8c6"));  // kept
    QCOMPARE(GameLastPly(), 4);
  }

  // The analysis thinks about the position shown and plays nothing; a take-back, a move on the
  // board and a browse each stop it, are carried out, and the analysis goes on with the new
  // position; choosing the item again ends it.
  void analysisFollowsThePlayerAndPlaysNothing() {
    PlayStopped({"e2e4", "e7e5"});
    SetEngineStopped(false);  // outside the analysis the engine would answer moves
    // The steps run inside the search (its event processing), where the engine's position is
    // the search's: the game is read from the pane and the board.
    QStringList steps;
    auto game = [this] { return form->GameMemo->toPlainText(); };
    auto after = [&](int ms, std::function<void()> step) { QTimer::singleShot(ms, form, step); };
    after(400, [&] {
      steps << QString("lines %1").arg(form->AnMemo->toPlainText().isEmpty() ? 0 : 1);
      QTest::keyClick(form, Qt::Key_Left);  // take back Black's move
    });
    after(800, [&] {
      steps << game();
      Drag("d7", "d5");  // a move of the player: not answered
    });
    after(1200, [&] {
      steps << game() << QString("lines %1").arg(form->AnMemo->toPlainText().isEmpty() ? 0 : 1);
      QTest::keyClick(form, Qt::Key_Left);  // a take-back during the search keeps the record
    });
    after(1600, [&] {
      steps << game();
      QTest::keyClick(form, Qt::Key_Right);
    });
    after(2000, [&] {
      steps << game();
      form->Item("Analyse1")->trigger();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, form, [this] { form->Item("Analyse1")->trigger(); });
    watchdog.start(20000);
    form->Item("Analyse1")->trigger();  // returns when the mode ends
    QVERIFY(watchdog.isActive());
    QCOMPARE(steps, (QStringList{"lines 1", "1.e4 ", "1.e4 d5", "lines 1", "1.e4 ", "1.e4 d5 "}));
    QVERIFY(!form->Analysing());
    QVERIFY(!form->Item("Analyse1")->isChecked());
    QCOMPARE(GamePly(), 2);
    QCOMPARE(GameLastPly(), 2);
    QCOMPARE(std::string(MoveToCoord(Worker.MoveHistory[2])), std::string("d7d5"));
  }

  // Quitting during an endless analysis closes the window at once.
  void quitEndsTheAnalysis() {
    QTimer::singleShot(300, form, [this] { form->Item("Quit1")->trigger(); });
    QElapsedTimer clock;
    clock.start();
    form->Item("Analyse1")->trigger();
    QVERIFY(!form->isVisible());
    QVERIFY(clock.elapsed() < 20000);
  }

  // "Analyse game" scores every position of the record from White's side, mates as #N, and a
  // click on the graph goes to that move.
  void analyseGameScoresEveryPositionAndTheGraphNavigates() {
    PlayStopped({"f2f3", "e7e5", "g2g4", "d8h4"});
    form->Item("Analysegame1s1")->trigger();
    TGraphForm* graph = form->GraphForm;
    QVERIFY(graph->isVisible());
    QCOMPARE(int(graph->Points.size()), 5);
    for (const auto& p : graph->Points) QVERIFY(p.Scored);
    QCOMPARE(TGraphForm::ScoreText(graph->Points[3].Score), QString("#-1"));  // Black mates
    QCOMPARE(TGraphForm::ScoreText(graph->Points[4].Score), QString("0-1"));  // White is mated
    QCOMPARE(GamePly(), 4);  // the game shown as before
    QTest::mouseClick(graph, Qt::LeftButton, {}, graph->PointOf(1));
    QCOMPARE(GamePly(), 1);
    QCOMPARE(graph->ShownPly, 1);
  }

  // "Time per game" counts the game clocks down; the side whose clock reaches zero loses on
  // time, and a timing item of another kind counts them up again.
  void perGameClocksCountDownAndLoseOnTime() {
    form->SendCommand("stop");
    form->Item("N5min1")->trigger();
    QCOMPARE(form->WTime->text(), QString("05:00"));
    QCOMPARE(form->BTime->text(), QString("05:00"));
    Drag("e2", "e4");  // Black's clock runs
    for (int i = 0; i < 3; ++i) form->Timer1Timer();
    QCOMPARE(form->BTime->text(), QString("04:57"));
    Drag("e7", "e5");
    for (int i = 0; i < 299; ++i) form->Timer1Timer();
    QCOMPARE(form->WTime->text(), QString("00:01"));
    QCOMPARE(form->GameResult(), std::string("*"));
    form->Timer1Timer();
    QCOMPARE(form->WTime->text(), QString("00:00"));
    QCOMPARE(form->GameResult(), std::string("0-1"));
    QCOMPARE(form->InfoMemo->toPlainText(), QString("White lost on time"));
    QVERIFY(form->GameMemo->toPlainText().endsWith("0-1"));
    Drag("g1", "f3");
    QCOMPARE(GamePly(), 2);  // the lost game takes no more moves
    form->Timer1Timer();
    QCOMPARE(form->WTime->text(), QString("00:00"));  // and its clocks stand still
    form->Item("New1")->trigger();
    QCOMPARE(form->WTime->text(), QString("05:00"));
    form->Item("N5s1")->trigger();
    form->Timer1Timer();
    QCOMPARE(form->WTime->text(), QString("00:01"));
  }

  // The engine's clock running out during its search ends the search; its move is played and
  // the game is lost on time.
  void engineLosesOnTimeDuringItsSearch() {
    form->Item("N5min1")->trigger();
    QTimer::singleShot(300, form, [this] {
      for (int i = 0; i < 300; ++i) form->Timer1Timer();
    });
    QElapsedTimer clock;
    clock.start();
    Drag("e2", "e4");  // the engine answers within this handler
    QCOMPARE(GamePly(), 2);
    QCOMPARE(form->GameResult(), std::string("1-0"));
    QCOMPARE(form->InfoMemo->toPlainText(), QString("Black lost on time"));
    QVERIFY(clock.elapsed() < 8000);  // the search did not use its whole budget
  }

  // With "Confirm" on, New and Quit ask before an unsaved game is lost and Resign asks always;
  // "no" keeps the game, "yes" goes ahead, and a saved game is given up without a question.
  void confirmationGuardsTheUnsavedGame() {
    QStringList asked;
    bool answer = false;
    form->Confirm = [&](const QString& q) {
      asked << q;
      return answer;
    };
    form->Item("New1")->trigger();
    PlayStopped({"e2e4", "e7e5"});
    form->Item("New1")->trigger();  // the question is off by default
    QCOMPARE(GameLastPly(), 0);
    QVERIFY(asked.isEmpty());
    form->Item("Confirm1")->trigger();
    PlayStopped({"e2e4", "e7e5"});
    const struct {
      const char* item;
      bool answer;
      int lastPly;
      bool open;
    } cases[] = {
        {"New1", false, 2, true},   {"Quit1", false, 2, true}, {"Resign1", false, 2, true},
        {"Resign1", true, 2, true}, {"New1", true, 0, true},
    };
    for (const auto& c : cases) {
      answer = c.answer;
      const int before = asked.size();
      form->Item(c.item)->trigger();
      QCOMPARE(asked.size(), before + 1);
      QCOMPARE(GameLastPly(), c.lastPly);
      QCOMPARE(form->isVisible(), c.open);
    }
    QCOMPARE(asked[0], QString("The game is not saved. Give it up?"));
    QCOMPARE(asked[2], QString("Resign the game?"));
    // A saved game goes without a question; its next move makes it unsaved again.
    PlayStopped({"d2d4"});
    const QString file = QDir::current().filePath("kept.pgn");
    form->PickPgnFile = [file](bool) { return file; };
    form->Item("SavePGN1")->trigger();
    const int before = asked.size();
    answer = false;
    form->Item("Quit1")->trigger();
    QCOMPARE(asked.size(), before);
    QVERIFY(!form->isVisible());
  }

  // The strength is one menu choice, kept in the configuration file only when it is not full
  // strength; a file with it checks its level again.
  void strengthLevelIsChosenAndKept() {
    form->Item("Level1")->trigger();
    QCOMPARE(PlayingElo(), StrengthLevel(1).Elo);
    QVERIFY(form->Item("Level1")->isChecked());
    form->Item("Savecurrent1")->trigger();
    QFile ini("arvendel.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    ini.close();
    QVERIFY(text.contains(QByteArray(" ENGINE_ELO ") + QByteArray::number(StrengthLevel(1).Elo)));
    delete form;
    SetPlayingElo(0);
    form = new TForm1;
    QCOMPARE(PlayingElo(), StrengthLevel(1).Elo);
    QVERIFY(form->Item("Level1")->isChecked());
    form->Item("Fullstrength1")->trigger();
    QCOMPARE(PlayingElo(), 0);
    form->Item("Savecurrent1")->trigger();
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("ENGINE_ELO"));
  }
};

QTEST_MAIN(FeaturesTest)
#include "features_test.moc"
