#pragma once
// The main window's size between runs. It lives in the user's settings of the window system
// (QSettings, organisation and program "Arvendel"), not in "arvendel.ini": that file holds
// only what "Save current" writes, and nothing is written into it at shutdown.
class QSettings;
class QWidget;

// Shows the window at the kept size (never below its smallest size nor beyond the screen),
// maximised if it was.
void ShowAtKeptSize(QWidget& window, QSettings& store);
// Keeps the window's size (its size before maximising when maximised) and whether it is
// maximised.
void KeepWindowSize(const QWidget& window, QSettings& store);
