// epd FILE [--movetime MS] [--depth N]: searches every position of a test-suite file and
// reports whether the move found is one of its bm moves and none of its am moves.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/board/history.h"
#include "engine/board/makemove.h"
#include "engine/board/position.h"
#include "engine/board/san.h"
#include "engine/eval/teval.h"
#include "engine/game/bench_positions.h"
#include "engine/game/epd.h"
#include "engine/game/fen.h"
#include "engine/game/init.h"
#include "engine/game/interpreter_state.h"
#include "engine/search/bestmove.h"
#include "engine/search/hashtable.h"
#include "engine/search/search.h"
#include "engine/search/stats.h"
#include "engine/search/timecontrol.h"
#include "wbengine/diag_common.h"
#include "wbengine/diagnostics.h"

namespace {

constexpr int DefaultMoveTimeMs = 1000;

// The promotion piece counts too: promoting to a queen and to a rook on the same square are
// different moves.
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
  // Texts are read against the current position, so the record's position must be set up first. On
  // failure, the moves already read stay in the list, and the caller drops the whole record.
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

}  // namespace

int EpdCommand(int argc, char** argv) {
  const char* file = nullptr;
  // Zero means "not given", which cannot clash with a real value because both options accept 1 and
  // up.
  int depth = 0, moveTimeMs = 0;
  bool bad = false;
  // Starts at 0, so argv holds the command's own arguments only. An option without its value, an
  // unknown option or a second file name falls through to the last branch and is refused.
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
  std::ifstream in;
  if (!OpenArgumentFile(file, &in)) return 2;
  // A depth alone searches to that depth whatever the time; without a depth the time decides.
  if (depth == 0) {
    depth = MaxSearchDepth;
    if (moveTimeMs == 0) moveTimeMs = DefaultMoveTimeMs;
  }

  SetFixedKeys();
  int total = 0, solved = 0, lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // Counted before parsing, so a record with an error still counts as unsolved: 10 records with
    // 2 errors and 6 right answers give 6/10.
    ++total;
    TEpdRecord record;
    std::string reason;
    // Captures by reference, so the Id appears once ParseEpdLine has filled it in; until then only
    // the record's number is printed.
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
    // Evaluation and tables are set up anew for each record, before its position is.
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
    if (best.empty() && avoid.empty()) {
      error("no bm or am operation");
      continue;
    }
    // Checked before the search, so a finished game is reported as an error in the record and not
    // as a failed answer.
    if (CountLegalMoves() == 0) {
      error("the side to move has no legal move");
      continue;
    }
    SearchFromClearedTables(depth, moveTimeMs);
    const MoveRec found = BestMove;
    // An empty bm list accepts any move that am does not name. With both lists, the move must be
    // in the first and not in the second; finding no move always fails.
    const bool ok = found.From != NoSquare && (best.empty() || Contains(best, found)) &&
                    !Contains(avoid, found);
    solved += ok;
    std::string text;
    if (!record.BestMoves.empty()) text += "bm " + Joined(record.BestMoves) + " ";
    if (!record.AvoidMoves.empty()) text += "am " + Joined(record.AvoidMoves) + " ";
    text += "found " + (found.From == NoSquare ? std::string("none") : StandardSan(found));
    report(text + (ok ? " ok" : " fail"));
  }
  std::printf("epd: %d/%d solved\n", solved, total);
  // Unsolved or faulty records do not change the exit status; 2 is kept for bad arguments or a
  // file that does not open.
  return 0;
}
