/*
 * Builds the tree dump form as a separate top-level window with one named label.
 */
#include "window/dumpunit.h"

#include <QLabel>

TDumpForm::TDumpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("DumpForm");
  setWindowTitle("Dump tree");
  resize(420, 300);
  // The form is the label's parent and deletes it.
  auto* label = new QLabel(this);
  label->setObjectName("PlaceholderLabel");
  label->setGeometry(16, 16, 388, 40);
}

void TDumpForm::ApplyLanguage(int) {}

void TDumpForm::SetBackground(const QPixmap&) {}
