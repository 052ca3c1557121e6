/*
 * Sets the texts of a form from a table, finding each target by its object name. The form itself
 * is tried first, then menus, actions, buttons and labels; the first match takes the text, and a
 * name without a match is skipped.
 */
#include "window/formtexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

void ApplyControlTexts(QWidget* form, std::span<const TControlText> texts) {
  for (const TControlText& t : texts) {
    QString text = QString::fromUtf8(t.Text);
    // Table texts may hold Windows line ends; Qt texts use a plain newline.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (form->objectName() == QLatin1String(t.Name)) {
      form->setWindowTitle(text);
    } else if (auto* menu = form->findChild<QMenu*>(t.Name)) {
      menu->setTitle(text);
    } else if (auto* action = form->findChild<QAction*>(t.Name)) {
      action->setText(text);
    } else if (auto* button = form->findChild<QAbstractButton*>(t.Name)) {
      button->setText(text);
    } else if (auto* label = form->findChild<QLabel*>(t.Name)) {
      label->setText(text);
    }
  }
}
