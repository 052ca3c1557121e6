/*
 * Puts texts on a form's widgets by object name, and shrinks a label's font until its text fits a
 * given width. The two functions share no state, but FitLabel measures the text the label holds at
 * the call, so it has to run again after each change of text.
 */
#include "programs/arvendel/formtexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QWidget>

void ApplyControlTexts(QWidget* form, std::span<const TControlText> texts) {
  for (const TControlText& t : texts) {
    QString text = QString::fromUtf8(t.Text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The first kind that matches wins; a name that matches nothing is skipped silently.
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

void FitLabel(QLabel* label, int width) {
  label->resize(width, label->height());
  // From the label's own font each time, so that a shorter text gets its full size back.
  if (!label->property("fullFont").isValid()) label->setProperty("fullFont", label->font());
  QFont f = label->property("fullFont").value<QFont>();
  const qreal smallest = 6;
  // Ends at 6 points even if the text is still too wide.
  while (QFontMetrics(f).horizontalAdvance(label->text()) > label->contentsRect().width() &&
         f.pointSizeF() > smallest)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  label->setFont(f);
}
