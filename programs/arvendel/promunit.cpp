/*
 * Offers the four promotion pieces as icon buttons and reports a click through Chosen and
 * PieceCode. SetSide redraws the icons and can be called again before each use. The class neither
 * waits for a click nor sets Chosen back to false; both are left to the code that shows the
 * window.
 */
#include "programs/arvendel/promunit.h"

#include <QCloseEvent>
#include <QPainter>
#include <QToolButton>

#include "programs/arvendel/pieces.h"

namespace {
// Captions and Codes run in parallel: index i gives a button's letter and its piece code.
const char Captions[4] = {'q', 'r', 'b', 'n'};
const int Codes[4] = {5, 4, 3, 2};
}  // namespace

TPromForm::TPromForm(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowCloseButtonHint) {
  setObjectName("PromForm");
  setWindowTitle("?");
  setFixedSize(153, 48);
  move(515, 107);
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString(QChar(Captions[i])));
    b->setText(QString(QChar(Captions[i])));
    b->setAutoRaise(true);
    b->setGeometry(4 + i * 37, 7, 33, 33);
    b->setIconSize(QSize(30, 30));
    connect(b, &QToolButton::clicked, this, [this, i] {
      Chosen = true;
      PieceCode = Codes[i];
      hide();
    });
    buttons_[i] = b;
  }
  SetSide(true);
}

void TPromForm::SetSide(bool white) {
  for (int i = 0; i < 4; ++i) {
    QPixmap pm(60, 60);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    DrawPiece(p, QRectF(0, 0, 60, 60), Codes[i], white, Qt::white, Qt::black);
    p.end();
    // At ratio 2 the 60 pixel drawing counts as 30 x 30, the icon size, and stays sharp on dense
    // screens.
    pm.setDevicePixelRatio(2);
    buttons_[i]->setIcon(QIcon(pm));
  }
}

QToolButton* TPromForm::Button(char caption) const {
  for (int i = 0; i < 4; ++i)
    if (Captions[i] == caption) return buttons_[i];
  return nullptr;
}

void TPromForm::closeEvent(QCloseEvent* event) {
  // Closing with the frame ends the wait without a choice: the queen stays.
  hide();
  event->accept();
}
