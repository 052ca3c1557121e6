/*
 * Builds the book editor as a 420 by 300 window with one named label.
 */
#include "window/bookunit.h"

#include <QLabel>

// Qt::Window makes it a separate top-level window even when it has a parent.
TBookEditor::TBookEditor(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("BookEditor");
  setWindowTitle("Book editor");
  resize(420, 300);
  auto* label = new QLabel(this);
  label->setObjectName("PlaceholderLabel");
  label->setGeometry(16, 16, 388, 40);
}

void TBookEditor::ApplyLanguage(int) {}

void TBookEditor::SetBackground(const QPixmap&) {}

void TBookEditor::Refresh() {}
