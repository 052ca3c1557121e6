// GUI tests of the evaluation editor, the search editor, the tree dump and the debug window:
// the controls are changed as a user changes them and the checks read the live engine objects.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <climits>
#include <cstring>
#include <set>

#include "engine/core/eval/evalparams.h"
#include "engine/core/eval/styles.h"
#include "engine/core/eval/teval.h"
#include "engine/core/output.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/game/interpreter.h"
#include "programs/arvendel/analysistext.h"
#include "programs/arvendel/bookunit.h"
#include "programs/arvendel/debugwindow.h"
#include "programs/arvendel/dumpunit.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/evaleditor.h"
#include "programs/arvendel/searched.h"
#include "tests/arvendel/editor_fixture.h"

namespace {

// Counts the root's progress texts: one per root move searched, so a depth whose first move
// appears twice was searched twice.
class TProgressRecorder : public EngineOutput {
 public:
  // Kept in order of arrival. The texts are the ones the progress pane would show, so a count
  // taken from them depends on the wording that ProgressPaneText gives.
  std::vector<std::string> Texts;
  // Reports of any other kind are dropped here, so the count sees root moves alone.
  void SearchReport(const TSearchReport& report) override {
    if (report.Kind == SearchEvent::RootMove) Texts.push_back(ProgressPaneText(report));
  }
  // The comma after the depth and the slash after the move number keep the prefix exact: for depth
  // 1 it is "Depth 1, move 1/", which matches neither "Depth 10, move 1/" nor "Depth 1, move 12/".
  // If the wording of the pane changes, the count drops to 0.
  int FirstMoves(int depth) const {
    const std::string mark = "Depth " + std::to_string(depth) + ", move 1/";
    int n = 0;
    for (const std::string& t : Texts)
      if (t.rfind(mark, 0) == 0) ++n;
    return n;
  }
};

}  // namespace

class EditorsTest : public QObject, public TEditorFixture {
  Q_OBJECT

  TEvalForm* eval() const { return form->EvalForm; }
  // Read through form at each call and not kept, because a test may close and reopen the form
  // halfway.
  TSearchEditor* search() const { return form->SearchEditor; }

 private slots:
  // Qt Test calls init() and cleanup() round each test function, and round each row of a test with
  // a _data function, so no row works on the windows left by the one before.
  void init() { Open(); }
  void cleanup() { Close(); }

  // ---- Where the editors open ----

