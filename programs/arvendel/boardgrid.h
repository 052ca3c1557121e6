#pragma once
// The board as an owner-drawn 8 x 8 grid: cell texts hold the piece glyph letters, with the
// square shade and the piece side per cell, addressed [column][row] as on the screen.
#include <QColor>
#include <QWidget>

class TBoardGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TBoardGrid(QWidget* parent);

  QChar Cells[8][8];
  uint8_t SquareShade[8][8];  // 1 light, 0 dark
  uint8_t PieceSide[8][8];    // 1 white piece, 0 black piece

  // Drawing settings (Qt colours, converted from the configuration's values).
  QColor LightSquares, DarkSquares, WhitePieces, BlackPieces, Background;
  int CellWidth = 40, CellHeight = 40, LineWidth = 1, GlyphSize = 28;
  bool Turned = false;  // only for the coordinate letters along the edge
  // The selected cell of a two-click move, or -1.
  int MarkedColumn = -1, MarkedRow = -1;
  // The cells of the last move played, tinted; -1 when none.
  int LastFromColumn = -1, LastFromRow = -1, LastToColumn = -1, LastToRow = -1;
  // Screen cells, bit row * 8 + column: the legal targets of the selected piece (a dot each)
  // and the two squares of the engine's hint (tinted).
  uint64_t TargetCells = 0, HintCells = 0;
  static uint64_t CellBit(int column, int row) { return uint64_t(1) << (row * 8 + column); }

  // The cell under a point, or false (column and row -1) outside the 64 cells.
  bool MouseToCell(QPoint pos, int* column, int* row) const;
  QRect CellRect(int column, int row) const;

 signals:
  void CellPressed(int column, int row);
  void CellReleased(int column, int row);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  // A press on a piece that the pointer then moves away from: the piece follows the pointer.
  int dragColumn_ = -1, dragRow_ = -1;
  QPoint pressPos_, dragPos_;
  bool dragging_ = false;

  void DrawCell(QPainter& painter, int column, int row);
  void DrawTarget(QPainter& painter, const QRect& rect, bool capture);
  void DrawDraggedPiece(QPainter& painter);
};
