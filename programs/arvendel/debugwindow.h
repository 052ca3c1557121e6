#pragma once
// The debug window: the evaluation details of the current position in three panes (general,
// White's pieces, Black's pieces), in a monospaced font so that the columns line up.
#include <QWidget>

class QPlainTextEdit;

class TDebugForm : public QWidget {
  Q_OBJECT
 public:
  explicit TDebugForm(QWidget* parent);
  void SetTexts(const QString& general, const QString& white, const QString& black);

  QPlainTextEdit* GeneralMemo;
  QPlainTextEdit* WhiteMemo;
  QPlainTextEdit* BlackMemo;

 protected:
  void resizeEvent(QResizeEvent*) override;
};
