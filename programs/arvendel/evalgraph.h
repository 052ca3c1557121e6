#pragma once
// The evaluation graph of a game: the score of each position of the record from White's side,
// mates as #N, the position shown marked. A click on the graph asks for that position.
#include <QWidget>
#include <vector>

#include "engine/game/analysis.h"  // TPositionScore

class TGraphForm : public QWidget {
  Q_OBJECT
 public:
  explicit TGraphForm(QWidget* parent);

  // Scores by ply, from 0 to the record's last; a ply not yet scored has none.
  struct TPoint {
    bool Scored = false;
    TPositionScore Score;
  };
  std::vector<TPoint> Points;
  int ShownPly = -1;

  // The scores held, drawn as far as the graph reaches (centipawns; mates at the edge).
  static constexpr int ScaleCp = 800;
  // A score at least this large is a side mated on the board.
  static constexpr int MateScore = 9900;
  // The graph's area inside the window, and the ply of a point in it (-1 outside).
  QRect PlotRect() const;
  int PlyAt(QPoint pos) const;
  QPoint PointOf(int ply) const;
  // "+1.25", "-0.40", "#3", "#-2", and "1-0" or "0-1" for a side mated on the board.
  static QString ScoreText(const TPositionScore& score);

 signals:
  void PlyClicked(int ply);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
};
