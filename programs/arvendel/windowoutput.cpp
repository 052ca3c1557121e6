/*
 * Carries the engine's reports into the main window, with PaneText turning UTF-8 text with CR LF
 * ends into strings with plain LF. A search first clears the analysis pane; after that root moves
 * replace the info text, tree nodes go to the dump window and other reports are added as analysis
 * lines. The form is held by a plain pointer, so it must outlive the calls made here.
 */
#include "programs/arvendel/windowoutput.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include "engine/book/booktexts.h"
#include "engine/game/frontend.h"
#include "programs/arvendel/analysistext.h"
#include "programs/arvendel/dumpunit.h"
#include "programs/arvendel/mainform.h"
#include "programs/arvendel/texts.h"

QString PaneText(const std::string& text) {
  QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return s;
}

void TWindowOutput::Announce(GameEnd end) {
  const int i = static_cast<int>(end);
  // Announcements has five entries, so a value outside 0..4 leaves here, before the form is told
  // of an end.
  if (i < 0 || i > 4) return;
  form_->GameEnded(end);
  form_->ShowStatus(PaneText(TextsOf(form_->ShownLanguage()).Announcements[i]));
}

void TWindowOutput::Status(const std::string& text) {
  form_->SetInfoText(PaneText(text));
}

void TWindowOutput::SetGameText(const std::string& text) {
  form_->GameMemo->setPlainText(PaneText(text));
}

void TWindowOutput::AppendGameText(const std::string& text) {
  QTextCursor cursor = form_->GameMemo->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(PaneText(text));
  form_->GameMemo->setTextCursor(cursor);
  form_->GameMemo->ensureCursorVisible();
}

void TWindowOutput::ResetStatusFont() {
  form_->SetStatusFontSize(8);
}

void TWindowOutput::BookFull() {
  form_->SetInfoText(QString::fromUtf8(BookFullText[form_->ShownLanguage()]));
}

void TWindowOutput::ProcessEvents() {
  QCoreApplication::processEvents();
}

void TWindowOutput::SearchReport(const TSearchReport& report) {
  switch (report.Kind) {
    case SearchEvent::Started:
      form_->AnMemo->clear();
      return;
    case SearchEvent::RootMove: {
      QString s = PaneText(ProgressPaneText(report));
      while (s.endsWith('\n')) s.chop(1);
      form_->SetInfoText(s);
      // repaint() draws at once instead of waiting for the event loop.
      form_->InfoMemo->repaint();
      return;
    }
    case SearchEvent::TreeNode:
      form_->DumpForm->AddLine(TreeDumpText(report));
      return;
    default: {
      const std::string text = AnalysisPaneText(report);
      if (text.empty()) return;
      QString line = PaneText(text);
      // Only one line end goes: "a\n\n" keeps a blank line, unlike the root move text above.
      if (line.endsWith('\n')) line.chop(1);
      form_->AddAnalysisLine(line);
    }
  }
}

void TWindowOutput::Resign() {
  form_->EngineResigned();
  // A window that is closing shows no box that would keep it open.
  if (form_->Quitting()) return;
  form_->ShowMessage(QString::fromUtf8(ArvendelResignText));
}

void TWindowOutput::EngineMoved(const std::string&) {
  form_->EngineMoved();
}

int TWindowOutput::ChoosePromotion() {
  return form_->ChoosePromotion(GameSideToMove() == 1);
}

void TWindowOutput::Quit() {
  // The zero timer puts the close off until events are next processed, outside this call; with
  // form_ as context it lapses if the form is destroyed first.
  QTimer::singleShot(0, form_, [f = form_] { f->close(); });
}

bool TWindowOutput::TreeDumpOn() {
  return form_->TreeDump;
}
