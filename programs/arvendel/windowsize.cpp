/*
 * Restores the main window's size and maximised state from the settings store and writes them
 * back.
 */
#include "programs/arvendel/windowsize.h"

#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {
const char* const SizeKey = "MainWindow/Size";
const char* const MaximizedKey = "MainWindow/Maximized";
}  // namespace

void ShowAtKeptSize(QWidget& window, QSettings& store) {
  // With nothing stored this is an invalid size, and the window keeps its own.
  const QSize kept = store.value(SizeKey).toSize();
  if (kept.isValid()) {
    // The minimum is applied again after the screen limit, so it wins: width 2000 on a 1366 screen
    // gives 1366, or 1400 if that is the minimum.
    QSize size = kept.expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize());
    if (const QScreen* screen = window.screen())
      size = size.boundedTo(screen->availableGeometry().size()).expandedTo(window.minimumSize());
    window.resize(size);
  }
  if (store.value(MaximizedKey, false).toBool())
    window.showMaximized();
  else
    window.show();
}

void KeepWindowSize(const QWidget& window, QSettings& store) {
  const bool maximized = window.isMaximized();
  store.setValue(SizeKey, maximized ? window.normalGeometry().size() : window.size());
  store.setValue(MaximizedKey, maximized);
  store.sync();
}
