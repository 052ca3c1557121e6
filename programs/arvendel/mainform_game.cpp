// The main window's move input, game buttons and clocks.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

#include "engine/book/booktable.h"
#include "engine/game/clock.h"
#include "engine/game/fen.h"
#include "engine/game/frontend.h"
#include "engine/game/record.h"
#include "engine/game/reports.h"
#include "programs/arvendel/boardgrid.h"
#include "programs/arvendel/bookunit.h"
#include "programs/arvendel/colours.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/featuretexts.h"
#include "programs/arvendel/mainform.h"
#include "programs/arvendel/promunit.h"
#include "programs/arvendel/texts.h"
#include "programs/arvendel/windowoutput.h"
#include "programs/config/settings.h"

// ---- Move input ----

void TForm1::BoardGridMouseDown(int column, int row) {
  buttonDown_ = true;
  // A press while the engine thinks or the chooser waits does nothing, and nor does its release.
  releaseTaken_ = GameBusy();
  if (releaseTaken_) return;
  int file = -1, rank = -1;
  if (column >= 0 && row >= 0) {
    file = Invert1->isChecked() ? 7 - column : column;
    rank = Invert1->isChecked() ? 7 - row : row;
  }
  if (!AwaitSecondClick) {
    FromFile = file;
    FromRow = rank;
    return;
  }
  ToFile = file;
  ToRow = rank;
  if (!AttemptUserMove()) return;
  // The second click played the move: the selection is used up, and the release of this
  // press belongs to the click. The engine's answer may have run in between, and the release
  // may already have come while it searched.
  AwaitSecondClick = false;
  MarkSelection();
  releaseTaken_ = buttonDown_;
}

void TForm1::BoardGridMouseUp(int column, int row) {
  buttonDown_ = false;
  if (releaseTaken_) {
    releaseTaken_ = false;
    return;
  }
  if (GameBusy()) return;
  int file = -1, rank = -1;
  if (column >= 0 && row >= 0) {
    file = Invert1->isChecked() ? 7 - column : column;
    rank = Invert1->isChecked() ? 7 - row : row;
  }
  ToFile = file;
  ToRow = rank;
  if (ToFile == FromFile && ToRow == FromRow) {
    AwaitSecondClick = FromFile >= 0;
    MarkSelection();
    return;
  }
  AwaitSecondClick = false;
  MarkSelection();
  AttemptUserMove();
}

void TForm1::MarkSelection() {
  const bool turned = Invert1->isChecked();
  if (AwaitSecondClick && FromFile >= 0) {
    BoardGrid->MarkedColumn = turned ? 7 - FromFile : FromFile;
    BoardGrid->MarkedRow = turned ? 7 - FromRow : FromRow;
  } else {
    BoardGrid->MarkedColumn = BoardGrid->MarkedRow = -1;
  }
  MarkTargets();
  BoardGrid->update();
}

bool TForm1::AttemptUserMove() {
  // Cells outside the 64 squares name no square: the attempt fails like an unknown move.
  if (FromFile < 0 || FromRow < 0 || ToFile < 0 || ToRow < 0) return false;
  // A resigned game takes no more moves until a take-back or a new game.
  if (GameOver() && result_.Resigned()) return false;
  resigningSide_ = -1;
  // A move played over a result (on after a draw) starts the game pane's text afresh.
  const bool overResult = ResultHolds();
  // The book key of the position before the move, for "Feed from board".
  const std::string key = CurrentBookKey();
  std::string text;
  text += "abcdefgh"[FromFile];
  text += "87654321"[FromRow];
  text += "abcdefgh"[ToFile];
  text += "87654321"[ToRow];
  if (!RunUserMove(text, true)) {
    // A piece of the side to move taken to a square it may not go to: the move is refused
    // with a sound and a word in the status pane.
    const bool turned = Invert1->isChecked();
    const int column = turned ? 7 - FromFile : FromFile, row = turned ? 7 - FromRow : FromRow;
    const bool ownPiece = !BoardGrid->Cells[column][row].isNull() &&
                          BoardGrid->PieceSide[column][row] == GameSideToMove();
    if (ownPiece && (FromFile != ToFile || FromRow != ToRow)) {
      QApplication::beep();
      SetInfoText(PaneText(TextsOf(shownLanguage_).IllegalMove));
    }
    return false;
  }
  BoardGrid->MarkedColumn = BoardGrid->MarkedRow = -1;
  if (overResult) RebuildGamePane();
  if (BookEditor->FeedFromBoard()) BookEditor->FeedMove(key, text);
  RefreshView();
  // After a verdict the engine does not play on by itself ("Think" still makes it move).
  // The analysis mode plays nothing.
  if (!EngineIsStopped() && !quitPending_ && !analysing_ && !GameOver() &&
      GameLegalMoveCount() > 0) {
    RunEngineMove();
    RefreshView();
  }
  AfterEngineWork();
  return true;
}

