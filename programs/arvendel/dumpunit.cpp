/*
 * Shows text lines newest first in a read-only pane. AddLine inserts at the start of the document,
 * and both hiding and closing go through EndDump, which empties the pane and tells the owner
 * through DumpEnded, if that is set.
 */
#include "programs/arvendel/dumpunit.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "programs/arvendel/windowoutput.h"

TDumpForm::TDumpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("DumpForm");
  setWindowTitle("DumpForm");
  resize(655, 375);
  TreeMemo = new QPlainTextEdit(this);
  TreeMemo->setObjectName("TreeMemo");
  TreeMemo->setReadOnly(true);
  TreeMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  TreeMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TreeMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TreeMemo);
}

void TDumpForm::AddLine(const std::string& text) {
  // A separate cursor on the document, so a selection made in the pane is not replaced by the
  // insertion.
  QTextCursor cursor(TreeMemo->document());
  cursor.movePosition(QTextCursor::Start);
  cursor.insertText(PaneText(text));
  TreeMemo->verticalScrollBar()->setValue(0);  // the newest line stays in view
}

// Closing a visible window also hides it, so DumpEnded can be called twice for one close.
void TDumpForm::EndDump() {
  TreeMemo->clear();
  if (DumpEnded) DumpEnded();
}

void TDumpForm::hideEvent(QHideEvent* event) {
  EndDump();
  QWidget::hideEvent(event);
}

void TDumpForm::closeEvent(QCloseEvent* event) {
  EndDump();
  QWidget::closeEvent(event);
}
