// GUI tests of the main window as a player uses it: input that arrives while the engine
// searches, stopping the search, and what the window shows of the engine and of the game. The
// mouse events are queued as the window system queues them, so that the engine's search, which
// processes events, receives them in the middle of its work as it does on a real display.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>

#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/core/eval/styles.h"
#include "engine/core/search/search.h"
#include "engine/game/clock.h"
#include "engine/game/fen.h"
#include "engine/game/interpreter.h"
#include "engine/game/record.h"
#include "programs/arvendel/boardgrid.h"
#include "programs/arvendel/bookunit.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/mainform.h"
#include "tests/arvendel/editor_fixture.h"

class PlayTest : public QObject, public TEditorFixture {
  Q_OBJECT

  QPoint Cell(const char* square) const {
    const int file = square[0] - 'a', row = '8' - square[1];
    const bool turned = form->Invert1->isChecked();
    return form->BoardGrid->CellRect(turned ? 7 - file : file, turned ? 7 - row : row).center();
  }
  // A press or a release as the window system delivers it: queued, handled by the event loop.
  void Post(QEvent::Type type, const char* square) {
    const QPoint at = Cell(square);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(
        form->BoardGrid,
        new QMouseEvent(type, QPointF(at), QPointF(form->BoardGrid->mapToGlobal(at)),
                        Qt::LeftButton, held, Qt::NoModifier));
  }
  // A press and a release at once, handled before the call returns.
  void Drag(const char* from, const char* to) {
    QTest::mousePress(form->BoardGrid, Qt::LeftButton, {}, Cell(from));
    QTest::mouseRelease(form->BoardGrid, Qt::LeftButton, {}, Cell(to));
  }
  // Moves in coordinate text ("e2e4"), each dragged.
  void DragMoves(std::initializer_list<const char*> moves) {
    for (const char* m : moves) {
      const std::string text = m;
      Drag(text.substr(0, 2).c_str(), text.substr(2, 2).c_str());
    }
  }
  void QueueClick(const char* square) {
    Post(QEvent::MouseButtonPress, square);
    Post(QEvent::MouseButtonRelease, square);
  }
  void QueueDrag(const char* from, const char* to) {
    Post(QEvent::MouseButtonPress, from);
    Post(QEvent::MouseButtonRelease, to);
  }
  void Paste(const char* fen) {
    QGuiApplication::clipboard()->setText(fen);
    form->Item("PasteFEN1")->trigger();
  }
  std::string Played(int ply) const { return MoveToCoord(Worker.MoveHistory[ply]); }
  // Runs action once inside the engine's next search, from its event processing.
  void DuringTheSearch(std::function<void()> action) {
    auto armed = std::make_shared<bool>(true);
    connect(form->AnMemo, &QPlainTextEdit::textChanged, form, [this, armed, action] {
      if (!*armed || form->AnMemo->toPlainText().isEmpty()) return;
      *armed = false;
      QTimer::singleShot(0, form, action);
    });
  }

 private slots:
  void init() {
    Open();
    SetDefaultResignValues();
  }
  void cleanup() { Close(); }

  // A two-click move that the engine answers with a search: the release of the second click
  // comes while the engine thinks, and the player's next move must still be taken as it is
  // entered, with no square left selected.
  void twoClickMoveAnsweredBySearchLeavesTheNextInput_data() {
    QTest::addColumn<QString>("next");  // how the next move is entered
    QTest::newRow("drag") << "drag";
    QTest::newRow("two clicks") << "clicks";
    QTest::newRow("board turned first") << "turned";
  }
  void twoClickMoveAnsweredBySearchLeavesTheNextInput() {
    QFETCH(QString, next);
    Paste("4k3/8/8/8/8/8/PPPP4/4K3 w - - 0 1");
    form->SendCommand("sd 7");
    bool releasedDuringSearch = false;
    connect(form->BoardGrid, &TBoardGrid::CellReleased, form,
            [&] { releasedDuringSearch |= EngineThinking != 0; });
    QueueClick("a2");
    QueueClick("a3");
    QTRY_COMPARE(Worker.Ply, 2);
    QVERIFY2(releasedDuringSearch, "the search processed no events: the case is not reached");
    QCOMPARE(Played(1), std::string("a2a3"));
    QCOMPARE(form->BoardGrid->MarkedColumn, -1);
    form->SendCommand("stop");
    if (next == "turned") {
      form->Invert1->trigger();
      QCOMPARE(form->BoardGrid->MarkedColumn, -1);  // no stale selection painted
    }
    if (next == "clicks") {
      QueueClick("b2");
      QueueClick("b4");
    } else {
      QueueDrag("b2", "b4");
    }
    QTRY_COMPARE(Worker.Ply, 3);
    QCOMPARE(Played(3), std::string("b2b4"));
    QCOMPARE(form->BoardGrid->MarkedColumn, -1);
  }

