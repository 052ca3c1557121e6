#pragma once
// The search editor: the search's switches and margins, written into the one TSearch object
// as soon as a box is ticked or a number changes.
#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QLabel;
class QSpinBox;
struct Param;

class TSearchEditor : public QWidget {
  Q_OBJECT
 public:
  explicit TSearchEditor(QWidget* main);

  // Texts of the language (0 Polish, 1 English).
  void ApplyLanguage(int language);
  void SetBackground(const QPixmap& picture);
  // Sets every box and number from the current search parameters.
  void LoadValues();

  QLabel* Image1;
  QCheckBox *PVSBox, *IIDBox, *LMRBox, *StaticBox, *HashPVBox;
  QLabel* AspLabel;
  QSpinBox* AspEdit;
  QCheckBox *Fut1Box, *Fut2Box, *RazorBox;
  QSpinBox *Fut1Edit, *Fut2Edit, *RazorEdit;

 protected:
  void setVisible(bool visible) override;
  void showEvent(QShowEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QCheckBox* SwitchBox(const char* name, const char* caption, const char* key, QRect geometry);
  QSpinBox* MarginEdit(const char* name, const char* key, QRect geometry);

  QWidget* main_;
  bool loading_ = false;
  bool placed_ = false;
};
