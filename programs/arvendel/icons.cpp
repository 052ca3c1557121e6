/*
 * Paints the toolbar pictures and the window icon at run time. DrawImage holds one drawing per
 * index, in units of a 24 by 24 square with y growing downwards, and builds repeated shapes from
 * InkPen, Arrow and Bar. ToolIcon runs it at two pixel densities; AppIcon works in real pixels and
 * takes its piece from DrawPiece. The painter keeps pen and brush from one shape to the next, so a
 * drawing has to set both before a shape that needs others.
 */
#include "programs/arvendel/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "programs/arvendel/pieces.h"

namespace {

const QColor Ink(40, 52, 70);
const QColor Blue(46, 112, 196);
const QColor Green(40, 150, 70);
const QColor Red(200, 46, 40);
const QColor Gold(214, 160, 30);

QPen InkPen(qreal w, const QColor& c = Ink) {
  return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A solid triangle pointing left (dir -1) or right (dir 1), centred at x.
void Arrow(QPainter& p, qreal x, int dir, const QColor& c) {
  // The tip lies 6 units ahead of x and the base 5 behind: x 12 with dir -1 gives a tip at 6 and a
  // base at 17.
  QPainterPath t;
  t.moveTo(x + dir * 6, 12);
  t.lineTo(x - dir * 5, 5);
  t.lineTo(x - dir * 5, 19);
  t.closeSubpath();
  p.setPen(InkPen(1.2, c.darker(140)));
  p.setBrush(c);
  p.drawPath(t);
}

void Bar(QPainter& p, qreal x, const QColor& c) {
  p.setPen(InkPen(1.2, c.darker(140)));
  p.setBrush(c);
  p.drawRoundedRect(QRectF(x - 1.5, 5, 3, 14), 1, 1);
}

void DrawImage(QPainter& p, int index) {
  switch (index) {
    case ImgNewGame: {
      p.setPen(InkPen(1.2));
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          p.setBrush((r + c) % 2 ? QColor(150, 110, 70) : QColor(240, 220, 180));
          p.drawRect(QRectF(3 + c * 4.5, 3 + r * 4.5, 4.5, 4.5));
        }
      p.setPen(InkPen(1.0, Gold.darker(150)));
      p.setBrush(Gold);
      QPainterPath star;
      // Ten points 36 degrees apart, at radius 6.0 and 2.6 in turn, give five tips; the start at
      // -90 degrees puts the first one at the top.
      for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 2.6 : 6.0;
        QPointF pt(17.5 + r * std::cos(a), 17.5 + r * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
      }
      star.closeSubpath();
      p.drawPath(star);
      break;
    }
    case ImgBackAll:
      Bar(p, 5, Blue);
      Arrow(p, 12, -1, Blue);
      Arrow(p, 19, -1, Blue);
      break;
    case ImgForward:
      Arrow(p, 12, 1, Blue);
      break;
    case ImgForwardAll:
      Arrow(p, 5, 1, Blue);
      Arrow(p, 12, 1, Blue);
      Bar(p, 19, Blue);
      break;
    case ImgBack:
      Arrow(p, 12, -1, Blue);
      break;
    case ImgBook: {
      p.setPen(InkPen(1.2));
      p.setBrush(QColor(150, 40, 40));
      p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
      p.setBrush(QColor(250, 245, 230));
      p.drawRect(QRectF(7, 17, 13, 4));
      p.setPen(InkPen(1.0, QColor(250, 220, 160)));
      p.drawLine(QPointF(9, 7), QPointF(17, 7));
      p.drawLine(QPointF(9, 10), QPointF(15, 10));
      break;
    }
    case ImgQuit: {
      p.setPen(InkPen(2.4, Red));
      p.setBrush(Qt::NoBrush);
      // Angles count in sixteenths of a degree, counterclockwise from three o'clock: from 125 the
      // arc runs 290 degrees to 415, that is 55, which leaves a 70 degree gap at the top for the
      // stroke.
      p.drawArc(QRectF(4.5, 5, 15, 15), 125 * 16, 290 * 16);
      p.drawLine(QPointF(12, 3), QPointF(12, 11));
      break;
    }
    case ImgAnalysis: {
      p.setPen(InkPen(1.2));
      p.setBrush(QColor(255, 255, 255));
      p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
      p.setPen(InkPen(1.6, Green));
      QPainterPath curve;
      curve.moveTo(5, 16);
      curve.lineTo(9, 11);
      curve.lineTo(13, 14);
      curve.lineTo(19, 7);
      // The panel's white brush is still set and would fill the open curve.
      p.setBrush(Qt::NoBrush);
      p.drawPath(curve);
      break;
    }
    case ImgInfo: {
      p.setPen(InkPen(1.2, Blue.darker(140)));
      p.setBrush(Blue);
      p.drawEllipse(QRectF(3, 3, 18, 18));
      p.setPen(InkPen(2.6, Qt::white));
      p.drawPoint(QPointF(12, 7.5));
      p.drawLine(QPointF(12, 11), QPointF(12, 17));
      break;
    }
    case ImgStop: {
      QPainterPath oct;
      for (int i = 0; i < 8; ++i) {
        // Starting half a step off the axis, at 22.5 degrees, gives the octagon flat sides at top,
        // bottom, left and right.
        const qreal a = M_PI / 8 + i * M_PI / 4;
        QPointF pt(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a));
        i ? oct.lineTo(pt) : oct.moveTo(pt);
      }
      oct.closeSubpath();
      p.setPen(InkPen(1.2, Red.darker(150)));
      p.setBrush(Red);
      p.drawPath(oct);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 10.5, 10, 3));
      break;
    }
    case ImgThink: {
      QPainterPath bolt;
      bolt.moveTo(14, 2);
      bolt.lineTo(5, 14);
      bolt.lineTo(11, 14);
      bolt.lineTo(9, 22);
      bolt.lineTo(19, 9);
      bolt.lineTo(13, 9);
      bolt.closeSubpath();
      p.setPen(InkPen(1.2, Gold.darker(170)));
      p.setBrush(Gold);
      p.drawPath(bolt);
      break;
    }
    case ImgEval: {
      p.setPen(InkPen(1.6));
      p.drawLine(QPointF(12, 4), QPointF(12, 20));
      p.drawLine(QPointF(5, 7), QPointF(19, 7));
      p.drawLine(QPointF(8, 20), QPointF(16, 20));
      p.setBrush(Gold);
      p.setPen(InkPen(1.1, Gold.darker(170)));
      // Half turns from 180 degrees keep the lower half of each circle, so the flat rims lie at y
      // 12, where the strings drawn below end.
      p.drawChord(QRectF(1.5, 8, 8, 8), 180 * 16, 180 * 16);
      p.drawChord(QRectF(14.5, 8, 8, 8), 180 * 16, 180 * 16);
      p.setPen(InkPen(1.0));
      p.drawLine(QPointF(5, 7), QPointF(2, 12));
      p.drawLine(QPointF(5, 7), QPointF(8.5, 12));
      p.drawLine(QPointF(19, 7), QPointF(15.5, 12));
      p.drawLine(QPointF(19, 7), QPointF(22, 12));
      break;
    }
    case ImgStatistics: {
      p.setPen(InkPen(1.2));
      const qreal heights[3] = {8, 14, 11};
      const QColor colours[3] = {Blue, Green, Red};
      for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        // The bars stand on y 20: a height of 14 starts at 6.
        p.drawRect(QRectF(4 + i * 6, 20 - heights[i], 4.5, heights[i]));
      }
      p.drawLine(QPointF(3, 20.5), QPointF(21, 20.5));
      break;
    }
    case ImgInvert: {
      p.setPen(InkPen(2.0, Green));
      p.setBrush(Qt::NoBrush);
      // The arcs cover 30 to 180 and 210 to 360 degrees; the arrowheads below sit at the two 30
      // degree gaps.
      p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 150 * 16);
      p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 150 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(Green);
      QPainterPath a;
      a.moveTo(19.5, 12.5);
      a.lineTo(23, 7.5);
      a.lineTo(16, 7.5);
      a.closeSubpath();
      a.moveTo(4.5, 11.5);
      a.lineTo(1, 16.5);
      a.lineTo(8, 16.5);
      a.closeSubpath();
      p.drawPath(a);
      break;
    }
    default:
      break;
  }
}

}  // namespace

QIcon ToolIcon(int index) {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pm(24 * scale, 24 * scale);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(scale, scale);
    DrawImage(p, index);
    p.end();
    // Set only after drawing: a painter on a pixmap of ratio 2 scales by 2 itself, which would add
    // to p.scale. With the ratio, the 48 pixel picture counts as 24 units wide, the sharper form
    // of the same icon.
    pm.setDevicePixelRatio(scale);
    icon.addPixmap(pm);
  }
  return icon;
}

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(122, 90, 58));
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 8.0, size / 8.0);
    // The rim is a sixteenth of the icon: at size 64, o is 4 and h is 28, so the four squares fill
    // 4 to 60.
    const qreal h = size / 2.0 - size / 16.0, o = size / 16.0;
    p.setBrush(QColor(240, 217, 181));
    p.drawRect(QRectF(o, o, h, h));
    p.drawRect(QRectF(o + h, o + h, h, h));
    p.setBrush(QColor(181, 136, 99));
    p.drawRect(QRectF(o + h, o, h, h));
    p.drawRect(QRectF(o, o + h, h, h));
    DrawPiece(p, QRectF(0, 0, size, size), 2, true, Qt::white, Qt::black);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}
