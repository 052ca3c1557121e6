/*
 * Stands in for the engine's output so that tests can see what the engine reported. Constructing a
 * Recorder registers it, and from then on text and events land in public fields that a test reads,
 * clears or presets. Separate messages are kept one by one in vectors, running text is joined into
 * strings, and the engine's two questions are answered from promotionChoice and treeDump.
 */
#pragma once
// An engine output that remembers everything it is told, for tests to inspect.
#include <string>
#include <vector>

#include "engine/output.h"

class Recorder : public EngineOutput {
 public:
  Recorder() { SetOutput(this); }
  // Sets null, not the output that was registered before, so Recorders do not nest.
  ~Recorder() override { SetOutput(nullptr); }

  void Announce(GameEnd what) override { announcements.push_back(what); }
  void Status(const std::string& text) override { statuses.push_back(text); }
  void Console(const std::string& text) override { console += text; }
  void SetGameText(const std::string& text) override { gameText = text; }
  void AppendGameText(const std::string& text) override { gameText += text; }
  void ProcessEvents() override { ++eventCalls; }
  void ClearAnalysis() override { analysis.clear(); }
  // Text goes in front: "a" and then "b" leave "ba".
  void AnalysisLine(const std::string& text) override { analysis = text + analysis; }
  void Progress(const std::string& text) override {
    // Only the latest text stays here; progressLog keeps the whole sequence.
    progress = text;
    progressLog.push_back(text);
  }
  void ThinkingLine(const std::string& text) override { thinking.push_back(text); }
  void Resign(const std::string& text) override { resigns.push_back(text); }
  void EngineMoved(const std::string& text) override { engineMoves.push_back(text); }
  int ChoosePromotion() override { return promotionChoice; }
  bool TreeDumpOn() override { return treeDump; }
  void TreeDumpLine(const std::string& text) override { treeDumpText = text + treeDumpText; }
  void Quit() override { ++quits; }

  std::vector<GameEnd> announcements;
  std::vector<std::string> statuses;
  std::string console;
  std::string gameText;
  int eventCalls = 0;
  std::string analysis;  // newest text first, as the analysis pane shows it
  std::string progress;
  std::vector<std::string> progressLog;
  std::vector<std::string> thinking;
  std::vector<std::string> resigns;
  std::vector<std::string> engineMoves;
  int promotionChoice = 5;
  bool treeDump = false;
  std::string treeDumpText;
  int quits = 0;
};
