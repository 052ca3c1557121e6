/*
 * Builds an editor window from tables: rows of the engine's parameter lists become controls,
 * placed and named by Places and StyleRows. The constructor makes the style block first, then the
 * parameter controls, and connects the signals of both at the end of that second step. From then
 * on controls_ is the shared list: LoadValues fills the widgets from the engine at each show, with
 * loading_ raised so that nothing is written back, ApplyLanguage sets the captions, and a change
 * by the user goes out through SetParameterValue.
 */
#include "programs/arvendel/evaleditor.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "engine/game/parameters.h"
#include "programs/arvendel/formtexts.h"
#include "programs/arvendel/picturefile.h"
#include "programs/arvendel/pieces.h"
#include "programs/arvendel/texts.h"
#include "programs/config/settings.h"

namespace {

// The values from General to KingGroup are indexes into GroupPlaces, so the two must keep the same
// order.
enum Group { General, PawnGroup, KnightGroup, BishopGroup, RookGroup, QueenGroup, KingGroup };

// Where each parameter's control goes and what it is called; the captions are in the language
// tables under the control name. A row of the parameter table that is not listed here gets a
// control in the general group, captioned with its key; the rows of NoControl get none.
struct TControlPlace {
  const char* Key;
  const char* Name;
  Group InGroup;
  char Glyph;  // the attack rows' piece glyph
};

// The order of the rows is the order on screen: BuildParameterControls sorts by the index in this
// table and stacks each group from the top. Key is compared as a whole with the parameter table's
// key, so a changed spelling sends the row to the general group.
const TControlPlace Places[] = {
    {"P_VALUE_N", "PawnValEdit", PawnGroup, 0},
    {"P_VALUE_DE", "CentPawnValEdit", PawnGroup, 0},
    {"P_VALUE_AH", "RookPawnValEdit", PawnGroup, 0},
    {"P_DOUBLE", "DoubledEdit", PawnGroup, 0},
    {"P_WEAK", "WeakPawnEdit", PawnGroup, 0},
    {"P_BLOCKED_DE", "BlockedDEEd", PawnGroup, 0},
    {"N_VALUE", "KnightValEdit", KnightGroup, 0},
    {"KNIGHT_MOB_UNIT", "KnightMobEdit", KnightGroup, 0},
    {"N_UNSTABLE", "NUnstableEd", KnightGroup, 0},
    {"KNIGHT HINDERS", "NBlockPEd", KnightGroup, 0},
    {"B_VALUE", "BishValEdit", BishopGroup, 0},
    {"B_PAIR", "BishPairEdit", BishopGroup, 0},
    {"B_PINS", "BishPinEdit", BishopGroup, 0},
    {"B_UNSAFE", "BUnstableEd", BishopGroup, 0},
    {"B_NO_FIANCH", "NoFianchEd", BishopGroup, 0},
    {"B_CENT_MISS", "CentColWeakEd", BishopGroup, 0},
    {"K_COLOR_WEAK", "KColorWeakEd", BishopGroup, 0},
    {"R_VALUE", "RookValEdit", RookGroup, 0},
    {"R_OPEN", "RookOpenEdit", RookGroup, 0},
    {"R_HALF", "RookHalfEdit", RookGroup, 0},
    {"R_PRESS_K", "RookKingEdit", RookGroup, 0},
    {"R_PAIR", "RookPairEdit", RookGroup, 0},
    {"K_BLOCK_R", "BlockedRookEd", RookGroup, 0},
    {"Q_VALUE", "QueenValEdit", QueenGroup, 0},
    {"Q_DIST_K", "KQDistEdit", QueenGroup, 0},
    {"Q_EARLY", "QEarlyEdit", QueenGroup, 0},
    {"N_ATTACKS_K", "KnightAttBar", KingGroup, 'm'},
    {"B_ATTACKS_K", "BishAttBar", KingGroup, 'v'},
    {"R_ATTACKS_K", "RookAttBar", KingGroup, 't'},
    {"Q_ATTACKS_K", "QueenAttBar", KingGroup, 'w'},
    {"SCALE MATERIAL", "ScaleMatCheckBox", General, 0},
    {"OUTPOSTS", "OutpostCheckBox", General, 0},
    {"COMBINATIONS", "CombinationCheckBox", General, 0},
    {"EVAL_GRAIN", "GrainEdit", General, 0},
    {"IMBALANCE_CORRECTION", "WoodEdit", General, 0},
};

// The attack bars' boxes keep their own names.
const std::pair<const char*, const char*> AttackBoxes[] = {{"KnightAttBar", "Natt"},
                                                           {"BishAttBar", "BAtt"},
                                                           {"RookAttBar", "RAtt"},
                                                           {"QueenAttBar", "Qatt"}};

// Looked up before Places, so a key standing in both lists gets no control.
const char* const NoControl[] = {"TEMPO",     "P_PROTECTS_K",   "P_DESERTED_K",
                                 "P_RUNNING", "KNIGHT_TRAPPED", "B_TRAP_A7",
                                 "B_TRAP_A6", "K_UNCASTLED",    "ADVANCED PAWN STRUCT"};

// The style block: caption label, the program's and the opponent's setting per row.
struct TStyleRow {
  const char* Label;
  const char* ProgBar;
  const char* ProgEdit;
  const char* ProgKey;
  const char* OppoBar;
  const char* OppoEdit;
  const char* OppoKey;
};
const TStyleRow StyleRows[] = {
    {"ShieldLabel", "ProgShieldBar", "ProgShieldEdit", "MY_PAWN_SHIELD", "OppoShieldBar",
     "OppoShieldEdit", "OPPO_PAWN_SHIELD"},
    {"AttLabel", "ProgAttBar", "ProgAttEdit", "AGGRESSION", "OppoAttBar", "OppoAttEdit", "CAUTION"},
    {"MobLabel", "ProgMobBar", "ProgMobEdit", "FREEDOM", "OppoMobBar", "OppoMobEdit", "RESTRAINT"},
};

// Group headings: the piece glyph letter and the top-left corner of the group.
struct TGroupPlace {
  char Glyph;
  int Left, Top;
};
const TGroupPlace GroupPlaces[] = {
    {0, 10, 150},    {'p', 150, 150}, {'n', 365, 150}, {'b', 580, 150},
    {'r', 150, 384}, {'q', 365, 384}, {'k', 580, 384},
};

// Controls are 22 to 24 pixels high, so a step of 26 leaves a small gap between rows.
constexpr int RowStep = 26;
constexpr int HeadingHeight = 34;
constexpr int LabelWidth = 158;
constexpr int SpinWidth = 54;

const TControlPlace* PlaceOf(const char* key) {
  for (const TControlPlace& p : Places)
    if (std::strcmp(p.Key, key) == 0) return &p;
  return nullptr;
}

bool HasNoControl(const char* key) {
  return std::any_of(std::begin(NoControl), std::end(NoControl),
                     [key](const char* k) { return std::strcmp(k, key) == 0; });
}

// The heading letters are resolved here, giving the piece numbers DrawPiece is called with; other
// letters, such as the 'm', 'v', 't' and 'w' of the attack rows, go to GlyphPieceType.
int PieceTypeOfGlyph(char glyph) {
  switch (glyph) {
    case 'p':
      return 1;
    case 'n':
      return 2;
    case 'b':
      return 3;
    case 'r':
      return 4;
    case 'q':
      return 5;
    case 'k':
      return 6;
    default:
      return GlyphPieceType(QChar(glyph));
  }
}

// A piece glyph of the board's piece set, 24 pixels high: the letters "p" .. "k" draw the
// white (outlined) pieces of the group headings, "m" .. "w" the solid attacking pieces.
class TGlyphLabel : public QLabel {
 public:
  TGlyphLabel(QWidget* parent, char glyph) : QLabel(parent), glyph_(glyph) {
    setProperty("glyph", QString(QChar(glyph)));
    QFont f("Chess Merida");
    f.setBold(true);
    f.setPixelSize(24);
    setFont(f);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool white =
        glyph_ >= 'a' && std::string_view("pnbrqk").find(glyph_) != std::string_view::npos;
    DrawPiece(painter, QRectF(0, 0, 24, 24), PieceTypeOfGlyph(glyph_), white, Qt::white, Qt::black);
  }

