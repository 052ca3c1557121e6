// The main window's helpers for the player: legal targets, the hint, the analysis mode, the
// scoring of a game with its evaluation graph, the navigation in the game pane and the playing
// strength.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <cstdio>
#include <vector>

#include "engine/game/analysis.h"
#include "engine/game/clock.h"
#include "engine/game/frontend.h"
#include "engine/game/record.h"
#include "engine/game/strength.h"
#include "programs/arvendel/boardgrid.h"
#include "programs/arvendel/evalgraph.h"
#include "programs/arvendel/featuretexts.h"
#include "programs/arvendel/mainform.h"
#include "programs/arvendel/windowoutput.h"

// Holds back the player's presses and keys while a search runs inside a handler: the first
// one asks the search to stop; all are delivered, in their order, once it has returned.
class TInputHold : public QObject {
 public:
  using QObject::QObject;
  bool Held() const { return !held_.empty(); }

  void Start() {
    held_.clear();
    qApp->installEventFilter(this);
  }
  // Ends the hold and delivers what it kept.
  void Release() {
    qApp->removeEventFilter(this);
    std::vector<std::pair<QPointer<QObject>, QEvent*>> held;
    held.swap(held_);
    for (auto& [receiver, event] : held) {
      if (receiver) QCoreApplication::sendEvent(receiver, event);
      delete event;
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
        held_.emplace_back(watched, event->clone());
        RequestSearchStop();
        return true;
      default:
        return false;
    }
  }

 private:
  std::vector<std::pair<QPointer<QObject>, QEvent*>> held_;
};

