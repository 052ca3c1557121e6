/*
 * Forwards the window's requests to the engine, book and configuration code, mostly with one call
 * each, and converts between plain types and the engine's own. The state stays in globals such as
 * EngineThinking, Search and Settings; nothing is stored here.
 */
#include "window/engineglue.h"

#include <ctime>

#include "book/bookrandom.h"
#include "book/bookstyle.h"
#include "book/booktable.h"
#include "config/configfile.h"
#include "config/settings.h"
#include "engine/board/makemove.h"
#include "engine/board/movegen.h"
#include "engine/board/movetext.h"
#include "engine/board/position.h"
#include "engine/eval/report.h"
#include "engine/eval/styles.h"
#include "engine/eval/teval.h"
#include "engine/game/interpreter.h"
#include "engine/game/record.h"
#include "engine/output.h"
#include "engine/search/search.h"
#include "engine/search/stats.h"

// The flag is a number, and any nonzero value counts as thinking.
bool EngineIsThinking() {
  return EngineThinking != 0;
}
bool EngineIsStopped() {
  return EngineStopped != 0;
}
void SetEngineStopped(bool stopped) {
  EngineStopped = stopped ? 1 : 0;
}

void SetEngineThinking(bool thinking) {
  EngineThinking = thinking ? 1 : 0;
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

// The clock is read in whole seconds, so two starts within the same second get the same seed.
void SeedRandom() {
  SeedBookRandom(static_cast<uint32_t>(std::time(nullptr)));
}
void SetDefaultStyleWeights() {
  ResetStyleSettings();
}
void CreateEngineObjects() {
  CreateEval();
}
void FreeEngineObjects() {
  FreeEval();
}
void RecreateEvaluation() {
  CreateEval();
}
// Overwrites just these three fields of Search; its other settings stay as they are.
void SetDefaultResignValues() {
  Search.ResignValue = -900;
  Search.ResignBoardVal = -500;
  Search.ResignDuration = 3;
}
// Sets the names only and loads no book. Both paths are relative, so they depend on the current
// directory.
void RestoreBookNames() {
  CurrentBookFile = "books/MainBook.obk";
  GuideBookName = "books/MainBook.obk";
}
// The origin passed on is what sets this apart from ReadDataFile, which marks its file as one that
// comes with the program.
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

// The range is checked before the cast, so an index outside the enum is ignored, including the -1
// that ConfiguredBookStyle can return.
void SelectBookStyle(int style) {
  if (style >= 0 && style <= static_cast<int>(BookStyle::Unusual))
    ChooseBookStyle(static_cast<BookStyle>(style));
}

// The mark may be unset, so it is tested before it is read; -1 cannot be mistaken for a style, as
// 0 already means off.
int ConfiguredBookStyle() {
  return Settings.BookStyleMark ? static_cast<int>(*Settings.BookStyleMark) : -1;
}
std::string SearchStatisticsText() {
  return StatisticsReport();
}
EvaluationTexts EvaluationDetails() {
  return RunEvaluationDetails();
}
