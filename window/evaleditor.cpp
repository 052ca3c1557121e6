/*
 * Builds the evaluation editor as a separate top-level window, 420 by 300, with one named label
 * that it owns.
 */
#include "window/evaleditor.h"

#include <QLabel>

TEvalForm::TEvalForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("EvalEditor");
  setWindowTitle("Eval editor");
  resize(420, 300);
  auto* label = new QLabel(this);
  label->setObjectName("PlaceholderLabel");
  label->setGeometry(16, 16, 388, 40);
}

void TEvalForm::ApplyLanguage(int) {}

void TEvalForm::SetBackground(const QPixmap&) {}
