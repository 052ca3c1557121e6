#pragma once
// The promotion chooser: four buttons (queen, rook, bishop, knight); a click records the
// piece and hides the window.
#include <QDialog>

class QToolButton;

class TPromForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPromForm(QWidget* parent);

  bool Chosen = false;
  int PieceCode = 5;  // PieceType code: queen 5, rook 4, bishop 3, knight 2

  // Draws the buttons in the colour of the side that promotes.
  void SetSide(bool white);
  QToolButton* Button(char caption) const;  // 'q', 'r', 'b' or 'n'

 protected:
  void closeEvent(QCloseEvent*) override;

 private:
  QToolButton* buttons_[4];
};
