// Sablemir's standard input as raw bytes: the real reader thread reads them from a pipe, logs
// and echoes each line and hands it to the main thread, which runs it as the WinBoard host
// does (the protocol's commands by their first word, edit mode, analyze mode, "?" during the
// engine's search). Every input is a new game in Sablemir's variant, searched to depth 2.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/output.h"
#include "engine/core/search/limits.h"
#include "engine/game/interpreter_state.h"
#include "programs/sablemir/channel.h"
#include "programs/sablemir/wbunit.h"
#include "programs/sablemir/winboard/thinkingtext.h"
#include "programs/sablemir/winboard/wbprotocol.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

// The engine's reports as protocol lines, through the same send operation as the host's.
class TFuzzWbOutput final : public EngineOutput {
 public:
  void Console(const std::string& text) override { WriteConsole(text); }
  void SearchReport(const TSearchReport& report) override {
    if (report.Kind == SearchEvent::Started && Input != nullptr) GameSearchStarted(*Input);
    NoteRootReport(report);
    const std::string text = WinBoardThinking(report);
    if (!text.empty()) SendLine(text, true);
  }
  TWbThread* Input = nullptr;
  void Resign() override { SendLine(WinBoardResignText, true); }
  void EngineMoved(const std::string& text) override { SendLine("move " + text, true); }
};

TFuzzWbOutput wbOutput;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUpEngine();
  SetOutput(&wbOutput);
  EnterScratchFolder();
  // The log of a long run would fill the disk; the echoes and replies go nowhere.
  if (symlink("/dev/null", "WBLog.log") != 0) std::abort();
  const int null = open("/dev/null", O_WRONLY);
  if (null < 0 || dup2(null, STDOUT_FILENO) < 0) std::abort();
  close(null);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzNewGame(Variant::Sablemir);
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  std::thread writer([&] {
    for (size_t done = 0; done < size;) {
      const ssize_t n = write(fds[1], data + done, size - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    close(fds[1]);
  });
  TWbThread input;
  input.SetWatcher(&AnalysisWatcher());
  input.Start(fds[0]);
  wbOutput.Input = &input;
  std::string line;
  while (input.WaitForLine(line)) {
    // The speed test runs ten million generations: too slow for a fuzzer.
    if (line.rfind("stest", 0) != 0 && !RunFenLine(line)) RunWinBoardLine(line);
    GameLimits.MaxDepth = std::min(GameLimits.MaxDepth, 2);
    CheckInvariants(line.c_str());
    if (Analysing()) Analyse(input);
    input.LineDone();
  }
  input.Join();
  wbOutput.Input = nullptr;
  writer.join();
  close(fds[0]);
  return 0;
}
