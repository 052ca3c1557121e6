#include "programs/sablemir/host.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/book/bookrandom.h"
#include "engine/book/booktable.h"
#include "engine/core/board/position.h"
#include "engine/core/eval/styles.h"
#include "engine/core/eval/teval.h"
#include "engine/core/output.h"
#include "engine/game/init.h"
#include "engine/game/interpreter.h"
#include "engine/game/randomfile.h"
#include "engine/game/record.h"
#include "programs/config/configfile.h"
#include "programs/sablemir/channel.h"
#include "programs/sablemir/uci/uci.h"
#include "programs/sablemir/wbunit.h"
#include "programs/sablemir/winboard/thinkingtext.h"
#include "programs/sablemir/winboard/wbprotocol.h"

namespace {

// The engine's reports, as WinBoard protocol lines.
class TWbOutput final : public EngineOutput {
 public:
  void Announce(GameEnd end) override {
    switch (end) {
      case GameEnd::Repetition:
        SendLine("1/2-1/2{threefold repetition}", true);
        break;
      case GameEnd::FiftyMoves:
        SendLine("1/2-1/2{fifty moves rule}", true);
        break;
      case GameEnd::InsufficientMaterial:
        SendLine("1/2-1/2{insufficient material}", true);
        break;
      case GameEnd::Checkmate:
      case GameEnd::Stalemate:
        break;  // the GUI judges mate and stalemate itself
    }
  }
  void Console(const std::string& text) override { WriteConsole(text); }
  // What a window would show in its status pane (a file refused, a save that failed) goes to
  // the log.
  void Status(const std::string& text) override { WriteLog(text); }
  void SearchReport(const TSearchReport& report) override {
    if (report.Kind == SearchEvent::Started && Input != nullptr) GameSearchStarted(*Input);
    NoteRootReport(report);
    if (!PostThinking()) return;
    const std::string text = WinBoardThinking(report);
    if (!text.empty()) SendLine(text, true);
  }
  void Resign() override {
    if (!Analysing()) SendLine(WinBoardResignText, true);
  }
  void EngineMoved(const std::string& text) override {
    SendLine("move " + text + PromotionLetter(), true);
  }
  void Quit() override { QuitRequested = true; }

  bool QuitRequested = false;
  TWbThread* Input = nullptr;  // the reader, once it runs

 private:
  // A promotion carries its letter, the queen's too: protocol-2 clients other than xboard
  // refuse a bare e7e8.
  static std::string PromotionLetter() {
    const MoveRec& played = Worker.MoveHistory[Worker.Ply];
    if (played.Kind != PromotionMove && played.Kind != CapturePromotion) return "";
    switch (played.Promotion) {
      case Knight:
        return "n";
      case Bishop:
        return "b";
      case Rook:
        return "r";
      default:
        return "q";
    }
  }
};

TWbOutput wbOutput;

// The engine's start-up, between the two feature lines.
void StartEngine() {
  LoadOrCreateRandomFile();
  CreateEval();
  LoadConfigFile("sablemir.ini");
  LoadBothBooks();
  LoadComments();
  InitEngineTables();
  NewGame();
  EngineStopped = 0;
}

}  // namespace

int RunWinBoardEngine() {
  // GUIs send SIGINT to their engines; ignoring it (rather than handling it) keeps the
  // blocking read of the input thread alive.
  std::signal(SIGINT, SIG_IGN);
  // A GUI that has gone away (it closes its end at the end of a match) makes writes fail
  // instead of ending the program before "quit" has flushed the log.
  std::signal(SIGPIPE, SIG_IGN);
  SetOutput(&wbOutput);
  SeedBookRandom(static_cast<uint32_t>(std::time(nullptr)));
  ResetStyleSettings();  // the six style settings at their start-up values
  static TWbThread input;
  input.SetWatcher(&AnalysisWatcher());
  input.Start();
  wbOutput.Input = &input;
  SendLine("feature done=0", true);
  SendFeatures();
  StartEngine();
  SendLine("feature done=1", true);
  std::string line;
  bool first = true;
  while (input.WaitForLine(line)) {
    if (first && IsUciHello(line)) {
      const int status = RunUciEngine(input);
      // The reader may be blocked in its read: end the process without waiting for it.
      CloseChannels();
      std::_Exit(status);
    }
    first = false;
    RunWinBoardLine(line);
    if (wbOutput.QuitRequested) {
      // The reader is blocked in its read: end the process without waiting for it.
      CloseChannels();
      std::_Exit(0);
    }
    if (Analysing()) Analyse(input);  // lets the reader on, and searches until the next line
    input.LineDone();
  }
  input.Join();
  CloseChannels();
  return 0;
}
