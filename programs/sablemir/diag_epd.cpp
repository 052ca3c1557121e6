// epd FILE [--movetime MS] [--depth N]: searches every position of a test-suite file and
// reports whether the move found is one of its bm moves and none of its am moves, and for a
// dm N position whether the mate reported is in N.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/board/history.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/position.h"
#include "engine/core/board/san.h"
#include "engine/core/eval/teval.h"
#include "engine/core/output.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/search/timecontrol.h"
#include "engine/core/worker.h"
#include "engine/game/bench_positions.h"
#include "engine/game/epd.h"
#include "engine/game/fen.h"
#include "engine/game/init.h"
#include "engine/game/interpreter_state.h"
#include "programs/sablemir/diag_common.h"
#include "programs/sablemir/diagnostics.h"
#include "programs/sablemir/uci/ucitext.h"

namespace {

constexpr int DefaultMoveTimeMs = 1000;
// The largest position file read (a suite of a million positions fits).
constexpr int64_t MaxEpdFileBytes = 256LL << 20;

bool SameMove(const MoveRec& a, const MoveRec& b) {
  return a.From == b.From && a.To == b.To && a.Promotion == b.Promotion;
}

bool Contains(const std::vector<MoveRec>& moves, const MoveRec& m) {
  for (const MoveRec& x : moves)
    if (SameMove(x, m)) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// Reads the moves of one operation in the current position; false with the reason when one
// names no legal move.
bool ReadMoves(const std::vector<std::string>& texts, const char* opcode,
               std::vector<MoveRec>* moves, std::string* reason) {
  for (const std::string& text : texts) {
    std::string why;
    const MoveRec m = ParseSan(text, &why);
    if (m.From == NoSquare) {
      *reason = why + " in " + opcode;
      return false;
    }
    moves->push_back(m);
  }
  return true;
}

// Keeps the last line the search announced, for the mate it reports.
class TLastLine final : public EngineOutput {
 public:
  void SearchReport(const TSearchReport& r) override {
    if (r.Kind != SearchEvent::NewLine || r.MultiPv != 1) return;
    Depth = r.Depth;
    Score = r.Score;
  }
  int32_t Depth = 0, Score = 0;
};

}  // namespace

int EpdCommand(int argc, char** argv) {
  const char* file = nullptr;
  int depth = 0, moveTimeMs = 0;
  bool bad = false;
  for (int i = 0; i < argc && !bad; ++i) {
    if (std::strcmp(argv[i], "--movetime") == 0 && i + 1 < argc)
      bad = !ParseNumberArgument(argv[++i], 1, 86400000, &moveTimeMs);
    else if (std::strcmp(argv[i], "--depth") == 0 && i + 1 < argc)
      bad = !ParseNumberArgument(argv[++i], 1, MaxSearchDepth, &depth);
    else if (argv[i][0] != '-' && !file)
      file = argv[i];
    else
      bad = true;
  }
  if (bad || !file) {
    std::fprintf(stderr,
                 "sablemir: epd takes a file, then optionally --movetime MS (1 to 86400000) "
                 "and --depth N (1 to %d)\n",
                 MaxSearchDepth);
    return 2;
  }
  std::string text;
  if (!ReadArgumentFile(file, MaxEpdFileBytes, &text)) return 2;
  std::istringstream in(std::move(text));
  // A depth alone searches to that depth whatever the time; without a depth the time decides,
  // except for a position with dm and neither given: 2 plies a move, enough to see the mate.
  const bool limitsGiven = depth != 0 || moveTimeMs != 0;
  if (depth == 0) {
    depth = MaxSearchDepth;
    if (moveTimeMs == 0) moveTimeMs = DefaultMoveTimeMs;
  }

  SetFixedKeys();
  TLastLine lastLine;
  SetOutput(&lastLine);
  int total = 0, solved = 0, lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    ++total;
    TEpdRecord record;
    std::string reason;
    auto report = [&](const std::string& text) {
      std::printf("%d %s%s\n", total, record.Id.empty() ? "" : (record.Id + " ").c_str(),
                  text.c_str());
    };
    auto error = [&](const std::string& why) {
      report("error: " + why + " (line " + std::to_string(lineNumber) + ")");
    };
    if (!ParseEpdLine(line, &record, &reason)) {
      error(reason);
      continue;
    }
    CreateEval();
    InitEngineTables();
    if (!SetupPosition(record.Fen, &reason)) {
      error("bad FEN: " + reason);
      continue;
    }
    std::vector<MoveRec> best, avoid;
    if (!ReadMoves(record.BestMoves, "bm", &best, &reason) ||
        !ReadMoves(record.AvoidMoves, "am", &avoid, &reason)) {
      error(reason);
      continue;
    }
    if (best.empty() && avoid.empty() && record.DirectMate == 0) {
      error("no bm, am or dm operation");
      continue;
    }
    if (CountLegalMoves() == 0) {
      error("the side to move has no legal move");
      continue;
    }
    lastLine.Depth = lastLine.Score = 0;
    if (record.DirectMate != 0 && !limitsGiven)
      SearchFromClearedTables(std::min(2 * record.DirectMate, int(MaxSearchDepth)), 0);
    else
      SearchFromClearedTables(depth, moveTimeMs);
    const MoveRec found = Worker.BestMove;
    const int mate = MateMoves(lastLine.Depth, lastLine.Score);
    const bool ok = found.From != NoSquare && (best.empty() || Contains(best, found)) &&
                    !Contains(avoid, found) &&
                    (record.DirectMate == 0 || mate == record.DirectMate);
    solved += ok;
    std::string text;
    if (!record.BestMoves.empty()) text += "bm " + Joined(record.BestMoves) + " ";
    if (!record.AvoidMoves.empty()) text += "am " + Joined(record.AvoidMoves) + " ";
    if (record.DirectMate != 0) text += "dm " + std::to_string(record.DirectMate) + " ";
    text += "found " + (found.From == NoSquare ? std::string("none") : StandardSan(found));
    if (record.DirectMate != 0) text += mate == 0 ? " no mate" : " mate " + std::to_string(mate);
    report(text + (ok ? " ok" : " fail"));
  }
  SetOutput(nullptr);
  std::printf("epd: %d/%d solved\n", solved, total);
  return 0;
}
