#include "programs/arvendel/placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

void PlaceBeside(QWidget* window, const QWidget* main) {
  const QRect frame = main->frameGeometry();
  int x = frame.x() + frame.width() + 1;
  int y = 1;
  if (const QScreen* screen = main->screen()) {
    const QRect free = screen->availableGeometry();
    // The frame's own size is known only once it is shown: the main window's frame stands in
    // for the one the window manager will give it.
    const int frameWidth = window->width() + (frame.width() - main->width());
    x = std::clamp(x, free.left(), std::max(free.left(), free.right() + 1 - frameWidth));
    y = free.top() + 1;
  }
  window->move(x, y);
}
