/*
 * Lays out three read-only text panes by hand: a general one across the top and two side by side
 * below it. The constructor creates the panes through one helper, resizeEvent places them from the
 * current window size, and SetTexts replaces all three contents at once.
 */
#include "programs/arvendel/debugwindow.h"

#include <QPlainTextEdit>

namespace {

constexpr int Margin = 8;
constexpr int GeneralHeight = 180;

}  // namespace

TDebugForm::TDebugForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("DebugForm");
  setWindowTitle("DebugForm");
  // "Courier New" where it is installed, else the system's monospaced family.
  QFont mono("Courier New");
  mono.setStyleHint(QFont::TypeWriter);
  mono.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono", "monospace"});
  mono.setPixelSize(12);
  auto make = [&](const char* name) {
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFont(mono);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
  };
  GeneralMemo = make("GeneralMemo");
  WhiteMemo = make("WhiteMemo");
  BlackMemo = make("BlackMemo");
  resize(516, 593);
}

void TDebugForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width() - 2 * Margin;
  // At a width of 517, w is 501 and half is 246; the right pane gets the remaining 247, so an odd
  // pixel goes there and the right margin stays 8.
  const int half = (w - Margin) / 2;
  const int lower = GeneralHeight + 2 * Margin;
  GeneralMemo->setGeometry(Margin, Margin, w, GeneralHeight);
  WhiteMemo->setGeometry(Margin, lower, half, height() - lower - Margin);
  BlackMemo->setGeometry(2 * Margin + half, lower, w - half - Margin, height() - lower - Margin);
}

void TDebugForm::SetTexts(const QString& general, const QString& white, const QString& black) {
  GeneralMemo->setPlainText(general);
  WhiteMemo->setPlainText(white);
  BlackMemo->setPlainText(black);
}