 private:
  char glyph_;
};

QLabel* TextLabel(QWidget* parent, const QString& name, QRect geometry) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

QLineEdit* ValueBox(QWidget* parent, const QString& name, QRect geometry) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setGeometry(geometry);
  box->setAlignment(Qt::AlignRight);
  box->setMaxLength(6);
  return box;
}

// Null when no numeric style parameter has this key; BuildStyleBlock then leaves that control out.
const Param* StyleParam(const char* key) {
  return FindParameter(StyleParameters(), key, ParamKind::Number);
}

}  // namespace

TEvalForm::TEvalForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("EvalEditor");
  setWindowTitle("Arvendel - Evaluation function editor");
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setScaledContents(true);
  // The style block has to come first: BuildParameterControls ends by connecting all of controls_,
  // and rows added after it would have no connections. ApplyLanguage needs the finished list and
  // so comes last.
  BuildStyleBlock();
  BuildParameterControls();
  resize(803, 607);
  move(1, 1);
  const QPixmap picture = PictureFile(Settings.BackgroundImage);
  if (!picture.isNull()) SetBackground(picture);
  ApplyLanguage(Language);
}

// Needs c.Row for the range and c.Name for the object name. The box starts with the same name as
// the bar, and the callers then give it a name of its own, which is the one Box looks for.
void TEvalForm::AddTrackBar(TControl& c, QRect bar, QRect box) {
  c.Slider = new QSlider(Qt::Horizontal, this);
  c.Slider->setObjectName(c.Name);
  c.Slider->setGeometry(bar);
  // Setting a range can move the bar off its initial 0. Nothing is connected yet at this point, so
  // such a move does not reach the engine's values.
  c.Slider->setRange(c.Row->Min, c.Row->Max);
  c.Slider->setTickPosition(QSlider::TicksBelow);
  c.Value = ValueBox(this, c.Name, box);
}

