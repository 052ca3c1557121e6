#pragma once
// The board grid's cells as one text, rows 0..7 from column 0, "." for an empty cell: what the
// window shows, for tests to compare.
#include <QString>

#include "programs/arvendel/boardgrid.h"

inline QString BoardCells(const TBoardGrid& grid) {
  QString text;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) text += grid.Cells[c][r].isNull() ? QChar('.') : grid.Cells[c][r];
  return text;
}
