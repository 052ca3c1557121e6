/*
 * Draws the six chess pieces as vector paths and maps piece type codes 1 to 6 to the letters of
 * the board cells and back. One builder per piece returns a Glyph, GlyphOf keeps the built glyphs
 * in a table indexed by type, and DrawPiece scales the chosen one into the caller's box and paints
 * its three layers from back to front. The type code ties everything together: the order of the
 * glyph table, the letter string and the switch must agree.
 */
#include "programs/arvendel/pieces.h"

#include <QPainterPath>

namespace {

// All glyphs are drawn in a 100 x 100 box, base line at y = 91.
QPainterPath Base(qreal top = 82) {
  // The height is 91 - top, so the bottom edge stays at 91 whatever top is passed: the default of
  // 82 gives a slab 9 units high.
  QPainterPath p;
  p.addRoundedRect(QRectF(19, top, 62, 91 - top), 3, 3);
  return p;
}

QPainterPath Circle(qreal x, qreal y, qreal r) {
  QPainterPath p;
  p.addEllipse(QPointF(x, y), r, r);
  return p;
}

// Joins the points in the order given and closes the path back to the first, so the starting point
// need not be repeated at the end.
QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath p;
  bool first = true;
  for (const QPointF& pt : points) {
    if (first)
      p.moveTo(pt);
    else
      p.lineTo(pt);
    first = false;
  }
  p.closeSubpath();
  return p;
}

// The three layers differ in how DrawPiece paints them. A layer left empty draws nothing, so a
// builder fills only what its piece needs.
struct Glyph {
  QPainterPath Body;    // filled silhouette, outlined
  QPainterPath Detail;  // inner lines, stroked only
  QPainterPath Dots;    // eye and nostril, filled
};

Glyph Pawn() {
  QPainterPath body;
  body.moveTo(31, 80);
  body.cubicTo(33, 66, 41, 60, 43, 52);
  body.lineTo(57, 52);
  body.cubicTo(59, 60, 67, 66, 69, 80);
  body.closeSubpath();
  QPainterPath collar;
  collar.addRoundedRect(QRectF(35, 46, 30, 8), 4, 4);
  QPainterPath foot;
  foot.addRoundedRect(QRectF(22, 78, 56, 13), 5, 5);
  Glyph g;
  // The parts overlap on purpose: the body reaches 2 units into the collar (52 to 54) and into the
  // foot (78 to 80). Uniting them drops the edges inside the shape, so the pen follows only the
  // outer silhouette.
  g.Body = body.united(collar).united(Circle(50, 33, 13)).united(foot);
  return g;
}

Glyph Rook() {
  QPainterPath top = Polygon({{25, 16},
                              {37, 16},
                              {37, 24},
                              {44, 24},
                              {44, 16},
                              {56, 16},
                              {56, 24},
                              {63, 24},
                              {63, 16},
                              {75, 16},
                              {75, 33},
                              {25, 33}});
  QPainterPath neck = Polygon({{25, 33}, {75, 33}, {68, 41}, {32, 41}});
  QPainterPath body = Polygon({{32, 40}, {68, 40}, {71, 75}, {29, 75}});
  QPainterPath plinth;
  plinth.addRoundedRect(QRectF(24, 74, 52, 9), 2, 2);
  Glyph g;
  g.Body = top.united(neck).united(body).united(plinth).united(Base());
  // The union has removed the edges between the parts; these lines put the two visible joints
  // back. Each moveTo starts a separate stroke, so the lines are not connected.
  g.Detail.moveTo(33, 41);
  g.Detail.lineTo(67, 41);
  g.Detail.moveTo(29, 74.5);
  g.Detail.lineTo(71, 74.5);
  return g;
}