void TEvalForm::BuildStyleBlock() {
  TextLabel(this, "ProgramLabel", QRect(190, 8, 250, 18))->setAlignment(Qt::AlignCenter);
  TextLabel(this, "OpponentLabel", QRect(470, 8, 250, 18))->setAlignment(Qt::AlignCenter);
  // Finds the labels made so far: the two headings, and Image1, which shows no text. Run after the
  // rows below, it would make their captions bold as well.
  for (QLabel* heading : findChildren<QLabel*>()) {
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
  }
  int y = 30;
  for (const TStyleRow& r : StyleRows) {
    TextLabel(this, r.Label, QRect(16, y + 5, 170, 20));
    const std::pair<const char*, const char*> sides[] = {{r.ProgBar, r.ProgKey},
                                                         {r.OppoBar, r.OppoKey}};
    int left = 190;
    for (auto [name, key] : sides) {
      const Param* row = StyleParam(key);
      if (!row) continue;
      // Group -1 marks a style control. It has no place in GroupPlaces and no caption widget in
      // TControl, and ApplyLanguage skips it by this sign.
      TControl c{row, name, -1};
      // The two columns start at 190 and 470, under the headings. Bar and box together take 206 +
      // 44 = 250 pixels, the width of a heading.
      AddTrackBar(c, QRect(left, y, 200, 30), QRect(left + 206, y + 4, 44, 22));
      // Compares pointers, not texts: name was copied from r.ProgBar or r.OppoBar, so the address
      // tells the side.
      c.Value->setObjectName(name == r.ProgBar ? r.ProgEdit : r.OppoEdit);
      c.Slider->setTickInterval(25);
      controls_.push_back(c);
      left += 280;
    }
    y += 36;
  }
}

