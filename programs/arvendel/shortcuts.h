#pragma once
// The keyboard shortcuts of the main window's menu items: one table keyed by the item's
// object name, read when the menus are built and by the list under "Help".
#include <QKeySequence>
#include <QString>
#include <span>

class QWidget;

// One menu item's keys: the platform's own bindings of a standard key (none: UnknownKey),
// then further keys in portable text ("Ctrl+T", "Left"), separated by ", "; these also stand
// in where the platform binds nothing to the standard key (Quit on some).
struct TShortcut {
  const char* Name;
  QKeySequence::StandardKey Standard;
  const char* Keys;
};

std::span<const TShortcut> Shortcuts();
// All keys of a row, the platform's binding first (the menu shows the first).
QList<QKeySequence> KeysOf(const TShortcut& row);
// Gives every item of the table that the window holds its keys.
void ApplyShortcuts(QWidget* window);
// The items and their keys as a table of rich text, a row each (item, keys), in the items'
// current texts.
QString ShortcutList(const QWidget* window);
