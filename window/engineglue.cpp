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
#include "engine/eval/report.h"
#include "engine/eval/styles.h"
#include "engine/eval/teval.h"
#include "engine/game/movetext.h"
#include "engine/game/record.h"
#include "engine/output.h"

int (*PromotionChooser)() = nullptr;

namespace {
bool thinking = false;
bool stopped = false;
}  // namespace

bool EngineIsThinking() {
  return thinking;
}
bool EngineIsStopped() {
  return stopped;
}
void SetEngineStopped(bool s) {
  stopped = s;
}

void RunCommand(const std::string& line) {
  if (line.find("new") != std::string::npos) {
    InitEngineTables();
    NewGame();
  }
  if (line.find("stop") != std::string::npos) stopped = true;
}

bool RunUserMove(const std::string& text, bool interactive) {
  MoveRec move = ParseMove(text);
  if (move.From == NoSquare) return false;
  if (move.Kind == PromotionMove || move.Kind == CapturePromotion) {
    move.Promotion = Queen;
    if (interactive) move.Promotion = uint8_t(PromotionChooser ? PromotionChooser() : Queen);
  }
  RecordMoveText(move);
  MakeMove(move);
  AfterMove(move);
  return true;
}

void RunEngineMove() {
  thinking = true;
  GenerateMoves();
  MoveRec chosen{NoSquare, NoSquare, 0, 0, 0};
  const TMoveList list = MoveList;
  for (int i = 1; i <= list.Count; ++i) {
    MakeMove(list.Moves[i]);
    const bool illegal = LastMoveWasIllegal();
    UnmakeMove();
    if (!illegal) {
      chosen = list.Moves[i];
      break;
    }
  }
  if (chosen.From != NoSquare) {
    RecordMoveText(chosen);
    MakeMove(chosen);
    AfterMove(chosen);
  }
  thinking = false;
}

void RunGoCommand() {
  stopped = false;
  RunEngineMove();
}

void SeedRandom() {
  std::srand(unsigned(std::time(nullptr)));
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
  FreeEval();
  CreateEval();
}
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
  const EvaluationTexts d = RunEvaluationDetails();
  return {d.General, d.White, d.Black};
}
