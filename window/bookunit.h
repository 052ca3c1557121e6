#pragma once
// The opening book editor window.
#include <QPixmap>
#include <QWidget>

class TBookEditor : public QWidget {
  Q_OBJECT
 public:
  explicit TBookEditor(QWidget* parent);
  // Texts of the language (0 Polish, 1 English).
  void ApplyLanguage(int language);
  void SetBackground(const QPixmap& picture);
  // Redraws the editor's lists for the current position.
  void Refresh();
  // The "Feed from board" item: moves played on the board are added to the edited book.
  bool FeedFromBoard() const { return false; }
};