  // The book and search editors open with their whole frame on the screen, the frame just
  // right of the main window's; beside a maximised main window they stay on the screen.
  void editorsOpenWithTheirFramesOnTheScreen() {
    // Both rectangles are copies taken before an editor opens. The screen's is used again below
    // after form has been closed and reopened.
    const QRect screen = form->screen()->availableGeometry();
    const QRect main = form->frameGeometry();
    form->BookEditor1->trigger();
    form->Item("SearchEditor1")->trigger();
    for (QWidget* w : {static_cast<QWidget*>(form->BookEditor), static_cast<QWidget*>(search())}) {
      QVERIFY(QTest::qWaitForWindowExposed(w));
      // Under a window manager the frame is known once it has been put round the window.
      QTRY_VERIFY(w->frameGeometry().top() < w->geometry().top());
      // One free pixel is left above the frame and one beside it. QRect::right() is left + width -
      // 1, so a main window at 0 with a width of 800 has right() = 799, and the editor's frame
      // starts at 801 with column 800 free.
      QCOMPARE(w->frameGeometry().top(), screen.top() + 1);
      QCOMPARE(w->frameGeometry().left(), main.right() + 2);
    }
    // The second half starts from a newly opened form, so the search editor is placed afresh
    // beside the maximised window.
    Close();
    Open();
    form->showMaximized();
    QTRY_VERIFY(form->isMaximized());
    form->Item("SearchEditor1")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(search()));
    QTRY_VERIFY(search()->frameGeometry().top() < search()->geometry().top());
    // Only containment is required here, since a maximised window leaves no room to its right for
    // the exact place checked above.
    QVERIFY(screen.contains(search()->frameGeometry()));
  }

  // ---- Evaluation editor ----

  void styleBarWritesItsSettingAndBox() {
    form->EvalEditor1Click();
    QSlider* bar = eval()->Bar("ProgAttBar");
    QVERIFY(bar);
    QCOMPARE(bar->minimum(), 50);
    QCOMPARE(bar->maximum(), 250);
    QCOMPARE(bar->tickInterval(), 25);
    // setValue() emits the same valueChanged signal as a drag of the slider, so the editor's own
    // handler does the writing.
    bar->setValue(175);
    QCOMPARE(AGGRESSION, 175);
    QCOMPARE(eval()->Box("ProgAttEdit")->text(), QString("175"));
    eval()->Bar("OppoMobBar")->setValue(60);
    QCOMPARE(RESTRAINT, 60);
    // No bar of this setting was moved: the value shows that the bar for RESTRAINT does not write
    // its neighbour as well.
    QCOMPARE(CAUTION, 200);
  }

  // A number typed into the box beside a bar moves the bar and writes the setting, held to the
  // bar's range; text that is no number leaves both and shows the bar's value again.
  void typedBoxValueMovesItsBar_data() {
    // Qt Test runs the _data function first and then the test once for each row. QFETCH finds a
    // column by its name and type, so both must agree with the declarations here.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kept");
    QTest::newRow("king pressure") << "ProgAttEdit"
                                   << "ProgAttBar"
                                   << "175" << 175;
    QTest::newRow("above the range") << "OppoShieldEdit"
                                     << "OppoShieldBar"
                                     << "999" << 250;
    QTest::newRow("queen attacks") << "Qatt"
                                   << "QueenAttBar"
                                   << "7" << 7;
    // The value kept is the 100 that the bar already has when the editor opens.
    QTest::newRow("no number") << "ProgMobEdit"
                               << "ProgMobBar"
                               << "abc" << 100;
  }
  void typedBoxValueMovesItsBar() {
    QFETCH(QString, box);
    QFETCH(QString, bar);
    QFETCH(QString, typed);
    QFETCH(int, kept);
    form->EvalEditor1Click();
    QLineEdit* edit = eval()->Box(box.toLatin1().constData());
    QVERIFY(edit && !edit->isReadOnly());
    // With the old text selected, the typed keys replace it. Without this "7" would be added to
    // the number already there.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(eval()->Bar(bar.toLatin1().constData())->value(), kept);
    QCOMPARE(edit->text(), QString::number(kept));
    // The setting is read through the parameter row bound to the bar, so the check reaches the
    // engine's value and not just the two widgets. An unknown bar name leaves row null and stops
    // at the QVERIFY before the row is used.
    const Param* row = nullptr;
    for (const auto& c : eval()->Controls())
      if (c.Name == bar) row = c.Row;
    QVERIFY(row);
    QCOMPARE(*row->Field(), kept);
  }

  void spinEditsKeepTheirRanges_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("kept");
    // The two rows for this box show both ends of its range, -50 to -1: 5 is held to -1 and -80 to
    // -50.
    QTest::newRow("Doubled above") << "DoubledEdit" << 5 << -1;
    QTest::newRow("Doubled below") << "DoubledEdit" << -80 << -50;
    QTest::newRow("Grain below") << "GrainEdit" << 0 << 1;
    QTest::newRow("Grain above") << "GrainEdit" << 99 << 50;
    // Rows without an editor range stop where the configuration reader stops too.
    QTest::newRow("no limit, large") << "PawnValEdit" << 1000000 << ParamValueLimit;
    QTest::newRow("no limit, negative") << "WoodEdit" << -123456 << -ParamValueLimit;
    // A value inside the limit must come through unchanged, which shows that the two rows above
    // are stopped by the limit and not by a narrower range.
    QTest::newRow("no limit, inside") << "WoodEdit" << -9999 << -9999;
  }
  void spinEditsKeepTheirRanges() {
    QFETCH(QString, name);
    QFETCH(int, typed);
    QFETCH(int, kept);
    form->EvalEditor1Click();
    QSpinBox* edit = eval()->SpinEdit(name.toLatin1().constData());
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(typed));
    // QSpinBox refuses a key that would take the number past its range: of "-80" in a box of -50
    // to -1 only "-8" gets in. The setValue() that follows passes the whole number and is clamped
    // to -50.
    edit->interpretText();
    edit->setValue(typed);  // what the arrows and typing can reach at most
    QCOMPARE(edit->value(), kept);
    const char* key = nullptr;
    for (const auto& c : eval()->Controls())
      if (c.Name == name) key = c.Row->Key;
    QVERIFY(key);
    // The control gives only the key. The value is then looked up in the engine's own table.
    QCOMPARE(*FindParam(EvalParams(), key)->Field(), kept);
  }

  void attackBarAndCheckBoxWriteTheirParameters() {
    form->EvalEditor1Click();
    eval()->Bar("QueenAttBar")->setValue(9);
    QCOMPARE(Eval->Q_ATTACKS_K, 9);
    QCOMPARE(eval()->Box("Qatt")->text(), QString("9"));
    QCOMPARE(eval()->Bar("KnightAttBar")->maximum(), 10);
    QCheckBox* outposts = eval()->CheckBox("OutpostCheckBox");
    QVERIFY(!outposts->isChecked());
    QTest::mouseClick(outposts, Qt::LeftButton);
    QCOMPARE(Eval->OUTPOSTS, 1);
    // This box starts checked, so one click switches the term off, while the click on the outposts
    // box switches its term on. Together they cover both directions.
    QTest::mouseClick(eval()->CheckBox("CombinationCheckBox"), Qt::LeftButton);
    QCOMPARE(Eval->COMBINATIONS, 0);
  }

  void everyParameterHasAControlExceptTheListedOnes() {
    // A parameter added to the engine needs either a control in the editor or an entry here, or
    // this test fails with its key as the message.
    const std::set<std::string> withoutControl = {
        "TEMPO",     "P_PROTECTS_K", "P_DESERTED_K", "P_RUNNING",           "KNIGHT_TRAPPED",
        "B_TRAP_A7", "B_TRAP_A6",    "K_UNCASTLED",  "ADVANCED PAWN STRUCT"};
    // Rows are compared by address, so the controls must point into the very tables that
    // EvalParams() and StyleParams() return, not at copies.
    std::set<const Param*> edited;
    for (const auto& c : eval()->Controls()) edited.insert(c.Row);
    for (const Param& p : EvalParams()) {
      if (!InCurrentVariant(p)) continue;
      // Fails both ways: for a parameter that has no control and is not listed, and for a listed
      // one that has been given a control.
      QVERIFY2(edited.count(&p) == !withoutControl.count(p.Key), p.Key);
    }
    for (const Param& p : StyleParams()) QVERIFY2(edited.count(&p), p.Key);
  }

  void changesReachTheObjectThatRestoreOriginalCreated() {
    form->EvalEditor1Click();
    // Moves the weight off its original 925 first, so that the restore has something to undo.
    eval()->SpinEdit("QueenValEdit")->setValue(1000);
    QCOMPARE(Eval->Q_VALUE, 1000);
    form->Item("Restoreoriginal1")->trigger();
    QCOMPARE(Eval->Q_VALUE, 925);
    eval()->hide();
    form->EvalEditor1Click();  // showing loads the new object's values
    QCOMPARE(eval()->SpinEdit("QueenValEdit")->value(), 925);
    // The write must land in the object that Eval points to now. An editor that kept the address
    // from its first opening would change the replaced object, and Eval would stay at 925.
    eval()->SpinEdit("QueenValEdit")->setValue(990);
    QCOMPARE(Eval->Q_VALUE, 990);
    form->EvalButtClick();  // the next evaluation reads the new weight
    QVERIFY2(form->DebugForm->WhiteMemo->toPlainText().contains("(m 990 "),
             qPrintable(form->DebugForm->WhiteMemo->toPlainText()));
  }

  void groupsAreHeadedByPieceGlyphs() {
    QStringList glyphs;
    for (QLabel* l : eval()->findChildren<QLabel*>())
      if (l->property("glyph").isValid()) glyphs << l->property("glyph").toString();
    // Sorting leaves the order of the groups free, but each letter must still appear exactly once:
    // a missing or doubled glyph changes the joined string.
    glyphs.sort();
    QCOMPARE(glyphs.join(""), QString("bkmnpqrtvw"));
  }

  void evalEditorTextsInBothLanguages() {
    form->ApplyTexts(1);
    QCOMPARE(eval()->Caption("ScaleMatCheckBox"), QString("Scale material"));
    QCOMPARE(eval()->Caption("WoodEdit"), QString("Imbalance"));
    QCOMPARE(eval()->Caption("RookKingEdit"), QString("Oppo's king file"));
    QVERIFY(eval()->windowTitle().endsWith("leads to a silly game"));
    QCOMPARE(eval()->findChild<QLabel*>("OpponentLabel")->text(), QString("Opponent"));
    QCOMPARE(eval()->findChild<QLabel*>("AttacksLabel")->text(), QString("attacks"));
    // The same window is switched back, so each text has to be set again on a change of language
    // and not just when the window is built.
    form->ApplyTexts(0);
    QCOMPARE(eval()->Caption("ScaleMatCheckBox"), QString::fromUtf8("Skaluj materiał"));
    QCOMPARE(eval()->Caption("WoodEdit"), QString::fromUtf8("Modyfikator\nwartości\nfigur"));
    QCOMPARE(eval()->Caption("BUnstableEd"), QString("Niestabliny"));
    QCOMPARE(eval()->Caption("PawnValEdit"), QString::fromUtf8("Zwykły pion"));
    QCOMPARE(eval()->findChild<QLabel*>("ProgramLabel")->text(), QString("Program"));
    QCOMPARE(eval()->findChild<QLabel*>("AttacksLabel")->text(), QString("atakowany przez"));
  }

  // ---- Search editor ----

  void searchEditorShowsAndWritesTheLiveSearch() {
    // Set behind the editor's back before it opens, so the 640 in the box can only come from
    // reading the live search on showing.
    Search.Razor = 640;
    form->SearchEditor1Click();
    QCOMPARE(search()->RazorEdit->value(), 640);
    QVERIFY(search()->Fut1Box->isChecked());
    QVERIFY(!search()->StaticBox->isChecked());
    QTest::mouseClick(search()->Fut1Box, Qt::LeftButton);
    // The switch and the margin are separate fields. Switching off leaves the 200 in place, ready
    // for when the box is checked again.
    QCOMPARE(Search.Fut1On, 0);
    QCOMPARE(Search.Fut1, 200);  // the margin stays
    QTest::mouseClick(search()->StaticBox, Qt::LeftButton);
    QCOMPARE(Search.StaticPruning, 1);
    QTest::mouseClick(search()->HashPVBox, Qt::LeftButton);
    QCOMPARE(Search.HashInPv, 0);
    search()->Fut2Edit->setValue(-70);
    QCOMPARE(Search.Fut2, -70);
    QCOMPARE(search()->AspEdit->minimum(), -ParamValueLimit);
    QCOMPARE(search()->AspEdit->maximum(), ParamValueLimit);
  }

  void futilityBoxesSwitchThePruningOff() {
    form->SearchEditor1Click();
    // Futility 2 and razoring go off first, so that the cutoffs counted below can be put down to
    // Futility 1.
    QTest::mouseClick(search()->Fut2Box, Qt::LeftButton);
    QTest::mouseClick(search()->RazorBox, Qt::LeftButton);
    form->SendCommand("stop");
    // The knight goes f3, e5, g4 and is taken there by the bishop; the pawn on e2 keeps the queen
    // from taking back. White is to move, a knight down.
    for (const char* m : {"g1f3", "d7d5", "f3e5", "f7f6", "e5g4", "c8g4"}) form->SendCommand(m);
    RunCommand("sd 7");
    ThinkToDepth(7);
    // Without this check a count of 0 in the second search would prove nothing, as the position
    // might give no cutoffs in any case.
    QVERIFY(Worker.Stat.FutilityCutoffs > 0);  // Futility 1 alone prunes here
    QTest::mouseClick(search()->Fut1Box, Qt::LeftButton);
    QCOMPARE(Search.Fut1On, 0);
    ThinkToDepth(7);
    // The count must start anew with each search to be 0 here. QCOMPARE wants the same type on
    // both sides, hence the int64_t.
    QCOMPARE(Worker.Stat.FutilityCutoffs, int64_t(0));
  }

  void aspirationWindowZeroResearchesEveryLaterIteration() {
    form->SearchEditor1Click();
    search()->AspEdit->setValue(0);
    QCOMPARE(Search.AspirationWindow, 0);
    TProgressRecorder recorder;
    EngineOutput* old = &Output();
    SetOutput(&recorder);
    RunCommand("sd 4");
    ThinkToDepth(4);
    // The recorder is a local object, so the old output goes back before the checks: a failing
    // QCOMPARE returns from the function at once and would leave the engine with a pointer to a
    // dead object.
    SetOutput(old);
    QCOMPARE(recorder.FirstMoves(1), 1);
    // Depth 1 has no earlier score to set a window round and is searched once. From depth 2 on, a
    // window of no width fails, and the repeated search reports move 1 a second time.
    for (int d = 2; d <= 4; ++d) QCOMPARE(recorder.FirstMoves(d), 2);
  }

  void searchEditorTextsInBothLanguages() {
    // Polish is what the editor has before any call of ApplyTexts here, and the texts are there
    // without the window being opened.
    QCOMPARE(search()->AspLabel->text(), QString::fromUtf8("Okno oczekiwań"));
    QCOMPARE(search()->StaticBox->text(), QString("Przycinanie statyczne"));
    QCOMPARE(search()->HashPVBox->text(), QString("Odcięcia z TT w PV"));
    QCOMPARE(search()->Fut1Box->text(), QString("Futility 1"));
    form->ApplyTexts(1);
    QCOMPARE(search()->AspLabel->text(), QString("Aspiration window"));
    QCOMPARE(search()->StaticBox->text(), QString("Static pruning"));
    QCOMPARE(search()->HashPVBox->text(), QString("Hash in PV"));
    QCOMPARE(search()->windowTitle(), QString("Search Editor"));
  }

  // ---- Tree dump ----

  void treeDumpWritesIterationSevenLinesNewestFirst() {
    form->SendCommand("stop");
    form->SendCommand("e2e4");
    form->SendCommand("e7e5");
    form->Dumptree1Click();
    QVERIFY(form->TreeDump);
    // One ply short of the iteration that is dumped: the memo must stay empty although the dump is
    // on.
    form->SendCommand("sd 6");
    form->Think1Click();
    QCOMPARE(form->DumpForm->TreeMemo->toPlainText(), QString());  // no iteration 7
    // The dump is not switched on again after the new game, so the setting has to survive it.
    form->New1Click();
    form->SendCommand("stop");
    form->SendCommand("e2e4");
    form->SendCommand("e7e5");
    form->SendCommand("sd 7");
    form->Think1Click();
    const QStringList lines =
        form->DumpForm->TreeMemo->toPlainText().split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    // The last move played, at least one further move in coordinates with an optional promotion
    // letter, then a whole score. "1 e7e5 g1f3 b8c6 25" fits; "1 e7e5 25" does not.
    const QRegularExpression shape("^1 e7e5( [a-h][1-8][a-h][1-8][qrbn]?)+ -?\\d+$");
    for (const QString& line : lines) QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
  }

  void hidingTheDumpClearsItAndSwitchesItOff() {
    form->Dumptree1Click();
    form->DumpForm->AddLine("1 e2e4 e7e5 20\r\n");
    form->DumpForm->AddLine("1 e2e4 d7d5 30\r\n");
    // The line added last stands first, and the "\r\n" of the added text reads back as a plain
    // "\n".
    QCOMPARE(form->DumpForm->TreeMemo->toPlainText(), QString("1 e2e4 d7d5 30\n1 e2e4 e7e5 20\n"));
    form->DumpForm->hide();
    QVERIFY(!form->TreeDump);
    QCOMPARE(form->DumpForm->TreeMemo->toPlainText(), QString());
    form->Dumptree1Click();
    QVERIFY(form->TreeDump);
    QCOMPARE(form->DumpForm->TreeMemo->toPlainText(), QString());
    // Closing by the window's own button is a second way out and must switch the dump off just as
    // hide() does.
    form->DumpForm->close();
    QVERIFY(!form->TreeDump);
  }

  // ---- Debug window ----

  void evaluationDetailsFillTheThreePanesAndToggle() {
    TDebugForm* d = form->DebugForm;
    form->EvalButtClick();
    QVERIFY(d->isVisible());
    QVERIFY(d->GeneralMemo->toPlainText().startsWith("Program plays White; result = "));
    QVERIFY(d->GeneralMemo->toPlainText().contains("\n Game phase : middle game \n"));
    QVERIFY(d->WhiteMemo->toPlainText().startsWith("WHITE:\n\nKe1 0\n"));
    QVERIFY(d->BlackMemo->toPlainText().startsWith("BLACK:\n\n"));
    QVERIFY(d->BlackMemo->toPlainText().contains("Ke8 0"));
    QCOMPARE(d->GeneralMemo->font().pixelSize(), 12);
    // QFontInfo tells about the font really found on the system, where QFont would only repeat
    // what was asked for.
    QVERIFY(QFontInfo(d->WhiteMemo->font()).fixedPitch());
    form->EvalButtClick();
    QVERIFY(!d->isVisible());
  }

  void evaluationDetailsDuringASearchDoNothing() {
    SetEngineThinking(true);
    form->EvalButtClick();
    // No search runs here, only the flag is set. It is cleared before the checks, because a
    // failing check returns at once and would leave it set.
    SetEngineThinking(false);
    QVERIFY(!form->DebugForm->isVisible());
    QCOMPARE(form->DebugForm->GeneralMemo->toPlainText(), QString());
  }
};

// Supplies main() with the application object and runs the slots. The moc output is included after
// it because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(EditorsTest)
#include "editors_test.moc"
