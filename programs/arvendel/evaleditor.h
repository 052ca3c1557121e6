#pragma once
// The evaluation editor: the six style settings as track bars, and one control per row of the
// evaluation's parameter table, grouped by piece. Every change is written at once into the
// current evaluation object, reached through the table's field functions (never a pointer
// kept from an earlier object: "Restore original" replaces the object).
#include <QPixmap>
#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
struct Param;

class TEvalForm : public QWidget {
  Q_OBJECT
 public:
  explicit TEvalForm(QWidget* parent);

  // Texts of the language (0 Polish, 1 English).
  void ApplyLanguage(int language);
  void SetBackground(const QPixmap& picture);
  // Sets every control from the current values.
  void LoadValues();

  // The control of a parameter row, by control name ("PawnValEdit", "KnightAttBar", ...).
  QSpinBox* SpinEdit(const char* name) const;
  QSlider* Bar(const char* name) const;
  QLineEdit* Box(const char* name) const;
  QCheckBox* CheckBox(const char* name) const;
  // The caption shown for a control (its label, or the check box's own text).
  QString Caption(const char* name) const;

  // One generated control: the parameter row it edits and its widgets.
  struct TControl {
    const Param* Row;
    QString Name;
    int Group;
    QLabel* Label = nullptr;     // caption or glyph
    QSpinBox* Spin = nullptr;    // numbers
    QSlider* Slider = nullptr;   // style settings and attack weights
    QLineEdit* Value = nullptr;  // the box beside a track bar
    QCheckBox* Check = nullptr;  // switches
  };
  const std::vector<TControl>& Controls() const { return controls_; }

  QLabel* Image1;

 protected:
  void showEvent(QShowEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void BuildStyleBlock();
  void BuildParameterControls();
  void AddTrackBar(TControl& c, QRect bar, QRect box);

  std::vector<TControl> controls_;
  bool loading_ = false;
};
