#pragma once
// The engine's reports shown in the main window's widgets.
#include "engine/game/reports.h"

class TForm1;

class TWindowOutput : public EngineOutput {
 public:
  explicit TWindowOutput(TForm1* form) : form_(form) {}

  void Announce(GameEnd end) override;
  void Status(const std::string& text) override;
  void SetGameText(const std::string& text) override;
  void AppendGameText(const std::string& text) override;
  void ResetStatusFont() override;
  void BookFull() override;
  void ProcessEvents() override;
  void SearchReport(const TSearchReport& report) override;
  void Resign() override;
  void EngineMoved(const std::string& move) override;
  int ChoosePromotion() override;
  void Quit() override;
  bool TreeDumpOn() override;

 private:
  TForm1* form_;
};

// Text of the engine (CR LF line ends) as the widgets show it, and back.
class QString;
QString PaneText(const std::string& text);