// Works in three passes: collect and sort the rows, create the widgets by kind and group, then set
// tooltips and connect signals for the whole of controls_, the style block included.
void TEvalForm::BuildParameterControls() {
  // The rows in the editor's order; rows the editor does not know follow in the general group.
  std::vector<std::pair<int, const Param*>> rows;
  for (const Param& p : EvaluationParameters()) {
    if (!IsParameterOfThisProgram(p) || HasNoControl(p.Key)) continue;
    const TControlPlace* place = PlaceOf(p.Key);
    // P_DOUBLE gets its index 3; a key not in Places gets 35, the table's size, and so sorts
    // behind the listed ones. The address of the row is kept in controls_, so the parameter table
    // must outlive the window.
    rows.push_back({place ? int(place - Places) : int(std::size(Places)), &p});
  }
  // Unlisted rows all share one index; the stable sort keeps them in the order of the parameter
  // table.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  for (const TGroupPlace& g : GroupPlaces) {
    if (!g.Glyph) continue;
    auto* glyph = new TGlyphLabel(this, g.Glyph);
    glyph->setObjectName(QString("Heading_") + g.Glyph);
    glyph->setGeometry(g.Left, g.Top, 24, 24);
  }
  const TGroupPlace& king = GroupPlaces[KingGroup];
  TextLabel(this, "AttacksLabel", QRect(king.Left + 32, king.Top + 3, 170, 20));

  int used[std::size(GroupPlaces)] = {};
  for (auto [index, row] : rows) {
    const TControlPlace* place = index < int(std::size(Places)) ? &Places[index] : nullptr;
    TControl c{row, place ? place->Name : row->Key, place ? place->InGroup : General};
    const TGroupPlace& g = GroupPlaces[c.Group];
    // The third pawn row, with two already used, lands at 150 + 34 + 2 * 26 = 236. In the general
    // group, which has no heading, this place is provisional, since ApplyLanguage stacks that
    // group again.
    const int top = g.Top + (c.Group == General ? 0 : HeadingHeight) + used[c.Group] * RowStep;
    ++used[c.Group];
    // The kind is tested before the group, so a switch gets a check box in whichever group it
    // stands.
    if (row->Kind == ParamKind::Switch) {
      c.Check = new QCheckBox(this);
      c.Check->setObjectName(c.Name);
      c.Check->setGeometry(g.Left, top, LabelWidth - 10, 22);
    } else if (c.Group == KingGroup) {
      // place is not null here: rows without an entry in Places go to General, never to KingGroup.
      c.Label = new TGlyphLabel(this, place->Glyph);
      c.Label->setObjectName(c.Name + "Glyph");
      c.Label->setGeometry(g.Left, top, 24, 24);
      AddTrackBar(c, QRect(g.Left + 30, top, 130, 24), QRect(g.Left + 164, top + 1, 40, 22));
      for (auto [bar, box] : AttackBoxes)
        if (c.Name == bar) c.Value->setObjectName(box);
      c.Slider->setTickInterval(1);
    } else {
      c.Label = TextLabel(this, c.Name + "Label", QRect(g.Left, top + 2, LabelWidth, 20));
      c.Spin = new QSpinBox(this);
      c.Spin->setObjectName(c.Name);
      c.Spin->setGeometry(g.Left + LabelWidth, top, SpinWidth, 22);
      c.Spin->setRange(ParamLowest(*row), ParamHighest(*row));
    }
    controls_.push_back(c);
  }

  for (TControl& c : controls_) {
    // The configuration key, as the files and the other tools name the parameter.
    const QString key = QString::fromUtf8(c.Row->Key);
    for (QWidget* w : {static_cast<QWidget*>(c.Spin), static_cast<QWidget*>(c.Slider),
                       static_cast<QWidget*>(c.Check)})
      if (w) w->setToolTip(key);
  }
  // Connected only now, when ranges are set and the list is complete. The lambdas copy the row and
  // widget pointers, because c is just a reference to an element of controls_.
  for (TControl& c : controls_) {
    const Param* row = c.Row;
    if (c.Slider)
      connect(c.Slider, &QSlider::valueChanged, this, [this, row, box = c.Value](int v) {
        // The box follows the bar during loading too; loading_ holds back only the write to the
        // engine.
        box->setText(QString::number(v));
        if (!loading_) SetParameterValue(*row, v);
      });
    // A value typed into the box beside a bar moves the bar (held to its range) when the
    // box is left or Return is pressed; text that is no number gives the bar's value back.
    if (c.Slider && c.Value)
      connect(c.Value, &QLineEdit::editingFinished, this, [bar = c.Slider, box = c.Value] {
        bool number = false;
        const int v = box->text().trimmed().toInt(&number);
        if (number) bar->setValue(std::clamp(v, bar->minimum(), bar->maximum()));
        // Needed even after a number: a bar already at its maximum of 10 does not move for a typed
        // 50, sends no valueChanged, and the box would keep the 50.
        box->setText(QString::number(bar->value()));
      });
    if (c.Spin)
      connect(c.Spin, &QSpinBox::valueChanged, this, [this, row](int v) {
        if (!loading_) SetParameterValue(*row, v);
      });
    if (c.Check)
      connect(c.Check, &QCheckBox::toggled, this, [this, row](bool on) {
        if (!loading_) SetParameterValue(*row, on ? 1 : 0);
      });
  }
}

