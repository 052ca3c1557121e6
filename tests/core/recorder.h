/*
 * Stands in for the user interface in tests: it registers itself as the engine's output when
 * constructed and stores what the engine sends, so that a test can run the engine and then compare
 * texts and counts. Search reports are also turned into text by the formatter of the selected
 * variant, so the variant has to be chosen before a search starts. The public fields for the
 * promotion choice and the tree dump work the other way and are answers that a test can set for
 * the engine.
 */
#pragma once
// An engine output that remembers everything it is told, for tests to inspect.
#include <string>
#include <vector>

#include "engine/core/output.h"
#include "engine/core/variant.h"
#include "programs/sablemir/winboard/thinkingtext.h"
#include "programs/arvendel/analysistext.h"

class Recorder : public EngineOutput {
 public:
  Recorder() { SetOutput(this); }
  // Clears the registration so that the engine keeps no pointer to a destroyed object.
  ~Recorder() override { SetOutput(nullptr); }

  void Announce(GameEnd what) override { announcements.push_back(what); }
  void Status(const std::string& text) override { statuses.push_back(text); }
  void Console(const std::string& text) override { console += text; }
  void SetGameText(const std::string& text) override { gameText = text; }
  void AppendGameText(const std::string& text) override { gameText += text; }
  void ProcessEvents() override { ++eventCalls; }
  // Each report kept, and written as the program of the variant writes it.
  void SearchReport(const TSearchReport& r) override {
    reports.push_back(r);
    // The line is copied to text while its pointer is still valid. A report without a line adds an
    // empty string, which keeps both vectors in step by index.
    reportLines.push_back(r.Line ? r.Line->Str() : "");
    if (IsSablemir()) {
      const std::string text = WinBoardThinking(r);
      if (!text.empty()) thinking.push_back(text);
      return;
    }
    // Clearing comes before the new text is put in front below, so the text of the Started report
    // itself is kept.
    if (r.Kind == SearchEvent::Started) analysis.clear();
    if (r.Kind == SearchEvent::RootMove) {
      progress = ProgressPaneText(r);
      progressLog.push_back(progress);
    }
    if (r.Kind == SearchEvent::TreeNode) treeDumpText = TreeDumpText(r) + treeDumpText;
    analysis = AnalysisPaneText(r) + analysis;
  }
  void Resign() override {
    resigns.push_back(IsSablemir() ? WinBoardResignText : ArvendelResignText);
  }
  void EngineMoved(const std::string& text) override { engineMoves.push_back(text); }
  int ChoosePromotion() override { return promotionChoice; }
  bool TreeDumpOn() override { return treeDump; }
  void Quit() override { ++quits; }

  std::vector<TSearchReport> reports;  // their Line pointers are stale: see reportLines
  std::vector<std::string> reportLines;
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
