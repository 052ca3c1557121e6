#pragma once
// The search editor window: the search switches and margins.
#include <QPixmap>
#include <QWidget>

class TSearchEditor : public QWidget {
  Q_OBJECT
 public:
  explicit TSearchEditor(QWidget* parent);
  // Texts of the language (0 Polish, 1 English).
  void ApplyLanguage(int language);
  void SetBackground(const QPixmap& picture);
};
