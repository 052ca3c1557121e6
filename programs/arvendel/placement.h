#pragma once
// Where the editor windows open: at the top of the screen, just right of the main window.
class QWidget;

// Moves window (not yet shown, so that the position is that of its frame) to the top of the
// main window's screen, its frame one pixel right of the main window's frame, and keeps the
// whole frame on the screen when the main window leaves no room beside it.
void PlaceBeside(QWidget* window, const QWidget* main);
