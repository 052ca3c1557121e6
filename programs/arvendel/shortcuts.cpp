#include "programs/arvendel/shortcuts.h"

#include <QAction>
#include <QWidget>

namespace {

// Game actions first, in the order of the menus; the list under "Help" keeps this order.
const TShortcut ShortcutTable[] = {
    {"New1", QKeySequence::New, ""},
    {"Undomove1", QKeySequence::Undo, "Left"},
    {"Redomove1", QKeySequence::Redo, "Right"},
    {"Undoallmoves1", QKeySequence::UnknownKey, "Home"},
    {"Redoallmoves1", QKeySequence::UnknownKey, "End"},
    {"hink1", QKeySequence::UnknownKey, "Ctrl+T"},
    {"Movenow1", QKeySequence::UnknownKey, "Ctrl+M"},
    {"Deactivate1", QKeySequence::UnknownKey, "Esc"},
    {"CopyFEN1", QKeySequence::Copy, ""},
    {"PasteFEN1", QKeySequence::Paste, ""},
    {"SavePGN1", QKeySequence::Save, ""},
    {"LoadPGN1", QKeySequence::Open, ""},
    {"Invert1", QKeySequence::UnknownKey, "Ctrl+F"},
    {"Keyboardshortcuts1", QKeySequence::HelpContents, ""},
    {"Quit1", QKeySequence::Quit, "Ctrl+Q"},
};

}  // namespace

std::span<const TShortcut> Shortcuts() {
  return ShortcutTable;
}

QList<QKeySequence> KeysOf(const TShortcut& row) {
  QList<QKeySequence> keys;
  if (row.Standard != QKeySequence::UnknownKey) keys = QKeySequence::keyBindings(row.Standard);
  // The further keys also stand in where the platform binds nothing to the standard key.
  for (const QString& k : QString::fromLatin1(row.Keys).split(", ", Qt::SkipEmptyParts)) {
    const QKeySequence key = QKeySequence::fromString(k, QKeySequence::PortableText);
    if (!key.isEmpty() && !keys.contains(key)) keys << key;
  }
  return keys;
}

void ApplyShortcuts(QWidget* window) {
  for (const TShortcut& row : ShortcutTable)
    if (auto* item = window->findChild<QAction*>(row.Name)) {
      item->setShortcuts(KeysOf(row));
      item->setShortcutContext(Qt::WindowShortcut);
    }
}

QString ShortcutList(const QWidget* window) {
  QString list;
  for (const TShortcut& row : ShortcutTable) {
    const auto* item = window->findChild<QAction*>(row.Name);
    if (!item) continue;
    QStringList keys;
    for (const QKeySequence& k : item->shortcuts()) keys << k.toString(QKeySequence::NativeText);
    if (keys.isEmpty()) continue;
    QString text = item->text();
    text.remove('&');
    list += text + "\t" + keys.join(", ") + "\n";
  }
  return list;
}
