/*
 * Paints a chess board from public arrays that the owner fills and turns mouse input into cell
 * signals, without knowing any chess rules. CellRect is the one source of geometry, for painting
 * and hit testing alike. A press records its cell, a move past a small threshold starts a drag,
 * and a release ends it. The drag fields shared by these handlers make DrawCell leave the piece
 * out of its cell and DrawDraggedPiece paint it at the pointer.
 */
#include "programs/arvendel/boardgrid.h"

#include <QMouseEvent>
#include <QPainter>

#include "programs/arvendel/pieces.h"

TBoardGrid::TBoardGrid(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  // Qt no longer clears the widget before painting, so paintEvent has to cover the whole rectangle
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (int c = 0; c < 8; ++c)
    for (int r = 0; r < 8; ++r) {
      Cells[c][r] = QChar();
      SquareShade[c][r] = (c % 2) == (r % 2);
      PieceSide[c][r] = 0;
    }
}

QRect TBoardGrid::CellRect(int column, int row) const {
  // With the default sizes the pitch is 41, so column 2 covers x 82 to 121, and x 122 is line that
  // belongs to no cell.
  return QRect(column * (CellWidth + LineWidth), row * (CellHeight + LineWidth), CellWidth,
               CellHeight);
}

bool TBoardGrid::MouseToCell(QPoint pos, int* column, int* row) const {
  *column = *row = -1;
  for (int c = 0; c < 8; ++c)
    for (int r = 0; r < 8; ++r)
      if (CellRect(c, r).contains(pos)) {
        *column = c;
        *row = r;
        return true;
      }
  return false;
}

void TBoardGrid::DrawCell(QPainter& painter, int column, int row) {
  const QRect rect = CellRect(column, row);
  // The opaque shade must come first because the tints laid over it are translucent.
  painter.fillRect(rect, SquareShade[column][row] ? LightSquares : DarkSquares);
  if ((column == LastFromColumn && row == LastFromRow) ||
      (column == LastToColumn && row == LastToRow))
    painter.fillRect(rect, QColor(230, 200, 40, 90));
  if (column == MarkedColumn && row == MarkedRow) {
    QColor mark(40, 120, 230, 110);
    painter.fillRect(rect, mark);
  }
  if (HintCells & CellBit(column, row)) painter.fillRect(rect, QColor(40, 170, 70, 110));
  const int type = GlyphPieceType(Cells[column][row]);
  if (TargetCells & CellBit(column, row)) DrawTarget(painter, rect, type != 0);
  // The source cell of a drag keeps its tints and target mark but not its piece.
  if (type == 0 || (dragging_ && column == dragColumn_ && row == dragRow_)) return;
  // The glyph is scaled from the board font size: size 28 fills a 40-pixel cell.
  const qreal side =
      std::min<qreal>(std::min(rect.width(), rect.height()), GlyphSize * 40.0 / 28.0);
  const QRectF box(rect.center().x() + 0.5 - side / 2, rect.center().y() + 0.5 - side / 2, side,
                   side);
  DrawPiece(painter, box, type, PieceSide[column][row] == 1, WhitePieces, BlackPieces);
}

void TBoardGrid::DrawTarget(QPainter& painter, const QRect& rect, bool capture) {
  // A dot on an empty square, a ring around a piece that can be taken.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour(20, 60, 150, 150);
  const QPointF centre = QRectF(rect).center();
  const qreal side = std::min(rect.width(), rect.height());
  if (capture) {
    // On a 40-pixel cell the radius is 17.6 and the pen about 2.9 wide, so the ring ends near 19
    // and stays inside the cell.
    painter.setPen(QPen(colour, std::max<qreal>(2, side / 14)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, side * 0.44, side * 0.44);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, side / 7, side / 7);
  }
  painter.restore();
}

void TBoardGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Background);
  for (int c = 0; c < 8; ++c)
    for (int r = 0; r < 8; ++r) DrawCell(painter, c, r);
  // The grid's spare strip along the right and bottom edges carries the coordinates.
  const int boardRight = 8 * (CellWidth + LineWidth), boardBottom = 8 * (CellHeight + LineWidth);
  const int spareX = width() - boardRight, spareY = height() - boardBottom;
  if (spareX < 10 || spareY < 10) return;
  QFont font = painter.font();
  font.setPixelSize(std::min({spareX, spareY, CellWidth, CellHeight}) * 11 / 20);
  font.setBold(true);
  painter.setFont(font);
  const int lum = Background.lightness();
  painter.setPen(lum > 128 ? QColor(40, 40, 40) : QColor(235, 235, 235));
  for (int i = 0; i < 8; ++i) {
    // Only the labels turn here: at i = 0 they read a and 8, or h and 1 when Turned is set.
    const QChar file = QChar(Turned ? 'h' - i : 'a' + i);
    const QChar rank = QChar(Turned ? '1' + i : '8' - i);
    painter.drawText(QRect(CellRect(i, 7).left(), boardBottom, CellWidth, spareY), Qt::AlignCenter,
                     QString(file));
    painter.drawText(QRect(boardRight, CellRect(0, i).top(), spareX, CellHeight), Qt::AlignCenter,
                     QString(rank));
  }
  DrawDraggedPiece(painter);
}

void TBoardGrid::DrawDraggedPiece(QPainter& painter) {
  if (!dragging_ || dragColumn_ < 0) return;
  const int type = GlyphPieceType(Cells[dragColumn_][dragRow_]);
  if (type == 0) return;
  const qreal side =
      std::min<qreal>(std::min(CellWidth, CellHeight), GlyphSize * 40.0 / 28.0) * 1.1;
  const QRectF box(dragPos_.x() - side / 2, dragPos_.y() - side / 2, side, side);
  DrawPiece(painter, box, type, PieceSide[dragColumn_][dragRow_] == 1, WhitePieces, BlackPieces);
}

void TBoardGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  int c, r;
  pressPos_ = event->position().toPoint();
  // Outside the cells both become -1, which keeps mouseMoveEvent from dragging, yet the signal
  // still goes out with -1.
  MouseToCell(pressPos_, &c, &r);
  dragColumn_ = c;
  dragRow_ = r;
  dragging_ = false;
  emit CellPressed(c, r);
}

void TBoardGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || dragColumn_ < 0) return;
  dragPos_ = event->position().toPoint();
  // Moving 2 right and 1 down gives 3 and is still a click; 2 and 2 starts the drag.
  if (!dragging_ && (dragPos_ - pressPos_).manhattanLength() < 4) return;
  dragging_ = GlyphPieceType(Cells[dragColumn_][dragRow_]) != 0;
  update();
}

void TBoardGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  int c, r;
  MouseToCell(event->position().toPoint(), &c, &r);
  // The drag state is cleared before the signal, as directly connected slots run inside the emit
  // and may redraw the board.
  const bool wasDragging = dragging_;
  dragging_ = false;
  dragColumn_ = dragRow_ = -1;
  if (wasDragging) update();
  emit CellReleased(c, r);
}
