#include "tests/fuzz/fuzz_engine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/book/bookchoice.h"
#include "engine/book/bookrandom.h"
#include "engine/book/booktable.h"
#include "engine/core/board/history.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/core/eval/evalparams.h"
#include "engine/core/eval/styles.h"
#include "engine/core/eval/teval.h"
#include "engine/core/output.h"
#include "engine/core/params.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/search/timecontrol.h"
#include "engine/core/worker.h"
#include "engine/game/bench_positions.h"
#include "engine/game/fen.h"
#include "engine/game/init.h"
#include "engine/game/interpreter.h"
#include "engine/game/record.h"
#include "engine/game/tokens.h"

namespace {

constexpr int32_t FuzzDepth = 2;

int64_t fakeMs = 0;
// Each reading is ten minutes after the last, far past the 10000 ms move budget, so elapsed time
// depends on the number of readings and not on the machine's speed.
int64_t JumpingClock() {
  fakeMs += 600000;
  return fakeMs;
}

EngineOutput silent;
// Starts as true so that the first new game clears the tables as well.
bool searched = true;  // the tables hold entries of an earlier input

bool Contains(const std::string& line, std::string_view word) {
  return line.find(word) != std::string::npos;
}

}  // namespace

void FuzzSetUpEngine() {
  SetOutput(&silent);
  SetFixedKeys();
  CreateEval();
  SetClockSource(JumpingClock);
}

void FuzzLoadShippedBooks(const std::string& dataFolder) {
  GuideBookName = dataFolder + "/books/GuideBook.obk";
  MainBookName = dataFolder + "/books/MainBook.obk";
  LoadBothBooks();
}

void FuzzNewGame(Variant variant) {
  SelectVariant(variant);
  // Table entries and cached scores of the last input's searches (maybe of the other variant)
  // would make a run depend on the inputs before it.
  if (searched) {
    ClearHashTable();
    std::memset(Worker.EvalWork.EvalCache, 0, sizeof Worker.EvalWork.EvalCache);
    std::memset(Worker.EvalWork.PawnCache, 0, sizeof Worker.EvalWork.PawnCache);
  }
  Search.SetDefaults();
  Worker.ClearKillers();
  Worker.History.Clear();
  Worker.Stat.Reset();
  Time = TTimeState();
  fakeMs = 0;
  GameLimits = SearchLimits{};
  GameLimits.MaxDepth = FuzzDepth;
  GameLimits.MoveBudgetMs = 10000;
  GameLimits.Mode = TimeMode::WholeGame;
  EngineStopped = 0;
  EngineThinking = 0;
  OutOfBookCount = 0;
  ResignCount = 0;
  Worker.BestMove = MoveRec{NoSquare, NoSquare, 0, 0, 0};
  SeedBookRandom(1);
  InitEngineTables();
  NewGame();
  searched = false;
  CheckInvariants("new game");
}

// Empty lines are kept, but a final line break adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void FuzzDefaultParameters() {
  // The other variant's rows first: the two variants share some fields, and the selected
  // variant's defaults must win.
  for (const Param& p : EvalParams())
    if (!InCurrentVariant(p)) *p.Field() = p.Default;
  for (const Param& p : EvalParams())
    if (InCurrentVariant(p)) *p.Field() = p.Default;
  Search.SetDefaults();
  ResetStyleSettings();
}

void FuzzTablesUsed() {
  searched = true;
}

void RunFuzzCommand(const std::string& line) {
  if (Contains(line, "stest")) return;
  // "sd N" and "st N" set the depth before the interpreter tries the same line as a move: such
  // a line would search at the new depth. Each number is read as its command reads it: "st"
  // takes a number beyond the 32-bit range (as a billion seconds) that "sd" refuses.
  const bool setsDepth = (Contains(line, "sd ") && NumberValue(line)) ||
                         (Contains(line, "st ") && SecondsValueMs(line));
  if (setsDepth && ParseMove(line).From != NoSquare) return;
  ExecuteCommand(line);
  if (Worker.Stat.Nodes > 0) searched = true;
  GameLimits.MaxDepth = std::min(GameLimits.MaxDepth, FuzzDepth);
  CheckInvariants(line.c_str());
}

// False means only that the line is no "fen " line and the caller should run it as a command; a
// refused record still returns true.
bool RunFenLine(const std::string& line) {
  if (line.rfind("fen ", 0) != 0) return false;
  std::string reason;
  if (SetupPosition(std::string_view(line).substr(4), &reason)) {
    const std::string fen = PositionFen();
    // Compares with the first written record, not the input, because reading may normalise fields.
    if (!SetupPosition(fen, &reason) || PositionFen() != fen) {
      std::fprintf(stderr, "\"%.200s\": the written record %s does not read back\n", line.c_str(),
                   fen.c_str());
      std::abort();
    }
  } else if (reason.empty()) {
    std::fprintf(stderr, "\"%.200s\": refused without a reason\n", line.c_str());
    std::abort();
  }
  CheckInvariants(line.c_str());
  return true;
}

void CheckInvariants(const char* step) {
  const char* broken = nullptr;
  if (!PositionIsConsistent()) broken = "board counters disagree with the piece list";
  if (Worker.Ply < 0 || Worker.Ply > MaxPly || LastPly < 0 || LastPly > MaxPly)
    broken = "ply counters outside the stacks";
  if (Worker.Position.SideToMove > 1) broken = "side to move";
  if (!broken) return;
  std::fprintf(stderr, "invariant broken after \"%.200s\": %s\n", step, broken);
  std::abort();
}

namespace {
std::string scratchFolder;
void RemoveScratchFolder() {
  // The error code overload keeps a failed removal from throwing during exit.
  std::error_code ec;
  std::filesystem::remove_all(scratchFolder, ec);
}
}  // namespace

void EnterScratchFolder() {
  if (!scratchFolder.empty()) return;
  // A writable array, since mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/arvendel-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  scratchFolder = pattern;
  std::filesystem::current_path(scratchFolder);
  std::filesystem::create_directories("books");
  std::atexit(RemoveScratchFolder);
}
