/*
 * Lets the user change search parameters while the window is open. The constructor ties each
 * control to its parameter row, both through a "param" property and through the signal handler, so
 * a user's change goes straight into the parameter. LoadValues goes the other way, on every show,
 * with loading_ set so that filling the controls does not write back. The window places itself
 * beside the main window once, before it first appears.
 */
#include "programs/arvendel/searched.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>
#include <climits>

#include "programs/config/settings.h"
#include "engine/game/parameters.h"
#include "programs/arvendel/formtexts.h"
#include "programs/arvendel/placement.h"
#include "programs/arvendel/texts.h"

namespace {

// The row of the search table with this key and kind (FUT_1, FUT_2 and RAZOR have a switch row
// and a margin row under one key).
const Param* SearchParam(const char* key, ParamKind kind) {
  return FindParameter(SearchParameters(), key, kind);
}

}  // namespace

TSearchEditor::TSearchEditor(QWidget* main) : QWidget(main, Qt::Window), main_(main) {
  setObjectName("SearchEditor");
  setWindowTitle("Search Editor");
  resize(188, 311);

  // Created first so that it lies beneath the controls made after it; siblings stack in order of
  // creation.
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setScaledContents(true);
  Image1->setGeometry(0, 0, 173, 271);

  PVSBox = SwitchBox("PVSBox", "PVS", "PVS", QRect(16, 12, 160, 20));
  IIDBox = SwitchBox("IIDBox", "IID", "IID", QRect(16, 36, 160, 20));
  LMRBox = SwitchBox("LMRBox", "LMR", "LMR", QRect(16, 60, 160, 20));
  StaticBox = SwitchBox("StaticBox", "Static Pruning", "Static Pruning", QRect(16, 84, 168, 20));
  HashPVBox = SwitchBox("HashPVBox", "Hash in PV", "Hash in PV", QRect(16, 108, 168, 20));

  AspLabel = new QLabel("Aspiration window", this);
  AspLabel->setObjectName("AspLabel");
  AspLabel->setGeometry(16, 140, 160, 18);
  AspLabel->setAttribute(Qt::WA_TranslucentBackground);
  AspEdit = MarginEdit("AspEdit", "ASPIRATION_WINDOW", QRect(16, 160, 81, 24));

  Fut1Box = SwitchBox("Fut1Box", "Futility 1", "FUT_1", QRect(16, 200, 90, 20));
  Fut1Edit = MarginEdit("Fut1Edit", "FUT_1", QRect(106, 198, 70, 24));
  Fut2Box = SwitchBox("Fut2Box", "Futility 2", "FUT_2", QRect(16, 232, 90, 20));
  Fut2Edit = MarginEdit("Fut2Edit", "FUT_2", QRect(106, 230, 70, 24));
  RazorBox = SwitchBox("RazorBox", "Razoring", "RAZOR", QRect(16, 264, 90, 20));
  RazorEdit = MarginEdit("RazorEdit", "RAZOR", QRect(106, 262, 70, 24));

  ApplyLanguage(Language);
}

// Makes a check box bound to the switch row of the key. If no such row is found, p is null and the
// box still appears but reads and writes nothing.
QCheckBox* TSearchEditor::SwitchBox(const char* name, const char* caption, const char* key,
                                    QRect geometry) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(name);
  box->setGeometry(geometry);
  box->setAttribute(Qt::WA_TranslucentBackground);
  const Param* p = SearchParam(key, ParamKind::Switch);
  // LoadValues finds the row again through this property, so both places must use the type const
  // void*.
  box->setProperty("param", QVariant::fromValue(static_cast<const void*>(p)));
  connect(box, &QCheckBox::toggled, this, [this, p](bool on) {
    if (!loading_ && p) SetParameterValue(*p, on ? 1 : 0);
  });
  return box;
}

QSpinBox* TSearchEditor::MarginEdit(const char* name, const char* key, QRect geometry) {
  auto* edit = new QSpinBox(this);
  edit->setObjectName(name);
  edit->setGeometry(geometry);
  const Param* p = SearchParam(key, ParamKind::Number);
  // Set before the signal is connected: a lowest value above 0 moves the box off its initial 0,
  // and that change must not be written into the parameter.
  if (p) edit->setRange(ParamLowest(*p), ParamHighest(*p));
  edit->setProperty("param", QVariant::fromValue(static_cast<const void*>(p)));
  connect(edit, &QSpinBox::valueChanged, this, [this, p](int value) {
    if (!loading_ && p) SetParameterValue(*p, value);
  });
  return edit;
}

// Walks all child controls, so a new box made by SwitchBox or MarginEdit is loaded without any
// change here.
void TSearchEditor::LoadValues() {
  // setChecked and setValue emit the same signals as a user's change. Without the flag, a
  // parameter outside the box's range would be clamped by the box and written back altered.
  loading_ = true;
  for (QCheckBox* box : findChildren<QCheckBox*>())
    if (auto* p = static_cast<const Param*>(box->property("param").value<const void*>()))
      box->setChecked(ParameterValue(*p) != 0);
  for (QSpinBox* edit : findChildren<QSpinBox*>())
    if (auto* p = static_cast<const Param*>(edit->property("param").value<const void*>()))
      edit->setValue(ParameterValue(*p));
  loading_ = false;
}

void TSearchEditor::ApplyLanguage(int language) {
  // Every language other than 1 falls back to the texts of 0, so the index stays within the two
  // languages.
  ApplyControlTexts(this, EditorTextsOf(language == 1 ? 1 : 0).SearchEditor);
}

void TSearchEditor::SetBackground(const QPixmap& picture) {
  Image1->setPixmap(picture);
}

void TSearchEditor::setVisible(bool visible) {
  // Just right of the main window, at the top of the screen, the first time it is shown;
  // placed before the window exists, so that the position is that of its frame.
  if (visible && !placed_) {
    // Set once and never cleared, so a window the user has moved keeps its place when it is hidden
    // and shown again.
    placed_ = true;
    PlaceBeside(this, main_);
  }
  QWidget::setVisible(visible);
}

void TSearchEditor::showEvent(QShowEvent* event) {
  // Reloading on each show picks up parameters that were changed elsewhere while the window was
  // hidden.
  LoadValues();
  QWidget::showEvent(event);
}

void TSearchEditor::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The picture fills the client area: the window frame is not part of the widget here.
  Image1->setGeometry(rect());
}
