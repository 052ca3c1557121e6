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
    {"Hint1", QKeySequence::UnknownKey, "Ctrl+H"},
    {"Deactivate1", QKeySequence::UnknownKey, "Esc"},
    {"CopyFEN1", QKeySequence::Copy, ""},
    {"PasteFEN1", QKeySequence::Paste, ""},
    {"SavePGN1", QKeySequence::Save, ""},
    {"LoadPGN1", QKeySequence::Open, ""},
    {"Invert1", QKeySequence::UnknownKey, "Ctrl+F"},
    {"Keyboardshortcuts1", QKeySequence::HelpContents, ""},
    {"Quit1", QKeySequence::Quit, "Ctrl+Q"},
};

// The function keys beyond F12, which some platforms bind to Undo, Copy or Paste after the
// keys of some workstation keyboards; the keyboards players use have none.
bool IsKeyOfNoKeyboard(const QKeySequence& key) {
  const int code = key[0].key();
  return code >= Qt::Key_F13 && code <= Qt::Key_F35;
}

}  // namespace

std::span<const TShortcut> Shortcuts() {
  return ShortcutTable;
}

QList<QKeySequence> KeysOf(const TShortcut& row) {
  QList<QKeySequence> keys;
  if (row.Standard != QKeySequence::UnknownKey)
    for (const QKeySequence& key : QKeySequence::keyBindings(row.Standard))
      if (!IsKeyOfNoKeyboard(key)) keys << key;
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
  // A table, so that the keys stand in one column whatever the width of the items' texts.
  QString list = "<table cellspacing=\"0\" cellpadding=\"2\">";
  for (const TShortcut& row : ShortcutTable) {
    const auto* item = window->findChild<QAction*>(row.Name);
    if (!item) continue;
    QStringList keys;
    for (const QKeySequence& k : item->shortcuts()) keys << k.toString(QKeySequence::NativeText);
    if (keys.isEmpty()) continue;
    QString text = item->text();
    text.remove('&');
    list += "<tr><td>" + text.toHtmlEscaped() + "</td><td style=\"padding-left: 16px\">" +
            keys.join(", ").toHtmlEscaped() + "</td></tr>";
  }
  return list + "</table>";
}