int TForm1::ChoosePromotion(bool white) {
  promotionWaiting_ = true;
  PromForm->SetSide(white);
  PromForm->Chosen = false;
  PromForm->PieceCode = Queen;
  PromForm->show();
  while (PromForm->isVisible() && !closing_ && !quitPending_)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  PromForm->hide();
  promotionWaiting_ = false;
  return PromForm->Chosen ? PromForm->PieceCode : int(Queen);
}

// ---- Game buttons ----

void TForm1::New1Click() {
  if (GameBusy() || !ConfirmGivingUp(false)) return;
  SendCommand("new");
  AwaitSecondClick = false;
  MarkSelection();
  // The last game's messages go with it.
  GameMemo->clear();
  SetInfoText(QString());
  ShowPosition(GameBoardText());
  if (Invert1->isChecked()) InvertPieceStruct();
  MarkLastMove();
  if (BookEditor1->isChecked()) {
    SetEngineStopped(true);
    BookEditor->Refresh();
  }
  ShowEngineState();
}

void TForm1::Think1Click() {
  SetStatusFontSize(8);
  if (GameBusy() || scoringGame_) return;
  // A finished game has no move to search for; a resigned one is over.
  const bool finished = GameLegalMoveCount() == 0 || (GameOver() && result_.Resigned());
  // The engine's move inside the record replaces the moves after the position shown: the
  // player is asked first.
  if (!finished && GamePly() < GameLastPly() &&
      !Confirm(PaneText(TextsOf(shownLanguage_).DiscardRest)))
    return;
  analysing_ = false;  // the engine plays: the analysis mode ends
  if (finished) return;
  resigningSide_ = -1;
  const bool overResult = ResultHolds();
  // The engine answers again from now on: shown before its search starts.
  SetEngineStopped(false);
  ShowEngineState();
  RunGoCommand();
  if (overResult) RebuildGamePane();
  RefreshView();
  AfterEngineWork();
}

void TForm1::Deactivate1Click() {
  SendCommand("stop");
  // Esc also drops a square selected for a two-click move.
  AwaitSecondClick = false;
  MarkSelection();
}

void TForm1::ShowEngineState() {
  // The Deactivate item and button stay pressed while the engine does not answer the moves.
  const bool stopped = EngineIsStopped();
  for (const char* name : {"Deactivate1", "StopButt"})
    if (QAction* a = Item(name)) a->setChecked(stopped);
}

void TForm1::Movenow1Click() {
  RequestSearchStop();
}

void TForm1::CopyFEN1Click() {
  if (GameBusy()) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(PositionFen()));
}

void TForm1::PasteFEN1Click() {
  if (GameBusy()) return;
  // The first line that holds anything: a record copied from a text often brings its line end.
  QString fen;
  for (const QString& line : QGuiApplication::clipboard()->text().split('\n')) {
    fen = line.trimmed();
    if (!fen.isEmpty()) break;
  }
  const std::string record = fen.toStdString();
  std::string reason;
  // Tried first on its own, so that a refused record leaves the game as it was.
  if (!SetupPosition(record, &reason)) {
    SetInfoText(PaneText(TextsOf(shownLanguage_).FenRefused + reason));
    return;
  }
  // A new game as New starts it, from the record's position and with its side's clock.
  SendCommand("new");
  SetupPosition(record, nullptr);
  RunClockOfSideToMove();
  AwaitSecondClick = false;
  MarkSelection();
  GameMemo->clear();
  SetInfoText(QString());
  GameEndCheck();  // a record of a finished game shows its verdict at once
  RefreshView();
  if (BookEditor1->isChecked()) {
    SetEngineStopped(true);
    BookEditor->Refresh();
  }
}

void TForm1::RebuildGamePane() {
  GameMemo->setPlainText(PaneText(ShownGameText()));
  ShowResultInPane();
  GameMemo->moveCursor(QTextCursor::End);
  MarkCurrentMove();
}

// ---- The result ----

bool TForm1::ResultHolds() const {
  const int ply = result_.Ply();
  return result_.Decided() && ply == GameLastPly() && GameKeyAtPly(ply) == result_.Key();
}

std::string TForm1::GameResult() const {
  return ResultHolds() ? result_.Text() : std::string("*");
}

bool TForm1::GameOver() const {
  return ResultHolds() && GamePly() >= result_.Ply();
}

void TForm1::DecideResult(int winner, bool resigned) {
  result_.Decide(winner, GamePly(), GameKey(), resigned);
}

void TForm1::ShowResultInPane() {
  if (!GameOver()) return;
  const QString text = QString::fromStdString(result_.Text());
  QString pane = GameMemo->toPlainText();
  if (pane.endsWith(text)) return;
  const QString gap = pane.isEmpty() || pane.endsWith(' ') || pane.endsWith('\n') ? "" : " ";
  QTextCursor cursor = GameMemo->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(gap + text);
  GameMemo->setTextCursor(cursor);
}

