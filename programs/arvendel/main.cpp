// Arvendel's entry point. Without arguments it opens the main window, with a file name the
// window with that PGN file's game; the options print the version, an evaluation report or a
// screenshot without needing a user at the screen.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/game/frontend.h"
#include "engine/game/init.h"
#include "engine/game/randomfile.h"
#include "engine/game/setup.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/mainform.h"
#include "programs/arvendel/texts.h"
#include "programs/arvendel/windowsize.h"
#include "programs/config/datafolder.h"

namespace {

// The program works in the folder it was started in when that holds the data (books, layouts,
// pictures), otherwise in a per-user copy of the installed data.
const DataFolderPlaces DataPlaces = {.Markers = {"books", "graf"},
                                     .Installed = {ARVENDEL_DATA_FROM_PROGRAM},
                                     .UserFolder = "arvendel"};

void PrintHelp() {
  std::puts("Usage: arvendel [OPTION | FILE.pgn]");
  std::puts("  (no option)                  open the chess window");
  std::puts("  FILE.pgn                     open the chess window with the game of a PGN file");
  std::puts("  --version                    print the version");
  std::puts("  --report [MOVE ...]          print the evaluation details after the moves");
  std::puts("  --screenshot FILE [SHOT-OPTION ...] [MOVE ...]");
  std::puts("                               save a picture of the window after the moves;");
  std::puts("                               shot options: --think DEPTH (the engine moves),");
  std::puts("                               --item NAME (choose the menu item NAME, e.g.");
  std::puts("                               Wood1 or Bookoff1), --turned, --english, --polish,");
  std::puts("                               --size WIDTHxHEIGHT (the window's size, e.g.");
  std::puts("                               900x800), --maximized (the window fills the");
  std::puts("                               screen), --menu NAME (open the menu NAME, e.g.");
  std::puts("                               Game1 or Settings1/Bookstyle1; needs a real");
  std::puts("                               display)");
  std::puts("  --help                       print this text");
}

// Prints a text of the engine with the console's line ends.
void PrintText(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  std::printf("%s\n", out.c_str());
}

int ReportCommand(const std::vector<std::string>& moves) {
  EnterDataFolder(DataPlaces);
  LoadOrCreateRandomFile();
  CreateEngineObjects();
  InitEngineTables();
  std::string error;
  if (!PlayMovesFromStart(moves, &error)) {
    std::fprintf(stderr, "arvendel: %s\n", error.c_str());
    return 2;
  }
  const EvaluationTexts texts = EvaluationDetails();
  PrintText(texts.General);
  std::puts("");
  PrintText(texts.White);
  PrintText(texts.Black);
  FreeEngineObjects();
  return 0;
}

// Maximises the window and waits for the window system to give it the screen. Without a
// window manager nobody does: the window then takes the screen's free area itself.
void ShowMaximized(QWidget& form) {
  form.showMaximized();
  const QRect screen = form.screen()->availableGeometry();
  QElapsedTimer waited;
  waited.start();
  while (form.width() < screen.width() * 9 / 10 && waited.elapsed() < 2000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  if (form.width() < screen.width() * 9 / 10) form.setGeometry(screen);
  QApplication::processEvents();
}

int ScreenshotCommand(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "arvendel: --screenshot needs a file name\n");
    return 2;
  }
  // The name counts from the folder the program was started in, not from the data folder.
  const QString file = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
  int thinkDepth = 0;
  bool turned = false;
  std::vector<std::string> items;
  int language = -1;
  std::string menuName;
  QSize size;
  bool maximized = false;
  std::vector<std::string> moves;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--think" && i + 1 < argc)
      thinkDepth = std::atoi(argv[++i]);
    else if (a == "--turned")
      turned = true;
    else if (a == "--item" && i + 1 < argc)
      items.push_back(argv[++i]);
    else if (a == "--english")
      language = 1;
    else if (a == "--polish")
      language = 0;
    else if (a == "--menu" && i + 1 < argc)
      menuName = argv[++i];
    else if (a == "--maximized")
      maximized = true;
    else if (a == "--size" && i + 1 < argc) {
      int w = 0, h = 0;
      char tail = 0;
      if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "arvendel: --size needs WIDTHxHEIGHT, e.g. 900x800\n");
        return 2;
      }
      size = QSize(w, h);
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "arvendel: unknown screenshot option %s\n", a.c_str());
      return 2;
    } else
      moves.push_back(a);
  }
  EnterDataFolder(DataPlaces);
  TForm1 form;
  if (size.isValid()) form.resize(size);
  if (maximized)
    ShowMaximized(form);
  else
    form.show();
  QApplication::processEvents();
  if (language >= 0) form.ApplyTexts(language);
  const bool wasStopped = EngineIsStopped();
  SetEngineStopped(true);
  for (const std::string& m : moves)
    if (!RunUserMove(m, false)) {
      std::fprintf(stderr, "arvendel: illegal or malformed move '%s'\n", m.c_str());
      return 2;
    }
  SetEngineStopped(wasStopped);
  form.RefreshView();
  for (const std::string& name : items) {
    QAction* item = form.Item(name.c_str());
    if (!item) {
      std::fprintf(stderr, "arvendel: no menu item %s\n", name.c_str());
      return 2;
    }
    item->trigger();
  }
  if (thinkDepth > 0) {
    form.SendCommand("sd " + std::to_string(thinkDepth));
    form.Think1Click();
  }
  if (turned) form.Invert1->trigger();
  QApplication::processEvents();
  if (menuName.empty()) return form.SaveScreenshot(file) ? 0 : 1;

  // An open menu is a window of its own: grab the screen around the main window.
  // NAME or NAME/SUBMENU: the submenu is opened inside its menu.
  const size_t slash = menuName.find('/');
  QMenu* menu = form.Submenu(menuName.substr(0, slash).c_str());
  QMenu* submenu =
      slash == std::string::npos ? nullptr : form.Submenu(menuName.substr(slash + 1).c_str());
  if (!menu || (slash != std::string::npos && !submenu)) {
    std::fprintf(stderr, "arvendel: no menu %s\n", menuName.c_str());
    return 2;
  }
  int result = 1;
  QTimer::singleShot(300, &form, [&] {
    form.menuBar()->setActiveAction(menu->menuAction());
    if (submenu)
      QTimer::singleShot(300, &form, [&] { menu->setActiveAction(submenu->menuAction()); });
    QTimer::singleShot(900, &form, [&] {
      QScreen* screen = form.screen();
      const QRect frame = form.frameGeometry();
      QPixmap shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
      result = shot.save(file, "PNG") ? 0 : 1;
      QApplication::exit(result);
    });
  });
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  SelectVariant(Variant::Arvendel);
  if (argc > 1) {
    const char* option = argv[1];
    if (std::strcmp(option, "--version") == 0) {
      std::puts(ProgramVersion);
      return 0;
    }
    if (std::strcmp(option, "--help") == 0) {
      PrintHelp();
      return 0;
    }
    if (std::strcmp(option, "--report") == 0)
      return ReportCommand(std::vector<std::string>(argv + 2, argv + argc));
    if (std::strcmp(option, "--screenshot") == 0) {
      // Without a display the picture is drawn off the screen (an open menu needs one).
      if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
          !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
      QApplication app(argc, argv);
      return ScreenshotCommand(argc, argv);
    }
    if (option[0] == '-') {
      std::fprintf(stderr, "arvendel: unknown option %s\n", option);
      PrintHelp();
      return 2;
    }
    if (argc > 2) {
      std::fprintf(stderr, "arvendel: one PGN file at a time\n");
      return 2;
    }
  }
  QApplication app(argc, argv);
  // A PGN file named on the command line counts from the folder the program was started in.
  const QString pgnFile =
      argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
  EnterDataFolder(DataPlaces);
  TForm1 form;
  QSettings store("Arvendel", "Arvendel");
  ShowAtKeptSize(form, store);
  if (!pgnFile.isEmpty()) form.LoadPgnFile(pgnFile);
  const int status = QApplication::exec();
  KeepWindowSize(form, store);
  return status;
}