Glyph Bishop() {
  QPainterPath mitre;
  mitre.moveTo(50, 21);
  mitre.cubicTo(31, 33, 27, 55, 36, 68);
  mitre.lineTo(64, 68);
  mitre.cubicTo(73, 55, 69, 33, 50, 21);
  mitre.closeSubpath();
  QPainterPath collar;
  collar.addRoundedRect(QRectF(32, 66, 36, 9), 3, 3);
  QPainterPath stem = Polygon({{37, 74}, {63, 74}, {70, 83}, {30, 83}});
  Glyph g;
  // The ball spans y = 10 to 22 and so overlaps the mitre's tip at 21, which keeps the two in one
  // outline.
  g.Body = mitre.united(collar).united(stem).united(Circle(50, 16, 6)).united(Base(82));
  g.Detail.moveTo(50, 35);
  g.Detail.lineTo(50, 53);
  g.Detail.moveTo(42, 43);
  g.Detail.lineTo(58, 43);
  g.Detail.moveTo(36, 74.5);
  g.Detail.lineTo(64, 74.5);
  return g;
}

Glyph Knight() {
  QPainterPath head;
  head.moveTo(31, 83);
  head.cubicTo(29, 70, 40, 61, 47, 53);
  head.cubicTo(40, 55, 33, 57, 27, 61);
  head.cubicTo(21, 64, 13, 59, 15, 53);
  head.lineTo(18, 46);
  head.cubicTo(24, 36, 33, 27, 42, 21);
  head.lineTo(45, 9);
  head.lineTo(53, 17);
  head.cubicTo(71, 20, 82, 40, 81, 62);
  head.lineTo(81, 83);
  head.closeSubpath();
  Glyph g;
  g.Body = head.united(Base());
  g.Dots.addEllipse(QPointF(39, 33), 3.2, 2.4);
  g.Dots.addEllipse(QPointF(21, 51), 1.6, 1.6);
  // An open curve inside the neck. It shows as a line only because DrawPiece strokes Detail
  // without a brush.
  g.Detail.moveTo(56, 22);
  g.Detail.cubicTo(68, 30, 74, 45, 74, 62);
  g.Detail.moveTo(27, 82);
  g.Detail.lineTo(79, 82);
  return g;
}

Glyph Queen() {
  QPainterPath crown = Polygon({{26, 78},
                                {14, 34},
                                {31, 55},
                                {31, 25},
                                {44, 52},
                                {50, 20},
                                {56, 52},
                                {69, 25},
                                {69, 55},
                                {86, 34},
                                {74, 78}});
  QPainterPath band;
  band.addRoundedRect(QRectF(25, 72, 50, 11), 3, 3);
  Glyph g;
  // Half the pen's width falls outside the silhouette, so shapes need a margin in the box: the
  // left pearl reaches x = 8.5, and the widest pen, 5 units, takes it to 6.
  g.Body = crown.united(band)
               .united(Base())
               .united(Circle(14, 31, 5.5))
               .united(Circle(31, 21, 5.5))
               .united(Circle(50, 15, 5.5))
               .united(Circle(69, 21, 5.5))
               .united(Circle(86, 31, 5.5));
  g.Detail.moveTo(26, 72);
  g.Detail.lineTo(74, 72);
  g.Detail.moveTo(25, 82.5);
  g.Detail.lineTo(75, 82.5);
  return g;
}

Glyph King() {
  QPainterPath lobes;
  lobes.moveTo(26, 79);
  lobes.cubicTo(16, 63, 12, 44, 29, 39);
  lobes.cubicTo(40, 36, 46, 44, 50, 52);
  lobes.cubicTo(54, 44, 60, 36, 71, 39);
  lobes.cubicTo(88, 44, 84, 63, 74, 79);
  lobes.closeSubpath();
  QPainterPath bell;
  bell.moveTo(50, 56);
  bell.cubicTo(42, 46, 41, 34, 50, 29);
  bell.cubicTo(59, 34, 58, 46, 50, 56);
  bell.closeSubpath();
  QPainterPath cross = Polygon({{46.5, 6},
                                {53.5, 6},
                                {53.5, 12},
                                {59, 12},
                                {59, 18.5},
                                {53.5, 18.5},
                                {53.5, 30},
                                {46.5, 30},
                                {46.5, 18.5},
                                {41, 18.5},
                                {41, 12},
                                {46.5, 12}});
  QPainterPath band;
  band.addRoundedRect(QRectF(25, 72, 50, 11), 3, 3);
  Glyph g;
  g.Body = lobes.united(bell).united(cross).united(band).united(Base());
  g.Detail.moveTo(50, 56);
  g.Detail.lineTo(50, 71);
  g.Detail.moveTo(26, 72);
  g.Detail.lineTo(74, 72);
  g.Detail.moveTo(25, 82.5);
  g.Detail.lineTo(75, 82.5);
  return g;
}