namespace {

struct TGameItem {
  const char* Name;
  const char* Caption;
  int64_t Ms;
};
const TGameItem AnalyseGameItems[] = {
    {"Analysegame1s1", "1 s a move", 1000},
    {"Analysegame3s1", "3 s a move", 3000},
    {"Analysegame10s1", "10 s a move", 10000},
};

// The moves of a game pane's text: each a run of characters with its ply, in order. Move
// numbers ("12." or "12...") are not part of a move; results and lone numbers are no moves.
struct TPaneMove {
  int Start, End, Ply;
};
std::vector<TPaneMove> PaneMoves(const QString& text) {
  std::vector<TPaneMove> moves;
  int ply = 0;
  for (int i = 0; i < text.size();) {
    while (i < text.size() && text[i].isSpace()) ++i;
    int start = i;
    while (i < text.size() && !text[i].isSpace()) ++i;
    const QString word = text.mid(start, i - start);
    if (word.isEmpty() || word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*")
      continue;
    int skip = 0;
    while (skip < word.size() && word[skip].isDigit()) ++skip;
    if (skip > 0 && skip < word.size() && word[skip] == '.') {
      while (skip < word.size() && word[skip] == '.') ++skip;
    } else {
      skip = 0;
    }
    if (skip == word.size()) continue;
    moves.push_back({start + skip, i, ++ply});
  }
  return moves;
}

}  // namespace

void TForm1::BuildFeatureMenus(QMenu* view, QMenu* settings) {
  auto item = [this](QMenu* m, const char* name, const char* caption, auto handler) {
    return AddItem(m, name, caption, handler);
  };
  // The analysis menu comes after the game menu.
  QMenu* analysis = AddMenu(menuBar(), "Analysis1", "Analysis", Submenu("iming1")->menuAction());
  item(analysis, "Hint1", "Hint", [this] { Hint1Click(); });
  QAction* analyse = item(analysis, "Analyse1", "Analyse", [this] { Analyse1Click(); });
  analyse->setCheckable(true);
  QMenu* game = AddMenu(analysis, "Analysegame1", "Analyse game");
  for (const TGameItem& g : AnalyseGameItems) {
    const int64_t ms = g.Ms;
    item(game, g.Name, g.Caption, [this, ms] { AnalyseGameClick(ms); });
  }
  item(analysis, "Evaluationgraph1", "Evaluation graph", [this] { Evaluationgraph1Click(); });

  QAction* confirm = new QAction("Confirm before a game is given up", this);
  confirm->setObjectName("Confirm1");
  confirm->setCheckable(true);
  settings->insertAction(Item("Savecurrent1"), confirm);

  QAction* whole =
      item(view, "Wholegame1", "Whole game in the game pane", [this] { Wholegame1Click(); });
  whole->setCheckable(true);

  QMenu* strength = AddMenu(settings, "Strength1", "Playing strength", Item("Playingstyle1Action"));
  QActionGroup* levels = new QActionGroup(this);
  levels->setObjectName("StrengthGroup");
  for (int level = 0; level <= StrengthLevelCount; ++level) {
    // Full strength first, then the levels from the strongest down.
    const int shown = level == 0 ? 0 : StrengthLevelCount + 1 - level;
    const QString name = shown == 0 ? QString("Fullstrength1") : QString("Level%1").arg(shown);
    QAction* a = new QAction(name, this);
    a->setObjectName(name);
    a->setCheckable(true);
    a->setProperty("level", shown);
    levels->addAction(a);
    strength->addAction(a);
    connect(a, &QAction::triggered, this, [this, shown] { StrengthClick(shown); });
  }
  GraphForm = new TGraphForm(this);
  connect(GraphForm, &TGraphForm::PlyClicked, this, [this](int ply) { JumpToPly(ply); });
  inputHold_ = new TInputHold(this);
  GameMemo->viewport()->installEventFilter(this);
}

void TForm1::ApplyFeatureTexts() {
  const TFeatureTexts& t = FeatureTextsOf(shownLanguage_);
  ApplyCaptions(t.Captions);
  for (int level = 1; level <= StrengthLevelCount; ++level)
    if (QAction* a = Item(QString("Level%1").arg(level).toLatin1().constData()))
      a->setText(QString::fromUtf8(t.Level) + QString::number(level) +
                 (level == 1 ? QString::fromUtf8(t.Beginner) : QString()));
  if (GraphForm) GraphForm->setWindowTitle(QString::fromUtf8(t.GraphTitle));
}

// ---- Legal targets and hint ----

void TForm1::MarkTargets() {
  // Computed on the game position only: during a search the board holds the search's nodes.
  if (!SearchInProgress())
    targetSquares_ = AwaitSecondClick && FromFile >= 0 ? LegalTargets(FromFile, 7 - FromRow) : 0;
  // The hint holds for the position it was given in.
  if (hintSquares_ && !SearchInProgress() && GameKey() != hintKey_) hintSquares_ = 0;
  const bool turned = Invert1->isChecked();
  auto cells = [turned](uint64_t squares) {
    uint64_t cells = 0;
    for (int i = 0; i < 64; ++i) {
      if (!(squares >> i & 1)) continue;
      const int file = i % 8, row = 7 - i / 8;
      cells |= TBoardGrid::CellBit(turned ? 7 - file : file, turned ? 7 - row : row);
    }
    return cells;
  };
  BoardGrid->TargetCells = cells(targetSquares_);
  BoardGrid->HintCells = cells(hintSquares_);
}

void TForm1::Hint1Click() {
  if (GameBusy() || scoringGame_) return;
  const TFeatureTexts& t = FeatureTextsOf(shownLanguage_);
  SetStatusFontSize(8);
  SetEngineThinking(true);  // the game's handlers wait, as for an engine move
  const THint hint = FindHint();
  SetEngineThinking(false);
  hintSquares_ = 0;
  if (hint.Found) {
    hintSquares_ = uint64_t(1) << (hint.FromRank * 8 + hint.FromFile) |
                   uint64_t(1) << (hint.ToRank * 8 + hint.ToFile);
    hintKey_ = GameKey();
  }
  SetInfoText(hint.Found ? QString::fromUtf8(t.Hint) + QString::fromStdString(hint.San)
                         : QString::fromUtf8(t.NoHint));
  MarkTargets();
  BoardGrid->update();
  AfterEngineWork();
}

// ---- Analysis ----

bool TForm1::HoldInputWhile(const std::function<void()>& search) {
  inputHold_->Start();
  search();
  const bool held = inputHold_->Held();
  inputHold_->Release();
  return held;
}

void TForm1::Analyse1Click() {
  QAction* item = Item("Analyse1");
  if (analysing_) {
    analysing_ = false;
    item->setChecked(false);
    RequestSearchStop();
    return;
  }
  if (GameBusy() || scoringGame_) {
    item->setChecked(false);
    return;
  }
  analysing_ = true;
  item->setChecked(true);
  SetStatusFontSize(8);
  SetInfoText(QString::fromUtf8(FeatureTextsOf(shownLanguage_).Analysing));
  auto shown = [] { return std::tuple(GameKey(), GamePly(), GameLastPly()); };
  while (analysing_ && !closing_ && !quitPending_) {
    const auto position = shown();
    bool interrupted = false;
    if (GameLegalMoveCount() > 0) interrupted = HoldInputWhile([] { AnalyseShownPosition(); });
    // A search that ended by itself (its deepest iteration, a single move) waits for the next
    // position; one that the player stopped starts again on what the act left.
    while (!interrupted && analysing_ && !closing_ && !quitPending_ && shown() == position)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  }
  analysing_ = false;
  item->setChecked(false);
  AfterEngineWork();
}

void TForm1::AnalyseGameClick(int64_t ms) {
  if (GameBusy() || scoringGame_ || analysing_ || GameLastPly() == 0) return;
  const TFeatureTexts& t = FeatureTextsOf(shownLanguage_);
  scoringGame_ = true;
  SetStatusFontSize(8);
  const int back = GamePly(), last = GameLastPly();
  GraphForm->Points.assign(size_t(last) + 1, {});
  GraphForm->ShownPly = back;
  GraphForm->show();
  GraphForm->raise();
  // The player's first act ends the scoring; the act is carried out on the game as it was.
  inputHold_->Start();
  for (int ply = 0; ply <= last && !inputHold_->Held() && !closing_ && !quitPending_; ++ply) {
    SetInfoText(QString::fromUtf8(t.ScoringGame) + QString(" %1/%2").arg(ply).arg(last));
    GoToPly(ply);
    const TPositionScore score = ScoreShownPosition(ms);
    if (inputHold_->Held()) break;
    GraphForm->Points[size_t(ply)] = {true, score};
    GraphForm->update();
    QApplication::processEvents();
  }
  GoToPly(back);
  scoringGame_ = false;
  SetInfoText(QString());
  RefreshView();
  inputHold_->Release();
  AfterEngineWork();
}

void TForm1::Evaluationgraph1Click() {
  GraphForm->ShownPly = GamePly();
  GraphForm->show();
  GraphForm->raise();
}

// ---- The game pane ----

std::string TForm1::ShownGameText() const {
  if (!Item("Wholegame1")->isChecked() || GamePly() == GameLastPly() || SearchInProgress())
    return GamePaneText();
  const int ply = GamePly();
  GoToPly(GameLastPly());
  const std::string text = GamePaneText();
  GoToPly(ply);
  return text;
}

void TForm1::Wholegame1Click() {
  if (SearchInProgress()) return;
  RebuildGamePane();
}

int TForm1::PanePlyAt(int position) const {
  // A click on a move's right half puts the cursor after its last character.
  for (const TPaneMove& m : PaneMoves(GameMemo->toPlainText()))
    if (position >= m.Start && position <= m.End) return m.Ply;
  return -1;
}

void TForm1::MarkCurrentMove() {
  MarkTargets();
  QList<QTextEdit::ExtraSelection> marks;
  const int ply = GamePly();
  for (const TPaneMove& m : PaneMoves(GameMemo->toPlainText())) {
    if (m.Ply < ply) continue;
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(GameMemo->document());
    mark.cursor.setPosition(m.Start);
    mark.cursor.setPosition(m.End, QTextCursor::KeepAnchor);
    if (m.Ply == ply)
      mark.format.setBackground(QColor(40, 120, 230, 70));
    else
      mark.format.setForeground(QColor(140, 140, 140));
    marks << mark;
  }
  GameMemo->setExtraSelections(marks);
  if (GraphForm && GraphForm->ShownPly != ply) {
    GraphForm->ShownPly = ply;
    GraphForm->update();
  }
}

void TForm1::JumpToPly(int ply) {
  if (GameBusy() || scoringGame_) return;
  if (ply < 0 || ply > GameLastPly() || ply == GamePly()) return;
  SetStatusFontSize(8);
  GoToPly(ply);
  RebuildGamePane();
  RefreshView();
  RunClockOfSideToMove();
}

// ---- Playing strength ----

void TForm1::StrengthClick(int level) {
  SetPlayingElo(level == 0 ? 0 : StrengthLevel(level).Elo);
  MarkStrength();
}

void TForm1::MarkStrength() {
  // The level at or just below the rating in force is checked.
  int level = 0;
  if (PlayingElo() > 0) {
    level = 1;
    for (int l = 1; l <= StrengthLevelCount; ++l)
      if (StrengthLevel(l).Elo <= PlayingElo()) level = l;
  }
  for (QAction* a : findChild<QActionGroup*>("StrengthGroup")->actions())
    a->setChecked(a->property("level").toInt() == level);
}

// ---- Countdown clocks ----

void TForm1::StartCountdown(const std::string& line) {
  // "level 0 M I": M minutes for the whole game.
  int minutes = 0;
  if (std::sscanf(line.c_str(), "level %*d %d", &minutes) != 1) minutes = 0;
  SetCountdown(minutes > 0 ? minutes * 60 : 0);
  ShowGameClocks();
}

void TForm1::ShowGameClocks() {
  WTime->setText(QString::fromStdString(FormatClock(GameClockShown(1))));
  BTime->setText(QString::fromStdString(FormatClock(GameClockShown(0))));
}

void TForm1::LoseOnTime(int side) {
  if (GameOver()) return;
  if (SearchInProgress()) {
    // The search ends now: the engine's move is the game's last (EngineMoved decides it), and
    // after a hint the game is decided once the search has returned (AfterEngineWork).
    flaggedSide_ = side;
    RequestSearchStop();
    return;
  }
  DecideResult(1 - side, true);
  ShowStatus(QString::fromUtf8(FeatureTextsOf(shownLanguage_).LostOnTime[side]));
  RebuildGamePane();
  RefreshView();
}

// ---- Confirmation ----

void TForm1::MarkGameSaved() {
  savedPly_ = GameLastPly();
  savedKey_ = GameKeyAtPly(savedPly_);
}

bool TForm1::ConfirmGivingUp(bool resigning) {
  const QAction* confirm = Item("Confirm1");
  if (!confirm || !confirm->isChecked()) return true;
  const TFeatureTexts& t = FeatureTextsOf(shownLanguage_);
  if (resigning) return Confirm(QString::fromUtf8(t.ResignQuestion));
  // Nothing is lost when no move was played or the game is as it was saved.
  const int last = GameLastPly();
  if (last == 0 || (last == savedPly_ && GameKeyAtPly(last) == savedKey_)) return true;
  return Confirm(QString::fromUtf8(t.DiscardQuestion));
}
