#pragma once
// The player name dialog: an edit box with OK and Cancel.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TNameDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TNameDialog(QWidget* parent);

  bool Chosen = false;
  QString Name;
  QLineEdit* Edit1;
  QPushButton* OKButton;
  QPushButton* CancelButton;
};
