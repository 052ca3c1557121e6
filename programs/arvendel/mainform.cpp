#include "programs/arvendel/mainform.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include "engine/game/analysis.h"
#include "engine/game/clock.h"
#include "engine/game/frontend.h"
#include "engine/game/init.h"
#include "engine/game/randomfile.h"
#include "programs/arvendel/boardgrid.h"
#include "programs/arvendel/bookunit.h"
#include "programs/arvendel/colours.h"
#include "programs/arvendel/debugwindow.h"
#include "programs/arvendel/dumpunit.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/evaleditor.h"
#include "programs/arvendel/icons.h"
#include "programs/arvendel/names.h"
#include "programs/arvendel/pgnchooser.h"
#include "programs/arvendel/picturefile.h"
#include "programs/arvendel/promunit.h"
#include "programs/arvendel/searched.h"
#include "programs/arvendel/texts.h"
#include "programs/arvendel/windowoutput.h"
#include "programs/config/settings.h"

namespace {

// The client area below the menu at its smallest (the size the window opens with); the
// analysis toggle shows or hides its lower band. A larger window scales the layout.
constexpr int ClientWidth = 583;
constexpr int ClientFullHeight = 545;
constexpr int ClientShortHeight = 445;
constexpr int PaneFontSize = 8;
constexpr int StatusFontSize = 16;
// The toolbar keeps its height; below it everything grows with the window. The side column
// (clock panel, game and status panes) also takes the width that the board does not need.
constexpr int ToolBarHeight = 29;
constexpr int SideColumnLeft = 392;
constexpr int SideColumnWidth = 177;
constexpr int SideColumnMargin = 14;
// The lower panes reach down to this margin above the window's bottom edge.
constexpr int BottomMargin = 16;
constexpr int BoardLeft = 24;
constexpr int BoardTop = 48;
// The background picture leaves a strip at the right edge, as at the smallest size.
constexpr int BackgroundRightStrip = 6;
// With the analysis pane hidden, the status pane stands below a shorter game pane in the side
// column, down to the bottom margin.
constexpr QRect ShortGameMemo(392, 160, 177, 196);
constexpr QRect ShortInfoMemo(392, 364, 177, 65);

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect geometry,
                  int pixelSize, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  QFont f = label->font();
  if (pixelSize > 0) f.setPixelSize(pixelSize);
  f.setBold(bold);
  label->setFont(f);
  label->setAlignment(Qt::AlignCenter);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

QFrame* MakeBevel(QWidget* parent, const char* name, QRect geometry) {
  auto* bevel = new QFrame(parent);
  bevel->setObjectName(name);
  bevel->setGeometry(geometry);
  bevel->setFrameShape(QFrame::Panel);
  bevel->setFrameShadow(QFrame::Raised);
  bevel->setLineWidth(2);
  return bevel;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, QRect geometry, bool scrollBar) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setGeometry(geometry);
  memo->setReadOnly(true);
  // The panes take no keyboard focus: the arrow, Home and End keys walk the game.
  memo->setFocusPolicy(Qt::NoFocus);
  memo->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  memo->setFrameShape(QFrame::Panel);
  memo->setFrameShadow(QFrame::Sunken);
  QFont f = memo->font();
  f.setPointSize(PaneFontSize);
  memo->setFont(f);
  return memo;
}

}  // namespace