// The table is built on the first call and kept, so the costly path unions run once and the
// returned reference stays valid. Slot 0 is an empty glyph that catches codes outside 1 to 6.
const Glyph& GlyphOf(int pieceType) {
  static const Glyph glyphs[7] = {Glyph{}, Pawn(), Knight(), Bishop(), Rook(), Queen(), King()};
  return glyphs[pieceType >= 1 && pieceType <= 6 ? pieceType : 0];
}

// A colour dark enough to outline a light glyph.
QColor OutlineFor(const QColor& blackColour) {
  // Lightness runs from 0 to 255. Black, at 0, is used as it is; a mid grey of 160 is not below
  // 110 and gives way to the fixed near-black, so light pieces keep a visible edge.
  return blackColour.lightness() < 110 ? blackColour : QColor(24, 24, 24);
}

}  // namespace

int GlyphPieceType(QChar letter) {
  switch (letter.unicode()) {
    case 'o':
      return 1;
    case 'm':
      return 2;
    case 'v':
      return 3;
    case 't':
      return 4;
    case 'w':
      return 5;
    case 'l':
      return 6;
    default:
      return 0;
  }
}

QChar PieceGlyph(int pieceType) {
  // The leading space fills index 0, so that type 1 picks 'o' and type 4 picks 't', the inverse of
  // GlyphPieceType.
  static const char letters[] = " omvtwl";
  return QChar(pieceType >= 1 && pieceType <= 6 ? letters[pieceType] : ' ');
}

void DrawPiece(QPainter& painter, const QRectF& box, int pieceType, bool white,
               const QColor& whiteColour, const QColor& blackColour) {
  if (pieceType < 1 || pieceType > 6) return;
  const Glyph& g = GlyphOf(pieceType);
  // The largest centred square keeps the proportions in an oblong box: 80 x 60 at the origin gives
  // side 60, an offset of (10, 0) and a scale of 0.6. Translation comes before scaling, so the
  // offset is in the caller's units.
  const qreal side = std::min(box.width(), box.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  painter.scale(side / 100.0, side / 100.0);
  const QColor outline = OutlineFor(blackColour);
  // The width is in glyph units and shrinks with the scale. At side 60 the pen is 3.6 * 0.6 = 2.16
  // units of the caller; at side 24 the wider pen gives 1.2, where 3.6 would leave only 0.86.
  const qreal width = side < 30 ? 5.0 : 3.6;
  QPen pen(white ? outline : outline.darker(130), width, Qt::SolidLine, Qt::RoundCap,
           Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(white ? whiteColour : blackColour);
  painter.drawPath(g.Body);
  // The inner lines must contrast with the body just filled, so a black piece takes the light
  // colour here.
  pen.setColor(white ? outline : whiteColour);
  pen.setWidthF(width * 0.8);
  painter.setPen(pen);
  // Without this the body's brush would also fill the open detail curves, such as the knight's
  // neck line.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(g.Detail);
  painter.setPen(Qt::NoPen);
  painter.setBrush(white ? outline : whiteColour);
  painter.drawPath(g.Dots);
  // Gives the caller's painter back its own transform, pen, brush and render hints.
  painter.restore();
}