// Filling a widget fires the same signals as a user's change. Without loading_, a value outside a
// widget's range would be held to that range and written back, altering the engine's setting just
// by showing the window.
void TEvalForm::LoadValues() {
  loading_ = true;
  for (TControl& c : controls_) {
    const int32_t v = ParameterValue(*c.Row);
    if (c.Slider) {
      c.Slider->setValue(v);
      // The bar sends no signal when it already stands at v, so the box is filled here as well. It
      // shows v itself, even where the bar had to stop at its limit.
      c.Value->setText(QString::number(v));
    }
    if (c.Spin) c.Spin->setValue(v);
    if (c.Check) c.Check->setChecked(v != 0);
  }
  loading_ = false;
}

// Any number other than 1 selects the texts of language 0. A control without a text in the table
// is captioned with its parameter key, so new rows show up readable.
void TEvalForm::ApplyLanguage(int language) {
  const std::span<const TControlText> texts = EditorTextsOf(language == 1 ? 1 : 0).EvalEditor;
  ApplyControlTexts(this, texts);
  auto textOf = [&](const QString& name) -> std::optional<QString> {
    for (const TControlText& t : texts)
      if (name == QLatin1String(t.Name)) {
        QString s = QString::fromUtf8(t.Text);
        // Line breaks become single line feeds, which the height calculation below counts.
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return s;
      }
    return std::nullopt;
  };
  // The general group is stacked again: a caption may take several lines.
  const TGroupPlace& general = GroupPlaces[General];
  int y = general.Top;
  for (TControl& c : controls_) {
    if (c.Group < 0) continue;
    const QString text = textOf(c.Name).value_or(QString::fromUtf8(c.Row->Key));
    if (c.Check) c.Check->setText(text);
    // Only captions beside a number box are set; the glyph labels of the attack rows have a slider
    // instead and keep their drawing.
    if (c.Label && c.Spin) c.Label->setText(text);
    if (c.Group != General) continue;
    if (c.Check) {
      c.Check->move(general.Left, y);
      y += RowStep;
    } else if (c.Spin) {
      // 16 pixels for each caption line. With two lines the height is 32, the number box stands at
      // y + 40 and the next control starts at y + 70, 8 pixels below the box.
      const int height = 16 * int(text.count('\n') + 1);
      c.Label->setGeometry(general.Left, y + 6, LabelWidth - 10, height);
      c.Spin->setGeometry(general.Left, y + 8 + height, 70, 22);
      y += height + 38;
    }
  }
}

void TEvalForm::SetBackground(const QPixmap& picture) {
  Image1->setPixmap(picture);
}

// Reads the values anew at each show, since they may have changed while the window was hidden.
void TEvalForm::showEvent(QShowEvent* event) {
  LoadValues();
  QWidget::showEvent(event);
}

void TEvalForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The picture fills the client area: the window frame is not part of the widget here.
  Image1->setGeometry(rect());
  // Behind its siblings, so that the picture does not cover the controls.
  Image1->lower();
}

// These lookups go by widget type and object name together and give null when nothing matches. A
// box beside a bar answers to its own name, "ProgAttEdit" and not "ProgAttBar".
QSpinBox* TEvalForm::SpinEdit(const char* name) const {
  return findChild<QSpinBox*>(name);
}

QSlider* TEvalForm::Bar(const char* name) const {
  return findChild<QSlider*>(name);
}

QLineEdit* TEvalForm::Box(const char* name) const {
  return findChild<QLineEdit*>(name);
}

QCheckBox* TEvalForm::CheckBox(const char* name) const {
  return findChild<QCheckBox*>(name);
}

QString TEvalForm::Caption(const char* name) const {
  for (const TControl& c : controls_)
    if (c.Name == QLatin1String(name)) return c.Check ? c.Check->text() : c.Label->text();
  return QString();
}