void TForm1::GameEnded(GameEnd end) {
  // The side to move is the one mated; every other verdict is a draw.
  DecideResult(end == GameEnd::Checkmate ? 1 - GameSideToMove() : -1, false);
}

void TForm1::EngineResigned() {
  resigningSide_ = GameSideToMove();
}

void TForm1::EngineMoved() {
  // The engine's move after its clock ran out: the game is lost on time after it.
  if (flaggedSide_ >= 0) {
    DecideResult(1 - flaggedSide_, true);
    ShowStatus(QString::fromUtf8(FeatureTextsOf(shownLanguage_).LostOnTime[flaggedSide_]));
    flaggedSide_ = resigningSide_ = -1;
    return;
  }
  // The engine's move after its resignation is played: the game ends after it.
  if (resigningSide_ < 0) return;
  DecideResult(1 - resigningSide_, true);
  resigningSide_ = -1;
}

void TForm1::Resign1Click() {
  if (GameBusy() || GameOver() || !ConfirmGivingUp(true)) return;
  const int side = GameSideToMove();
  // Resigning in a position shown after a take-back ends the game there.
  EndRecordHere();
  DecideResult(1 - side, true);
  ShowStatus(PaneText(TextsOf(shownLanguage_).Resigns[side]));
  RebuildGamePane();
  RefreshView();
}

void TForm1::BackButtClick() {
  if (GameBusy()) return;
  SetInfoText(PaneText(TextsOf(shownLanguage_).StatusTexts[TakingBackText]));
  if (GamePly() > 0) {
    UndoMove();
    SwitchClock();
  }
  RebuildGamePane();
  RefreshView();
}

void TForm1::BackAllButtClick() {
  if (GameBusy()) return;
  SetStatusFontSize(8);
  GoToPly(0);
  SetInfoText(PaneText(TextsOf(shownLanguage_).StatusTexts[GoToStartText]));
  RebuildGamePane();
  RefreshView();
  RunClockOfSideToMove();
}

void TForm1::FwdButtClick() {
  if (GameBusy()) return;
  SetInfoText(PaneText(TextsOf(shownLanguage_).StatusTexts[ReplayingText]));
  if (GamePly() < GameLastPly()) {
    RedoMove();
    SwitchClock();
  }
  RebuildGamePane();
  RefreshView();
}

void TForm1::FwdAllButtClick() {
  if (GameBusy()) return;
  SetInfoText(QString());
  if (GameLastPly() > 0) GoToPly(GameLastPly());
  RebuildGamePane();
  RefreshView();
  RunClockOfSideToMove();
  SetInfoText(PaneText(TextsOf(shownLanguage_).StatusTexts[GoToEndText]));
}

void TForm1::AnalyzeButtClick() {
  // The status pane stays: with the analysis pane hidden it moves up below the game pane.
  if (AnMemo->isVisible()) {
    AnMemo->hide();
    ShowPanes(false);
  } else {
    AnMemo->show();
    ShowPanes(true);
  }
}

void TForm1::Quit1Click() {
  close();
}

void TForm1::ClearEndMarks() {
  for (QAction* a : TimingGroup->actions())
    if (a->property("timing").toInt() != 1) a->setChecked(false);
}

// ---- Clocks ----

void TForm1::Timer1Timer() {
  // A finished game's clocks stand still, also while its moves are walked: they run again
  // once another move is played instead. They stand still too while the engine only analyses.
  if (ResultHolds() || analysing_ || scoringGame_) return;
  const QColor dark = WinColour(Settings.DarkFontColor, Qt::black);
  const QColor light = WinColour(Settings.LightFontColor, QColor(128, 128, 128));
  const bool white = WhiteClocksRun();
  SetTextColour(WPName, white ? dark : light);
  SetTextColour(BPName, white ? light : dark);
  WhiteClockBevel->setFrameShadow(white ? QFrame::Raised : QFrame::Sunken);
  BlackClockBevel->setFrameShadow(white ? QFrame::Sunken : QFrame::Raised);
  ClockTick();
  if (white) {
    WMoveTime->setText(QString::fromStdString(FormatClock(MoveSeconds(1))));
    WTime->setText(QString::fromStdString(FormatClock(GameClockShown(1))));
  } else {
    BmoveTime->setText(QString::fromStdString(FormatClock(MoveSeconds(0))));
    BTime->setText(QString::fromStdString(FormatClock(GameClockShown(0))));
  }
  if (TimeRanOut(white ? 1 : 0)) LoseOnTime(white ? 1 : 0);
}

void TForm1::TimingItemClick(QAction* item, const std::string& line) {
  for (QAction* a : TimingGroup->actions()) a->setChecked(a == item);
  SendCommand(line);
  StartCountdown(item->property("timing").toInt() == 2 ? line : std::string());
}