  // "Move now", Quit and closing the window end the engine's search where it is: the best
  // move so far is played and the window goes on, or closes. The next search runs to its own
  // limit again.
  void searchEndsAtOnce_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Move now") << "Movenow1";
    QTest::newRow("Quit") << "Quit1";
    QTest::newRow("closing the window") << "close";
  }
  void searchEndsAtOnce() {
    QFETCH(QString, action);
    form->SendCommand("sd 11");
    int depthAtRequest = 0;
    DuringTheSearch([&] {
      depthAtRequest = Worker.IterDepth;
      if (action == "close")
        form->close();
      else
        form->Item(action.toLatin1().constData())->trigger();
    });
    Drag("e2", "e4");
    QVERIFY(depthAtRequest >= 2);
    QCOMPARE(Worker.Ply, 2);  // the engine's best move so far was played
    // The search ended in the iteration it was asked in, far from its limit.
    QVERIFY2(Worker.IterDepth <= depthAtRequest + 1, qPrintable(QString::number(Worker.IterDepth)));
    if (action != "Movenow1") {
      QTRY_VERIFY(!form->isVisible());
      return;
    }
    QVERIFY(form->isVisible());
    QCOMPARE(int(EngineStopped), 0);  // the engine still answers the moves to come
    form->SendCommand("sd 4");
    Drag("d2", "d4");
    QCOMPARE(Worker.Ply, 4);
    QCOMPARE(Worker.IterDepth, 4);
  }

  // Whether the engine answers the moves is shown: Deactivate's item and button stay pressed
  // while it does not, whatever stopped it, until Think. Esc also drops a selected square.
  void engineStateIsShown_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("toolbar button") << "button";
    QTest::newRow("book editor shown and closed") << "editor";
  }
  void engineStateIsShown() {
    QFETCH(QString, how);
    form->SendCommand("sd 2");
    auto pressed = [this] {
      return form->Item("StopButt")->isChecked() && form->Item("Deactivate1")->isChecked();
    };
    QVERIFY(!form->Item("StopButt")->isChecked() && !form->Item("Deactivate1")->isChecked());
    QTest::mouseClick(form->BoardGrid, Qt::LeftButton, {}, Cell("e2"));
    QCOMPARE(form->BoardGrid->MarkedColumn, 4);
    if (how == "Esc") {
      form->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form));
      QTest::keyClick(form, Qt::Key_Escape);
      QCOMPARE(form->BoardGrid->MarkedColumn, -1);
      QTest::mouseClick(form->BoardGrid, Qt::LeftButton, {}, Cell("e4"));
      QCOMPARE(Worker.Ply, 0);  // e4 is a new selection, not the target of e2
    } else if (how == "button") {
      QTest::mouseClick(form->ToolBar1->widgetForAction(form->Item("StopButt")), Qt::LeftButton);
    } else {
      form->BookEditor1->trigger();
      form->BookEditor->close();
    }
    QVERIFY(pressed());
    bool pressedDuringSearch = true;
    DuringTheSearch([&] { pressedDuringSearch = pressed(); });
    form->SendCommand("sd 6");
    form->Item("hink1")->trigger();
    QCOMPARE(Worker.Ply, 1);
    QVERIFY(!pressedDuringSearch);  // the engine answers again from Think on
    QVERIFY(!form->Item("StopButt")->isChecked() && !form->Item("Deactivate1")->isChecked());
  }

  // Hiding the analysis pane leaves the status pane, below the game pane, where refusals and
  // verdicts still show; showing it again puts both back.
  void statusPaneStaysWithTheAnalysisHidden() {
    const QRect full = form->InfoMemo->geometry();
    QTest::mouseClick(form->ToolBar1->widgetForAction(form->Item("AnalyzeButt")), Qt::LeftButton);
    QVERIFY(!form->AnMemo->isVisible());
    QVERIFY(form->InfoMemo->isVisible());
    const QRect status = form->InfoMemo->geometry();
    QVERIFY(form->Client->rect().contains(status));
    QVERIFY(!status.intersects(form->GameMemo->geometry()));
    QVERIFY(!status.intersects(form->BoardGrid->geometry()));
    Paste("8/8/8/8/8/8/8/8 w - - 0 1");
    QVERIFY(form->InfoMemo->toPlainText().contains("king"));
    QTest::mouseClick(form->ToolBar1->widgetForAction(form->Item("AnalyzeButt")), Qt::LeftButton);
    QVERIFY(form->AnMemo->isVisible());
    QCOMPARE(form->InfoMemo->geometry(), full);
  }

  // A new game starts with empty analysis and status panes, also one from a pasted record.
  void newGameEmptiesTheAnalysisAndStatus_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("New") << "New1";
    QTest::newRow("Paste FEN") << "PasteFEN1";
  }
  void newGameEmptiesTheAnalysisAndStatus() {
    QFETCH(QString, how);
    form->SendCommand("sd 3");
    Drag("e2", "e4");
    QCOMPARE(Worker.Ply, 2);
    QTest::mouseClick(form->ToolBar1->widgetForAction(form->Item("BackButt")), Qt::LeftButton);
    QVERIFY(!form->AnMemo->toPlainText().isEmpty());
    QVERIFY(!form->InfoMemo->toPlainText().isEmpty());
    QGuiApplication::clipboard()->setText("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    form->Item(how.toLatin1().constData())->trigger();
    QCOMPARE(form->AnMemo->toPlainText(), QString());
    QCOMPARE(form->InfoMemo->toPlainText(), QString());
  }

  // Walking a finished game to its start and back to its end leaves its four clocks as the
  // game ended them, on the screen and in the counts.
  void walkingAFinishedGameLeavesItsClocks() {
    form->SendCommand("stop");
    const char* moves[][2] = {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}};
    for (auto [from, to] : moves) {
      for (int i = 0; i < 7; ++i) form->Timer1Timer();
      Drag(from, to);
    }
    QCOMPARE(form->GameResult(), std::string("0-1"));
    auto clocks = [this] {
      return QStringList{form->WTime->text(), form->BTime->text(), form->WMoveTime->text(),
                         form->BmoveTime->text()};
    };
    const QStringList shown = clocks();
    const int32_t white = WhiteGameSeconds, black = BlackGameSeconds;
    for (const char* key : {"Undoallmoves1", "Redomove1", "Undomove1", "Redoallmoves1"}) {
      form->Item(key)->trigger();
      for (int i = 0; i < 5; ++i) form->Timer1Timer();
    }
    QCOMPARE(Worker.Ply, 4);
    QCOMPARE(clocks(), shown);
    QCOMPARE(WhiteGameSeconds, white);
    QCOMPARE(BlackGameSeconds, black);
  }

  // A piece taken where it may not go is refused with a word in the status pane, in the
  // language shown; a press on an empty square or the other side's piece says nothing.
  void illegalMoveIsRefusedWithASign_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("status");
    QTest::newRow("pawn three squares") << 1 << "e2"
                                        << "e5"
                                        << "Illegal move";
    QTest::newRow("in Polish") << 0 << "g1"
                               << "g3" << QString::fromUtf8("Ruch niedozwolony");
    QTest::newRow("empty square") << 1 << "e4"
                                  << "e5" << QString();
    QTest::newRow("other side's piece") << 1 << "e7"
                                        << "e5" << QString();
  }
  void illegalMoveIsRefusedWithASign() {
    QFETCH(int, language);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, status);
    form->ApplyTexts(language);
    form->SendCommand("stop");
    Drag(from.toLatin1().constData(), to.toLatin1().constData());
    QCOMPARE(Worker.Ply, 0);
    QCOMPARE(form->InfoMemo->toPlainText(), status);
    Drag("e2", "e4");
    QCOMPARE(Worker.Ply, 1);  // and the game goes on
  }

  // The start position standing on the board for the third time is a draw by repetition: the
  // knights out and back twice, and the verdict comes with the eighth ply, not before.
  void thirdStartPositionIsADrawByRepetition_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("English") << 1 << "Draw\nby repetition";
    QTest::newRow("Polish") << 0 << QString::fromUtf8("Remis\npezez powtórzenie");
  }
  void thirdStartPositionIsADrawByRepetition() {
    QFETCH(int, language);
    QFETCH(QString, verdict);
    form->ApplyTexts(language);
    form->SendCommand("stop");
    const char* moves[][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"},
                              {"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    for (auto [from, to] : moves) {
      QCOMPARE(form->GameResult(), std::string("*"));
      Drag(from, to);
    }
    QCOMPARE(Worker.Ply, 8);
    QCOMPARE(form->InfoMemo->toPlainText(), verdict);
    QCOMPARE(form->GameResult(), std::string("1/2-1/2"));
  }

  // At start-up the Playing style menu ticks the style whose file gives the settings in force
  // (the shipped defaults are Smart's), or none when no file does; a STYLE_NAME line decides
  // by itself.
  void playingStyleInForceIsTickedAtStartUp_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("ticked");
    QTest::newRow("no configuration") << QByteArray() << "Smart1";
    QTest::newRow("objective weights") << QByteArray(
                                              " AGGRESSION 100\r\n CAUTION 100\r\n"
                                              " RESTRAINT 100\r\n")
                                       << "Objective1";
    QTest::newRow("weights of no style") << QByteArray(" AGGRESSION 130\r\n") << "";
    QTest::newRow("named style") << QByteArray(" AGGRESSION 130\r\n STYLE_NAME <smart>\r\n")
                                 << "Smart1";
  }
  void playingStyleInForceIsTickedAtStartUp() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, ticked);
    Close();
    Open({}, [&] {
      QDir().mkdir("style");
      for (const char* name : {"objective.ini", "pessimist.ini", "smart.ini"})
        QFile::copy(QString(ARVENDEL_SOURCE_DATA "/style/") + name, QString("style/") + name);
      if (!ini.isEmpty()) {
        QFile f("arvendel.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
      }
    });
    QStringList checked;
    for (QAction* a : form->PlayingStyleGroup->actions())
      if (a->isChecked()) checked << a->objectName();
    QCOMPARE(checked.join(' '), ticked);
    QCOMPARE(AGGRESSION, ini.contains("130") ? 130 : ini.isEmpty() ? 200 : 100);
  }

  // Think inside a walked game asks before it replaces the moves after the position shown: no
  // keeps the game as it was, yes lets the engine play there. At the record's end it asks
  // nothing.
  void thinkInsideTheRecordAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
  }
  void thinkInsideTheRecordAsksFirst() {
    QFETCH(bool, yes);
    form->ApplyTexts(1);
    form->SendCommand("sd 2");
    form->SendCommand("stop");
    DragMoves({"e2e4", "e7e5", "g1f3", "b8c6", "d2d4"});
    QStringList asked;
    form->Confirm = [&](const QString& question) {
      asked << question;
      return yes;
    };
    form->Item("Undoallmoves1")->trigger();
    form->Item("Redomove1")->trigger();
    form->Item("Redomove1")->trigger();
    form->Item("hink1")->trigger();
    QCOMPARE(asked, QStringList{"The engine plays from this position, and the moves after it "
                                "are discarded. Go on?"});
    QCOMPARE(Worker.Ply, yes ? 3 : 2);
    QCOMPARE(LastPly, yes ? 3 : 5);
    if (!yes) {
      form->Item("Redoallmoves1")->trigger();
      QCOMPARE(Played(5), std::string("d2d4"));
    }
    form->Item("hink1")->trigger();
    QCOMPARE(asked.size(), 1);  // at the end of the record
    QCOMPARE(LastPly, yes ? 4 : 6);
  }
};

QTEST_MAIN(PlayTest)
#include "play_test.moc"
