#include "window/engineglue.h"

#include <cstdlib>
#include <ctime>

#include "book/bookstyle.h"
#include "book/booktable.h"
#include "config/configfile.h"
#include "config/settings.h"
#include "engine/board/makemove.h"
#include "engine/board/movegen.h"
#include "engine/board/position.h"
#include "engine/game/interpreter.h"
#include "engine/game/movetext.h"
#include "engine/game/record.h"
#include "engine/output.h"

int (*PromotionChooser)() = nullptr;

bool EngineIsThinking() {
  return EngineThinking != 0;
}
bool EngineIsStopped() {
  return EngineStopped != 0;
}
void SetEngineStopped(bool s) {
  EngineStopped = s ? 1 : 0;
}

void SetEngineThinking(bool t) {
  EngineThinking = t ? 1 : 0;
}

void RunCommand(const std::string& line) {
  ExecuteCommand(line);
}

bool RunUserMove(const std::string& text, bool interactive) {
  return UserMove(text, interactive);
}

void RunEngineMove() {
  EngineMove();
}

void RunGoCommand() {
  GoCommand();
}

void SeedRandom() {
  std::srand(unsigned(std::time(nullptr)));
}
void SetDefaultStyleWeights() {}
void CreateEngineObjects() {}
void FreeEngineObjects() {}
void RecreateEvaluation() {}
void SetDefaultResignValues() {}
void RestoreBookNames() {
  CurrentBookFile = "books/MainBook.obk";
  GuideBookName = "books/MainBook.obk";
}
void ReadConfigFile(const std::string& name) {
  LoadConfigFile(name, ConfigOrigin::UserFile);
}
void ReadDataFile(const std::string& name) {
  LoadConfigFile(name, ConfigOrigin::DataFile);
}
void WriteConfigFile(const std::string& name) {
  SaveConfigFile(name);
}

void LoadBooksAndComments() {
  LoadBothBooks();
  LoadComments();
}

void SelectBookStyle(int style) {
  if (style >= 0 && style <= static_cast<int>(BookStyle::Unusual))
    ChooseBookStyle(static_cast<BookStyle>(style));
}

int ConfiguredBookStyle() {
  return Settings.BookStyleMark ? static_cast<int>(*Settings.BookStyleMark) : -1;
}
std::string SearchStatisticsText() {
  return std::string();
}
TEvaluationTexts EvaluationDetails() {
  return {"Evaluation details are not built yet", "", ""};
}
