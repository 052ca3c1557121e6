/*
 * Draws scores by ply as a filled curve around a middle line and turns clicks into ply numbers.
 * PlotRect is the common ground: PointOf maps a ply and its score to a pixel, PlyAt maps a pixel
 * back to the nearest ply, and paintEvent places everything by these points. The owner fills
 * Points and ShownPly; a click only emits PlyClicked and leaves ShownPly as it is.
 */
#include "programs/arvendel/evalgraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int Margin = 28;

// Where a score stands on the graph's scale, -ScaleCp..ScaleCp (a mate at its side's edge).
int Clamped(const TPositionScore& s) {
  if (s.MateIn > 0) return TGraphForm::ScaleCp;
  if (s.MateIn < 0) return -TGraphForm::ScaleCp;
  return std::clamp(s.Centipawns, -TGraphForm::ScaleCp, TGraphForm::ScaleCp);
}

}  // namespace

TGraphForm::TGraphForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("GraphForm");
  resize(560, 260);
  setMinimumSize(240, 140);
  setCursor(Qt::PointingHandCursor);
}

QRect TGraphForm::PlotRect() const {
  return rect().adjusted(Margin + 12, Margin / 2, -Margin / 2, -Margin);
}

QPoint TGraphForm::PointOf(int ply) const {
  const QRect r = PlotRect();
  // At least 1, so that an empty record or a single position does not divide by zero.
  const int last = std::max<int>(1, int(Points.size()) - 1);
  const int x = r.left() + int(int64_t(r.width()) * ply / last);
  const TPositionScore s =
      ply >= 0 && ply < int(Points.size()) ? Points[ply].Score : TPositionScore{};
  // With 100 pixels above the middle line, +400 centipawns gives 100 * 400 / 800 = 50 pixels up; y
  // grows downwards, hence the minus.
  const int y = r.center().y() - int(int64_t(r.height() / 2) * Clamped(s) / ScaleCp);
  return {x, y};
}

int TGraphForm::PlyAt(QPoint pos) const {
  // Accepts clicks 14 pixels beyond either side, so the first and last ply are easier to hit; the
  // clamp at the end brings them back into the record.
  const QRect r = PlotRect().adjusted(-Margin / 2, 0, Margin / 2, 0);
  if (Points.empty() || !r.contains(pos)) return -1;
  const int last = std::max<int>(1, int(Points.size()) - 1);
  const QRect p = PlotRect();
  // Rounds to the nearest ply: with 300 pixels for 60 plies, 12 pixels from the left is 2.4 and
  // gives ply 2, 13 pixels gives ply 3.
  const int ply = int(std::lround(double(pos.x() - p.left()) * last / std::max(1, p.width())));
  return std::clamp(ply, 0, int(Points.size()) - 1);
}

QString TGraphForm::ScoreText(const TPositionScore& s) {
  if (s.MateIn != 0) return QString("#%1").arg(s.MateIn);
  // A side mated on the board: the game's result.
  if (s.Centipawns >= MateScore) return "1-0";
  if (s.Centipawns <= -MateScore) return "0-1";
  return QString::asprintf("%+.2f", s.Centipawns / 100.0);
}

void TGraphForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const QRect r = PlotRect();
  painter.setPen(QColor(200, 200, 200));
  painter.drawRect(r);
  painter.setPen(QColor(120, 120, 120));
  painter.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  painter.drawText(QRect(0, r.top() - 6, Margin + 8, 14), Qt::AlignRight, "+8");
  painter.drawText(QRect(0, r.center().y() - 7, Margin + 8, 14), Qt::AlignRight, "0");
  painter.drawText(QRect(0, r.bottom() - 8, Margin + 8, 14), Qt::AlignRight, "-8");
  // -1 for an empty record, which keeps all the loops and the marker below from running.
  const int last = int(Points.size()) - 1;
  // Move numbers along the bottom.
  const int step = std::max(1, (last / 2 + 9) / 10);
  // Move n is labelled at ply 2 * (n - 1). The step keeps the labels to about ten: 80 plies give
  // (40 + 9) / 10 = 4, so moves 1, 5, 9 and on to 41.
  for (int move = 1; 2 * (move - 1) <= last; move += step) {
    const QPoint p = PointOf(2 * (move - 1));
    painter.drawText(QRect(p.x() - 15, r.bottom() + 4, 30, 14), Qt::AlignCenter,
                     QString::number(move));
  }
  if (ShownPly >= 0 && ShownPly <= last) {
    painter.setPen(QPen(QColor(40, 120, 230), 1, Qt::DashLine));
    const int x = PointOf(ShownPly).x();
    painter.drawLine(x, r.top(), x, r.bottom());
  }
  // White's advantage filled above the middle line, Black's below.
  QPainterPath area;
  bool open = false;
  int lastScored = -1;
  for (int ply = 0; ply <= last; ++ply) {
    // A ply without a score adds no point; the line runs straight between its scored neighbours.
    if (!Points[ply].Scored) continue;
    const QPoint p = PointOf(ply);
    if (!open) {
      area.moveTo(p.x(), r.center().y());
      open = true;
    }
    area.lineTo(p);
    lastScored = ply;
  }
  if (open) {
    // Drops back to the middle line under the last scored ply, so that closing the path runs along
    // that line.
    area.lineTo(PointOf(lastScored).x(), r.center().y());
    area.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.setBrush(QColor(160, 160, 160, 90));
    painter.drawPath(area);
  }
  // Mates are named where they are found.
  painter.setPen(QColor(150, 20, 20));
  for (int ply = 0; ply <= last; ++ply) {
    const TPoint& pt = Points[ply];
    if (!pt.Scored || pt.Score.MateIn == 0) continue;
    // A run of plies with the same mate count is named once, at its first ply.
    if (ply > 0 && Points[ply - 1].Scored && Points[ply - 1].Score.MateIn == pt.Score.MateIn)
      continue;
    const QPoint p = PointOf(ply);
    // A positive mate lies on the top edge and is named below its point, a negative one on the
    // bottom edge and is named above it.
    const int y = pt.Score.MateIn > 0 ? p.y() + 2 : p.y() - 14;
    painter.drawText(QRect(p.x() - 20, y, 40, 12), Qt::AlignCenter, ScoreText(pt.Score));
  }
  if (ShownPly >= 0 && ShownPly <= last && Points[ShownPly].Scored) {
    painter.setPen(QColor(40, 120, 230));
    painter.drawText(QRect(r.left() + 4, r.top() + 2, 120, 14), Qt::AlignLeft,
                     ScoreText(Points[ShownPly].Score));
  }
}

void TGraphForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int ply = PlyAt(event->position().toPoint());
  if (ply >= 0) emit PlyClicked(ply);
}
