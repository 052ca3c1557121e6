#pragma once
// The search-tree dump window.
#include <QPixmap>
#include <QWidget>

class TDumpForm : public QWidget {
  Q_OBJECT
 public:
  explicit TDumpForm(QWidget* parent);
  // Texts of the language (0 Polish, 1 English).
  void ApplyLanguage(int language);
  void SetBackground(const QPixmap& picture);
};
