#pragma once
// Colours of the configuration (Windows values: blue * 65536 + green * 256 + red) and Qt's.
#include <QColor>
#include <cstdint>

class QWidget;

// A negative value (a Windows system colour) keeps the fallback.
QColor WinColour(int32_t value, const QColor& fallback);
int32_t ToWinColour(const QColor& colour);
void SetTextColour(QWidget* widget, const QColor& colour);
