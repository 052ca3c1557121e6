/*
 * Shows three read-only texts, a general one above and White's and Black's side by side below. The
 * constructor creates the memos, and SetTexts replaces their whole contents.
 */
#include "window/debugwindow.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

TDebugForm::TDebugForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("DebugForm");
  setWindowTitle("Evaluation details");
  resize(760, 430);
  // A fixed-pitch font keeps columns lined up.
  const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto make = [&](const char* name, QRect geometry) {
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFont(mono);
    memo->setGeometry(geometry);
    return memo;
  };
  // The rectangles fill the 760 by 430 window with gaps of 8: across, 8 + 368 + 8 + 368 + 8 = 760.
  // A new window size needs new rectangles.
  GeneralMemo = make("GeneralMemo", QRect(8, 8, 744, 170));
  WhiteMemo = make("WhiteMemo", QRect(8, 186, 368, 236));
  BlackMemo = make("BlackMemo", QRect(384, 186, 368, 236));
}

void TDebugForm::SetTexts(const QString& general, const QString& white, const QString& black) {
  GeneralMemo->setPlainText(general);
  WhiteMemo->setPlainText(white);
  BlackMemo->setPlainText(black);
}
