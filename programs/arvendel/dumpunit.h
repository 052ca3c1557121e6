#pragma once
// The search-tree dump window: lines the search writes while the dump is switched on, newest
// first. Hiding or closing the window empties it and switches the dump off.
#include <QWidget>
#include <functional>

class QPlainTextEdit;

class TDumpForm : public QWidget {
  Q_OBJECT
 public:
  explicit TDumpForm(QWidget* parent);

  // Puts a line (ending in CR LF) in front of the pane.
  void AddLine(const std::string& text);
  // Called when the window is hidden, so that the owner clears its dump switch.
  std::function<void()> DumpEnded;

  QPlainTextEdit* TreeMemo;

 protected:
  void hideEvent(QHideEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  void EndDump();
};
