/*
 * Builds the search editor as a separate top-level window with one named label.
 */
#include "window/searched.h"

#include <QLabel>

TSearchEditor::TSearchEditor(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("SearchEditor");
  setWindowTitle("Search editor");
  resize(420, 300);
  // Being a child of the form, the label is shown and deleted with it.
  auto* label = new QLabel(this);
  label->setObjectName("PlaceholderLabel");
  label->setGeometry(16, 16, 388, 40);
}

void TSearchEditor::ApplyLanguage(int) {}

void TSearchEditor::SetBackground(const QPixmap&) {}
