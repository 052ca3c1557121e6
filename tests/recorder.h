#pragma once
// An engine output that remembers everything it is told, for tests to inspect.
#include <string>
#include <vector>

#include "engine/output.h"

class Recorder : public EngineOutput {
 public:
  Recorder() { SetOutput(this); }
  ~Recorder() override { SetOutput(nullptr); }

  void Announce(GameEnd what) override { announcements.push_back(what); }
  void Status(const std::string& text) override { statuses.push_back(text); }
  void Console(const std::string& text) override { console += text; }
  void SetGameText(const std::string& text) override { gameText = text; }
  void AppendGameText(const std::string& text) override { gameText += text; }

  std::vector<GameEnd> announcements;
  std::vector<std::string> statuses;
  std::string console;
  std::string gameText;
};
