#pragma once
// The chooser of a game file's games: one row per game with its White, Black, Event, Date and
// Result tags, OK and Cancel.
#include <QDialog>
#include <vector>

#include "engine/game/pgn.h"

class QPushButton;
class QTableWidget;
struct TPgnTexts;

class TPgnChooser : public QDialog {
  Q_OBJECT
 public:
  TPgnChooser(QWidget* parent, const std::vector<TPgnGame>& games, const TPgnTexts& texts);

  // The game of the selected row, -1 when none is selected.
  int Chosen() const;
  void Select(int game);

  QTableWidget* GameTable;
  QPushButton* OKButton;
  QPushButton* CancelButton;
};
