/*
 * Converts between packed configuration colours and QColor, and recolours a widget's text.
 */
#include "programs/arvendel/colours.h"

#include <QPalette>
#include <QWidget>

QColor WinColour(int32_t value, const QColor& fallback) {
  if (value < 0) return fallback;
  // Red is the lowest byte: 255 gives pure red and 16711680 pure blue.
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int32_t ToWinColour(const QColor& colour) {
  return colour.blue() * 65536 + colour.green() * 256 + colour.red();
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  widget->setPalette(p);
}
