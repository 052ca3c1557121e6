// A UCI session as raw bytes: every line is handed to the session's queue as the input thread
// hands it over (so "stop", "quit" and "isready" act on arrival), then the main thread runs the
// commands in order. After every command the position must be consistent and unchanged unless
// the command sets one up, every "bestmove" must be legal in it (once per "go"), and every
// move of every "pv" must be legal where it stands. Each input is a new session.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/board/legality.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/search.h"
#include "engine/game/fen.h"
#include "engine/game/threads.h"
#include "programs/sablemir/channel.h"
#include "programs/sablemir/uci/uci.h"
#include "programs/sablemir/uci/ucioptions.h"
#include "programs/sablemir/uci/uciqueue.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

// The lines the session sent, in order.
std::vector<std::string> sent;

std::string currentLine;  // the command being run, for the reports

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "after \"%.200s\": %s\n", currentLine.c_str(), what.c_str());
  std::abort();
}

// The words of a line as the session reads them (split at any white space).
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Plays a UCI move text if it names a legal move of the position (a promotion needs its letter,
// any other move has none); false, with nothing played, when it does not.
bool PlayIfLegal(const std::string& text) {
  if (text.size() != 4 && text.size() != 5) return false;
  GenerateMoves();
  const TLegality facts = PositionLegality();
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    MoveRec m = Worker.MoveList.Moves[i];
    if (MoveToCoord(m) != text.substr(0, 4) || !IsLegalMove(m, facts)) continue;
    const bool promotion = m.Kind == PromotionMove || m.Kind == CapturePromotion;
    if (promotion != (text.size() == 5)) return false;
    if (promotion) {
      const size_t letter = std::string_view("nbrq").find(text[4]);
      if (letter == std::string_view::npos) return false;
      m.Promotion = int8_t(Knight + letter);
    }
    MakeMove(m);
    return true;
  }
  return false;
}

// Every move of a principal line, from the position on the board, which is left as it was.
void CheckLine(const std::vector<std::string>& moves, const std::string& info) {
  int played = 0;
  for (const std::string& move : moves) {
    if (Worker.Ply >= MaxPly - 1)
      break;  // the stacks have no room for more: the rest goes unchecked
    if (!PlayIfLegal(move)) Fail("illegal pv move " + move + " in \"" + info + "\"");
    ++played;
  }
  while (played-- > 0) UnmakeMove();
}

// The replies to one command: thinking lines, and the one "bestmove" a "go" ends with.
void CheckReplies(const std::string& fen, bool isGo, bool quit) {
  int bestMoves = 0;
  for (const std::string& line : sent) {
    const std::vector<std::string> w = Words(line);
    if (w.empty()) Fail("an empty line was sent");
    if (w[0] == "bestmove") {
      ++bestMoves;
      if (w.size() < 2) Fail("bestmove without a move");
      if (w[1] == "0000") {
        if (HasLegalMove()) Fail("bestmove 0000 with legal moves on the board");
      } else {
        CheckLine({w[1]}, line);
      }
      if (w.size() >= 4 && w[2] == "ponder") {
        PlayIfLegal(w[1]);
        CheckLine({w[3]}, line);
        UnmakeMove();
      }
    } else if (w[0] == "info" && w.size() > 1 && w[1] != "string") {
      for (size_t i = 1; i < w.size(); ++i)
        if (w[i] == "pv") {
          CheckLine(std::vector<std::string>(w.begin() + long(i) + 1, w.end()), line);
          break;
        }
    }
    if (PositionFen() != fen) Fail("checking \"" + line + "\" changed the position");
  }
  if (isGo && !quit && bestMoves != 1)
    Fail(std::to_string(bestMoves) + " bestmove lines for one go");
  if (!isGo && bestMoves != 0) Fail("bestmove without a go");
}

// Lower case, for option names.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// A larger table than this costs more to clear at every input than fuzzing gains from it.
constexpr int64_t FuzzHashMiB = 16;

// "setoption name Hash value N" with N above FuzzHashMiB asks for FuzzHashMiB instead; every
// other line stays as it came.
TUciCommand Bounded(const TUciCommand& command) {
  const std::vector<std::string> w = Words(command.Line);
  if (w.size() < 5 || w[0] != "setoption" || w[1] != "name" || Lower(w[2]) != "hash" ||
      w[3] != "value" || w.size() != 5)
    return command;
  const std::string& v = w[4];
  const bool digits = !v.empty() && v.size() <= 18 && v.find_first_not_of("0123456789") == v.npos;
  if (!digits || std::stoll(v) <= FuzzHashMiB) return command;
  TUciCommand bounded = command;
  bounded.Line = "setoption name Hash value " + std::to_string(FuzzHashMiB);
  return bounded;
}

void RunCommand(const TUciCommand& asked, TUciQueue& queue, std::string* position) {
  const TUciCommand command = Bounded(asked);
  currentLine = command.Line;
  const std::vector<std::string> w = Words(command.Line);
  const std::string word = w.empty() ? "" : w[0];
  const std::string before = PositionFen();
  sent.clear();
  ExecuteUciCommand(command, queue, position);
  CheckInvariants(command.Line.c_str());
  const std::string after = PositionFen();
  const bool setsPosition = word == "position" || word == "ucinewgame";
  if (!setsPosition && after != before) Fail("the position changed: " + after);
  for (const std::string& line : sent)
    if (line.find("the previous position stands") != std::string::npos && after != before)
      Fail("a refused position line changed the position: " + after);
  CheckReplies(after, word == "go", queue.QuitRequested());
  FuzzTablesUsed();
}

TUciQueue queue;

}  // namespace

// The session's channels, recording what would go to the GUI (this target links them instead
// of the program's standard output and log).
void OpenLog() {}
void WriteLog(const std::string&) {}
void SendLine(const std::string& text, bool) {
  sent.push_back(text);
}
void SendLineAsIs(const std::string& text) {
  sent.push_back(text);
}
void WriteConsole(const std::string&) {}
void CloseChannels() {}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUpEngine();
  EnterScratchFolder();
  FuzzLoadShippedBooks(DATA_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The table back at its start-up size before the new game clears it.
  if (HashEntries != HashSize) ResizeHashTable(HashSize);
  FuzzNewGame(Variant::Sablemir);
  FuzzDefaultParameters();
  UseOwnBook = true;
  MoveOverheadMs = 50;
  SetSearchThreads(1);
  Worker.Root.Lines = 1;
  UseUciOutput();
  queue.Reset();
  // The reader hands over whole lines only: a last piece without its line feed is dropped.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = SplitLines(text);
  if (!lines.empty() && (size == 0 || data[size - 1] != '\n')) lines.pop_back();
  sent.clear();
  for (const std::string& line : lines) queue.LineArrived(line);
  // A search that only "stop" ends is stopped by the end of input at once.
  queue.InputEnded();
  std::string position = "position startpos";
  TUciCommand command;
  while (queue.Next(command)) RunCommand(command, queue, &position);
  return 0;
}
