#pragma once
// The evaluation editor window: the weights and switches of the evaluation.
#include <QPixmap>
#include <QWidget>

class TEvalForm : public QWidget {
  Q_OBJECT
 public:
  explicit TEvalForm(QWidget* parent);
  // Texts of the language (0 Polish, 1 English).
  void ApplyLanguage(int language);
  void SetBackground(const QPixmap& picture);
};