TForm1::TForm1() {
  setObjectName("Form1");
  setWindowTitle(ProgramVersion);
  setWindowIcon(AppIcon());
  ShowMessage = [this](const QString& text) { QMessageBox::information(this, "Arvendel", text); };
  Confirm = [this](const QString& text) {
    // The answers in the language shown, not the toolkit's own.
    const TLanguageTexts& t = TextsOf(shownLanguage_);
    QMessageBox box(QMessageBox::Question, "Arvendel", text, QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(QString::fromUtf8(t.Yes), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(QString::fromUtf8(t.No), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
  };
  PickColour = [this](const QColor& initial) -> std::optional<QColor> {
    const QColor c = QColorDialog::getColor(initial, this);
    if (!c.isValid()) return std::nullopt;
    return c;
  };
  PickPgnFile = [this](bool save) {
    const TPgnTexts& t = PgnTextsOf(shownLanguage_);
    const QString filter = QString::fromUtf8(t.FileFilter);
    return save ? QFileDialog::getSaveFileName(this, QString::fromUtf8(t.SaveTitle), {}, filter)
                : QFileDialog::getOpenFileName(this, QString::fromUtf8(t.LoadTitle), {}, filter);
  };
  RunPgnChooser = [](TPgnChooser& chooser) {
    return chooser.exec() == QDialog::Accepted ? chooser.Chosen() : -1;
  };
  output_ = new TWindowOutput(this);
  BuildControls();
  BuildMenus();
  BuildToolbar();
  FormCreate();
  // The other windows, in their creation order.
  PromForm = new TPromForm(this);
  BookEditor = new TBookEditor(this);
  NameDialog = new TNameDialog(this);
  EvalForm = new TEvalForm(this);
  DebugForm = new TDebugForm(this);
  SearchEditor = new TSearchEditor(this);
  DumpForm = new TDumpForm(this);
  DumpForm->DumpEnded = [this] { TreeDump = false; };
  ReloadBackground();
  ApplyTexts(Language);
  Client->setMinimumSize(ClientWidth, ClientFullHeight);
  resize(minimumSizeHint());
  LayOut();
}

TForm1::~TForm1() {
  Timer1->stop();
  FreeEngineObjects();
  SetOutput(nullptr);
  delete output_;
}

void TForm1::BuildControls() {
  Client = new QWidget(this);
  Client->setObjectName("Client");
  Client->resize(ClientWidth, ClientFullHeight);
  Client->installEventFilter(this);
  setCentralWidget(Client);

  Image1 = new QLabel(Client);
  Image1->setObjectName("Image1");
  Image1->setGeometry(0, 0, 577, 545);
  Image1->setScaledContents(true);

  ToolBar1 = new QToolBar(Client);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setGeometry(0, 0, ClientWidth, ToolBarHeight);
  ToolBar1->setIconSize(QSize(20, 20));
  ToolBar1->setMovable(false);
  ToolBar1->setAutoFillBackground(true);

  BoardGrid = new TBoardGrid(Client);
  BoardGrid->setObjectName("BoardGrid");
  BoardGrid->setGeometry(BoardLeft, BoardTop, 353, 353);
  connect(BoardGrid, &TBoardGrid::CellPressed, this, &TForm1::BoardGridMouseDown);
  connect(BoardGrid, &TBoardGrid::CellReleased, this, &TForm1::BoardGridMouseUp);

  Bevel1 = MakeBevel(Client, "Bevel1", QRect(392, 48, 177, 97));
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setFrameShape(QFrame::StyledPanel);
  Bevel1->setAutoFillBackground(true);
  WhiteClockBevel = MakeBevel(Client, "WhiteClockBevel", QRect(400, 80, 80, 57));
  BlackClockBevel = MakeBevel(Client, "BlackClockBevel", QRect(482, 80, 80, 57));
  WPName = MakeLabel(Client, "WPName", "White", QRect(400, 56, 80, 18), 0, true);
  BPName = MakeLabel(Client, "BPName", "Black", QRect(482, 56, 80, 18), 0, true);
  WTime = MakeLabel(Client, "WTime", "00:00", QRect(402, 86, 76, 22), 16, true);
  BTime = MakeLabel(Client, "BTime", "00:00", QRect(484, 86, 76, 22), 16, true);
  WMoveTime = MakeLabel(Client, "WMoveTime", "00:00", QRect(402, 110, 76, 22), 16, true);
  BmoveTime = MakeLabel(Client, "BmoveTime", "00:00", QRect(484, 110, 76, 22), 16, true);

  AnMemo = MakeMemo(Client, "AnMemo", QRect(24, 424, 353, 105), true);
  GameMemo = MakeMemo(Client, "GameMemo", QRect(392, 160, 177, 241), true);
  InfoMemo = MakeMemo(Client, "InfoMemo", QRect(392, 424, 177, 105), false);
  InfoMemo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

  // The places at the smallest size, from which every larger size is laid out.
  for (QWidget* w : std::initializer_list<QWidget*>{Bevel1, WhiteClockBevel, BlackClockBevel,
                                                    WPName, BPName, WTime, BTime, WMoveTime,
                                                    BmoveTime, AnMemo, GameMemo, InfoMemo})
    places_.push_back({w, w->geometry(), w->font()});

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

// Start-up of the program, in its fixed order.
void TForm1::FormCreate() {
  SetOutput(output_);
  SeedRandom();
  SetDefaultStyleWeights();
  LoadOrCreateRandomFile();
  CreateEngineObjects();
  ReadConfigFile("arvendel.ini");
  ApplyStartMarks();
  MarkStrength();
  LoadBooksAndComments();
  // A data file refused while loading (a FIFO or a device at its name) stays named in the
  // status pane, which the start-up otherwise leaves empty.
  const QString refused = InfoMemo->toPlainText();
  InitEngineTables();
  SetCountdown(0);  // no per-game item is checked: the game clocks count up
  SetUpNewGame();
  SetEngineStopped(false);
  ShowPosition(GameBoardText());
  AnMemo->clear();
  GameMemo->clear();
  InfoMemo->clear();
  if (!refused.isEmpty()) SetInfoText(refused);
  RefreshView();
  ApplyPaneColours();
  ApplyLanguage();
  move(1, 1);
  Timer1->start();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!quitConfirmed_ && !ConfirmGivingUp(false)) {
    event->ignore();
    return;
  }
  quitConfirmed_ = true;
  quitting_ = true;
  // An analysis or the scoring of a game ends with the window.
  if (analysing_ || scoringGame_) {
    analysing_ = false;
    RequestSearchStop();
  }
  ClearEndMarks();
  SendCommand("st 1");
  if (EngineIsThinking() || promotionWaiting_) {
    // The search (or the chooser's wait) is still on the stack: it ends now, and the window
    // closes once it has returned.
    quitPending_ = true;
    RequestSearchStop();
    if (PromForm->isVisible()) PromForm->hide();
    event->ignore();
    return;
  }
  closing_ = true;
  Timer1->stop();
  // The program ends with its main window, also when other windows are open.
  for (QWidget* w : std::initializer_list<QWidget*>{PromForm, BookEditor, NameDialog, EvalForm,
                                                    DebugForm, SearchEditor, DumpForm})
    if (w) w->hide();
  event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Client && event->type() == QEvent::Resize) LayOut();
  // A click on a move of the game pane shows the game at that move.
  if (GameMemo && watched == GameMemo->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      const int ply =
          PanePlyAt(GameMemo->cursorForPosition(mouse->position().toPoint()).position());
      if (ply >= 0) JumpToPly(ply);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

double TForm1::Scale() const {
  return scale_;
}

void TForm1::LayOut() {
  const int width = Client->width(), height = Client->height();
  const int band = baseHeight_ - ToolBarHeight;
  scale_ = std::max(1.0, std::min(double(width) / ClientWidth,
                                  double(height - ToolBarHeight) / std::max(1, band)));
  const double s = scale_;
  auto scaled = [s](int v) { return int(std::lround(v * s)); };
  auto top = [&](int y) { return ToolBarHeight + scaled(y - ToolBarHeight); };
  Image1->setGeometry(0, 0, std::max(0, width - BackgroundRightStrip), height);
  ToolBar1->setGeometry(0, 0, width, ToolBarHeight);
  const int sideLeft = scaled(SideColumnLeft);
  const double sideScale =
      std::max(s, double(width - sideLeft - scaled(SideColumnMargin)) / SideColumnWidth);
  const bool shortLayout = baseHeight_ == ClientShortHeight;
  for (const TPlace& p : places_) {
    QRect r = p.Base;
    if (shortLayout && p.Widget == GameMemo) r = ShortGameMemo;
    if (shortLayout && p.Widget == InfoMemo) r = ShortInfoMemo;
    QRect g;
    if (r.x() >= SideColumnLeft)
      g.setRect(sideLeft + int(std::lround((r.x() - SideColumnLeft) * sideScale)), top(r.y()),
                int(std::lround(r.width() * sideScale)), scaled(r.height()));
    else
      g.setRect(scaled(r.x()), top(r.y()), scaled(r.width()), scaled(r.height()));
    // The lower panes reach down to the bottom margin, however tall the window is.
    if (r.y() + r.height() + BottomMargin == baseHeight_)
      g.setBottom(height - 1 - scaled(BottomMargin));
    p.Widget->setGeometry(g);
    if (p.Widget == AnMemo || p.Widget == GameMemo || p.Widget == InfoMemo) continue;
    QFont f = p.Font;
    if (f.pixelSize() > 0)
      f.setPixelSize(scaled(f.pixelSize()));
    else
      f.setPointSizeF(f.pointSizeF() * s);
    p.Widget->setFont(f);
  }
  for (QPlainTextEdit* memo : {AnMemo, GameMemo}) {
    QFont f = memo->font();
    f.setPointSizeF(PaneFontSize * s);
    memo->setFont(f);
  }
  SetStatusFontSize(statusPoints_);
  LayOutBoard();
}

void TForm1::LayOutBoard() {
  const TWindowSettings& st = Settings;
  TBoardGrid& g = *BoardGrid;
  const double s = scale_;
  // Whole pixels for every cell and line, so that the squares stay equal and their borders
  // sharp at any size.
  const int cellWidth = std::clamp(st.SquareWidth, 8, 400);
  const int cellHeight = std::clamp(st.SquareHeight, 8, 400);
  const int line = std::clamp(st.BoardLineWidth, 0, 20);
  const int boardWidth = std::clamp(st.BoardWidth, 40, 2000);
  const int boardHeight = std::clamp(st.BoardHeight, 40, 2000);
  g.CellWidth = int(cellWidth * s);
  g.CellHeight = int(cellHeight * s);
  g.LineWidth = int(std::lround(line * s));
  g.GlyphSize = int(std::lround(std::clamp(st.ChessFontSize, 4, 400) * s));
  // The strip beyond the cells carries the coordinates; it grows with the board.
  const int spareX = std::max(0, boardWidth - 8 * (cellWidth + line));
  const int spareY = std::max(0, boardHeight - 8 * (cellHeight + line));
  g.setGeometry(int(std::lround(BoardLeft * s)),
                ToolBarHeight + int(std::lround((BoardTop - ToolBarHeight) * s)),
                8 * (g.CellWidth + g.LineWidth) + int(std::lround(spareX * s)),
                8 * (g.CellHeight + g.LineWidth) + int(std::lround(spareY * s)));
  g.update();
}

void TForm1::AfterEngineWork() {
  // Nothing while a search is still on the stack (an engine move, a hint, an analysis).
  if (SearchInProgress() || promotionWaiting_) return;
  ClearSearchStop();
  if (restorePending_) {
    restorePending_ = false;
    Restoreoriginal1Click();
  }
  if (quitPending_) {
    quitPending_ = false;
    QTimer::singleShot(0, this, [this] { close(); });
  }
  if (flaggedSide_ >= 0) {
    const int side = flaggedSide_;
    flaggedSide_ = -1;
    LoseOnTime(side);
  }
}

void TForm1::SendCommand(const std::string& line) {
  RunCommand(line);
  // A new game's clocks start afresh on the screen too, not at each side's first tick; it is
  // the program's own game, not one loaded from a file, and the last game's thinking goes.
  if (line == "new") {
    for (QLabel* clock : {WMoveTime, BmoveTime})
      clock->setText(QString::fromStdString(FormatClock(0)));
    ShowGameClocks();
    loadedGame_.reset();
    AnMemo->clear();
  }
  ShowEngineState();
  AfterEngineWork();
}

bool TForm1::GameBusy() const {
  return EngineIsThinking() || promotionWaiting_;
}

void TForm1::ShowPanes(bool shown) {
  const int base = shown ? ClientFullHeight : ClientShortHeight;
  if (base == baseHeight_) return;
  // The window keeps the scale it has: it grows or shrinks by the band at that scale.
  const int target = height() + int(std::lround((base - baseHeight_) * scale_));
  baseHeight_ = base;
  Client->setMinimumSize(ClientWidth, base);
  setMinimumSize(minimumSizeHint());
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) resize(width(), target);
  LayOut();
}

// ---- Board view ----

void TForm1::ShowPosition(const std::string& text) {
  TBoardGrid& g = *BoardGrid;
  for (int c = 0; c < 8; ++c)
    for (int r = 0; r < 8; ++r) {
      g.Cells[c][r] = QChar();
      g.SquareShade[c][r] = (c % 2) == (r % 2);
    }
  static const char* const letters = "PNBRQK";
  static const char glyphs[] = "omvtwl";
  int column = 0, row = 0;
  for (char ch : text) {
    if (row > 7 || (row == 7 && column >= 8)) break;
    if (ch == '/') {
      column = 0;
      ++row;
      continue;
    }
    if (ch >= '1' && ch <= '8') {
      column += ch - '0';
      continue;
    }
    const char upper = char(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    const char* found = std::strchr(letters, upper);
    if (!found || *found == 0) break;
    if (column < 8) {
      g.Cells[column][row] = QChar(glyphs[found - letters]);
      g.PieceSide[column][row] = ch == upper ? 1 : 0;
    }
    ++column;
  }
  g.update();
}

void TForm1::InvertPieceStruct() {
  TBoardGrid& g = *BoardGrid;
  for (int c = 0; c < 8; ++c)
    for (int r = 0; r < 4; ++r) {
      std::swap(g.Cells[c][r], g.Cells[7 - c][7 - r]);
      std::swap(g.PieceSide[c][r], g.PieceSide[7 - c][7 - r]);
    }
  g.update();
}

void TForm1::RefreshView() {
  // During a search the global position is the search's current node: the board keeps the
  // game position it shows, and only the display settings are applied.
  if (!SearchInProgress()) {
    ShowPosition(GameBoardText());
    if (Invert1->isChecked()) InvertPieceStruct();
    BoardGrid->Turned = Invert1->isChecked();
    MarkLastMove();
    ShowResultInPane();
    MarkCurrentMove();
    if (BookEditor1->isChecked() && BookEditor) BookEditor->Refresh();
  }
  const TWindowSettings& s = Settings;
  TBoardGrid& g = *BoardGrid;
  g.Background = WinColour(s.BoardBgColor, QColor(192, 192, 192));
  g.LightSquares = WinColour(s.LightSquares, QColor(192, 192, 192));
  g.DarkSquares = WinColour(s.DarkSquares, QColor(128, 128, 128));
  g.WhitePieces = WinColour(s.WhitePieces, Qt::white);
  g.BlackPieces = WinColour(s.BlackPieces, Qt::black);
  LayOutBoard();
  SetClockLabels();
  ApplyPaneColours();
  ShowEngineState();
}

void TForm1::MarkLastMove() {
  TBoardGrid& g = *BoardGrid;
  g.LastFromColumn = g.LastFromRow = g.LastToColumn = g.LastToRow = -1;
  const std::optional<TMoveSquares> m = LastMoveSquares();
  if (!m) return;
  const bool turned = Invert1->isChecked();
  auto cell = [turned](int file, int rank, int* column, int* row) {
    *column = turned ? 7 - file : file;
    *row = turned ? rank : 7 - rank;
  };
  cell(m->FromFile, m->FromRank, &g.LastFromColumn, &g.LastFromRow);
  cell(m->ToFile, m->ToRank, &g.LastToColumn, &g.LastToRow);
}

void TForm1::SetClockLabels() {
  const QColor dark = WinColour(Settings.DarkFontColor, Qt::black);
  const QColor light = WinColour(Settings.LightFontColor, QColor(128, 128, 128));
  SetTextColour(WTime, dark);
  SetTextColour(BTime, dark);
  SetTextColour(WMoveTime, light);
  SetTextColour(BmoveTime, light);
}

void TForm1::ApplyPaneColours() {
  const QColor back = WinColour(Settings.WindowColor, Qt::white);
  const QColor text = WinColour(Settings.WindowFontColor, Qt::black);
  for (QPlainTextEdit* memo : {AnMemo, GameMemo, InfoMemo}) {
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    memo->setPalette(p);
  }
}

void TForm1::ReloadBackground() {
  const QPixmap picture = PictureFile(Settings.BackgroundImage);
  if (picture.isNull()) return;
  background_ = picture;
  Image1->setPixmap(picture);
  if (BookEditor) BookEditor->SetBackground(picture);
  if (SearchEditor) SearchEditor->SetBackground(picture);
  if (EvalForm) EvalForm->SetBackground(picture);
}

void TForm1::SetStatusFontSize(int points) {
  statusPoints_ = points;
  QFont f = InfoMemo->font();
  f.setPointSizeF(points * scale_);
  // The large announcements use a narrow face, so that the longest word fits the pane.
  f.setStretch(points > PaneFontSize ? QFont::Condensed : QFont::AnyStretch);
  InfoMemo->setFont(f);
}

void TForm1::ShowStatus(const QString& text) {
  SetStatusFontSize(StatusFontSize);
  InfoMemo->setPlainText(text);
  InfoMemo->repaint();
}

void TForm1::SetInfoText(const QString& text) {
  SetStatusFontSize(PaneFontSize);
  InfoMemo->setPlainText(text);
}

void TForm1::AddAnalysisLine(const QString& text) {
  const QString old = AnMemo->toPlainText();
  AnMemo->setPlainText(old.isEmpty() ? text + "\n" : text + "\n" + old);
}

bool TForm1::SaveScreenshot(const QString& file) {
  QPixmap shot = grab();
  return shot.save(file, "PNG");
}
