#include "programs/sablemir/winboard/wbprotocol.h"

#include <algorithm>
#include <atomic>
#include <sstream>
#include <string_view>

#include "engine/core/board/history.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/core/eval/evaluate.h"
#include "engine/core/eval/styles.h"
#include "engine/core/output.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/search/timecontrol.h"
#include "engine/core/variant.h"
#include "engine/game/fen.h"
#include "engine/game/interpreter.h"
#include "engine/game/record.h"
#include "engine/game/threads.h"
#include "programs/sablemir/channel.h"
#include "programs/sablemir/uci/ucioptions.h"

namespace {

// Draw offers: the engine accepts when its last search of the game scored at most this for
// its own side, and the evaluation of the position on the board is not a win for it.
constexpr int32_t DrawishMargin = 25;
constexpr int32_t WonMargin = 150;
// The deepest iteration the search's tables allow: an analysis runs to it or to the next line.
constexpr int32_t DeepestAnalysis = 35;

std::string FirstWord(const std::string& line) {
  std::istringstream words(line);
  std::string w;
  words >> w;
  return w;
}

// The text after the first word and the blanks (or tabs) behind it.
std::string Rest(const std::string& line) {
  constexpr const char* Blanks = " \t";
  const size_t word = line.find_first_not_of(Blanks);
  if (word == std::string::npos) return "";
  const size_t gap = line.find_first_of(Blanks, word);
  if (gap == std::string::npos) return "";
  const size_t rest = line.find_first_not_of(Blanks, gap);
  return rest == std::string::npos ? "" : line.substr(rest);
}

// The edit-mode board, one piece letter (or '.') per square, a1 first.
struct TEditBoard {
  char Cells[64];
  bool White = true;  // the colour of the pieces placed ("c" changes it)
  int SideToMove = 1;

  void FromPosition() {
    for (int i = 0; i < 64; ++i) {
      const int sq = 16 * (i / 8) + i % 8;
      char c = '.';
      if (Worker.Position.Board[sq] != 0) {
        const PieceEntry& e = Worker.Position.At(sq);
        c = PieceLetters[e.PieceType];
        if (Worker.Position.Board[sq] < 0) c = char(c - 'A' + 'a');
      }
      Cells[i] = c;
    }
    White = true;
    SideToMove = Worker.Position.SideToMove;
  }

  // "Pa4" puts a piece of the current colour there, "xa4" empties the square.
  void Place(const std::string& line) {
    if (line.size() < 3) return;
    const int sq = SquareNamed(line[1], line[2]);
    if (sq == NoSquare) return;
    const int i = 8 * RankOf(sq) + FileOf(sq);
    if (line[0] == 'x' || line[0] == 'X') {
      Cells[i] = '.';
      return;
    }
    const char letter = line[0] >= 'a' && line[0] <= 'z' ? char(line[0] - 'a' + 'A') : line[0];
    const int type = PieceOfLetter(letter);
    if (type == None) return;
    const char upper = PieceLetters[type];
    Cells[i] = White ? upper : char(upper - 'A' + 'a');
  }

  char At(const char* name) const {
    const int sq = SquareNamed(name[0], name[1]);
    return Cells[8 * RankOf(sq) + FileOf(sq)];
  }

  // The FEN record: castling wherever king and rook stand at home, no en-passant square.
  std::string Fen() const {
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
      int empty = 0;
      for (int file = 0; file < 8; ++file) {
        const char c = Cells[8 * rank + file];
        if (c == '.') {
          ++empty;
          continue;
        }
        if (empty) fen += char('0' + empty);
        empty = 0;
        fen += c;
      }
      if (empty) fen += char('0' + empty);
      if (rank > 0) fen += '/';
    }
    fen += SideToMove == 1 ? " w " : " b ";
    std::string castling;
    if (At("e1") == 'K' && At("h1") == 'R') castling += 'K';
    if (At("e1") == 'K' && At("a1") == 'R') castling += 'Q';
    if (At("e8") == 'k' && At("h8") == 'r') castling += 'k';
    if (At("e8") == 'k' && At("a8") == 'r') castling += 'q';
    fen += castling.empty() ? "-" : castling;
    return fen + " - 0 1";
  }
};

// The state of the protocol-2 session, one instance.
struct TWbSession {
  bool Editing = false;
  TEditBoard Edit;
  bool Post = true;
  std::atomic<bool> Analysing{false};
  std::atomic<bool> Searching{false};      // an analysis search runs
  std::atomic<bool> GameSearching{false};  // the engine searches for its own game move
  std::atomic<bool> StatusWanted{false};
  std::atomic<bool> InputGone{false};
  // The last root move of the analysis, for the status line.
  TSearchReport LastRootMove;
  bool HaveRootMove = false;
  // The score of the engine's last move search in this game, and the colour it played.
  bool Scored = false;
  int32_t Score = 0;
  int ScoreSide = 1;
};

TWbSession session;

// A new position for the game (the start of a new game with it); refused records leave the
// game as it was and tell the user.
void SetBoard(const std::string& fen) {
  std::string why;
  if (!SetupPosition(fen, &why)) {
    SendLineAsIs("tellusererror Illegal position");
    return;
  }
  Worker.History.Clear();
  session.Scored = false;
}

void SendStatus() {
  const TSearchReport& r = session.LastRootMove;
  if (!session.HaveRootMove) return;
  SendLine("stat01: " + std::to_string(r.NowMs / 10) + " " + std::to_string(r.Nodes) + " " +
               std::to_string(r.Depth) + " " + std::to_string(r.MoveCount - r.MoveNumber) + " " +
               std::to_string(r.MoveCount) + " " + MoveToCoord(r.Move),
           true);
}

// The draw rule (see the README): the engine's last searched score and the board.
void AnswerDrawOffer() {
  if (!session.Scored || session.Score > DrawishMargin) return;
  int32_t board = Evaluate(false);  // the side to move's view
  if (Worker.Position.SideToMove != session.ScoreSide) board = -board;
  if (board >= WonMargin) return;
  SendLine("offer draw", true);
}

// The number after the first word, when the rest of the line is a whole number of at least 1.
bool PositiveNumber(const std::string& line, int64_t* n) {
  std::istringstream words(Rest(line));
  std::string extra;
  return words >> *n && !(words >> extra) && words.eof() && *n >= 1;
}

// "cores N": the threads of the next searches (as many as the engine can run, when N is more).
void SetCores(const std::string& line) {
  int64_t cores = 0;
  if (!PositiveNumber(line, &cores)) {
    SendLineAsIs("Error (cores takes a whole number, at least 1): " + line);
    return;
  }
  SetSearchThreads(int(std::min<int64_t>(cores, MaxSearchThreads)));
}

// "memory N": the transposition table of the largest size that fits in N MB (the same sizes as
// UCI's Hash). xboard sends it before every game: a size that is already the table's leaves the
// table and what it has learned alone.
void SetMemory(const std::string& line) {
  int64_t mb = 0;
  if (!PositiveNumber(line, &mb)) {
    SendLineAsIs("Error (memory takes a whole number of MB, at least 1): " + line);
    return;
  }
  const int32_t entries = TableEntriesIn(mb);
  if (entries != HashEntries && !ResizeHashTable(entries))
    SendLineAsIs("tellusererror No memory for a table of " + std::to_string(mb) +
                 " MB; the table stays as it was");
}

void EditLine(const std::string& line) {
  if (line == ".") {
    session.Editing = false;
    SetBoard(session.Edit.Fen());
  } else if (line == "#") {
    for (char& c : session.Edit.Cells) c = '.';
  } else if (line == "c") {
    session.Edit.White = !session.Edit.White;
  } else {
    session.Edit.Place(line);
  }
}

// The protocol-2 commands, by their whole first word; false for every other line.
bool ProtocolCommand(const std::string& line) {
  const std::string word = FirstWord(line);
  if (word == "setboard") {
    SetBoard(Rest(line));
  } else if (word == "edit") {
    session.Editing = true;
    session.Edit.FromPosition();
  } else if (word == "analyze") {
    session.Analysing = true;
    EngineStopped = 1;
  } else if (word == "exit") {
    session.Analysing = false;
  } else if (word == ".") {
    if (session.Analysing) SendStatus();
  } else if (word == "draw") {
    AnswerDrawOffer();
  } else if (word == "nopost") {
    session.Post = false;
  } else if (word == "cores") {
    SetCores(line);
  } else if (word == "memory") {
    SetMemory(line);
  } else if (word == "post") {
    session.Post = true;
  } else if (word == "random" || word == "computer" || word == "name" || word == "rating" ||
             word == "ics" || word == "accepted" || word == "rejected" || word == "bk" ||
             word == "hint" || word == "?") {
    // Nothing to do: the engine has no random mode, plays everybody alike and has no hint; a
    // "?" that finds no search running has nothing to end.
  } else {
    return false;
  }
  return true;
}

// Two squares and an optional piece letter: a move for the side to move, as a GUI sends one.
bool MoveShaped(const std::string& word) {
  return (word.size() == 4 || word.size() == 5) && SquareNamed(word[0], word[1]) != NoSquare &&
         SquareNamed(word[2], word[3]) != NoSquare;
}

// A move from the GUI: played (and answered, unless the engine is stopped), or refused.
void GuiMove(const std::string& text) {
  if (!MoveCommand(text)) SendLineAsIs("Illegal move: " + text);
}

// The command language by the line's first word: a GUI's line never triggers a command by
// a word it merely contains (a comment of "result", a player's name).
void GameCommand(const std::string& line) {
  const std::string word = FirstWord(line);
  if (word == "go") {
    GoCommand();
  } else if (word == "new") {
    NewGameCommand();
    session.Scored = false;
  } else if (word == "level") {
    LevelCommand(line);
  } else if (word == "sd") {
    DepthCommand(line);
  } else if (word == "st") {
    MoveTimeCommand(line);
  } else if (word == "time") {
    ClockCommand(line);
  } else if (word == "force") {
    ForceCommand();
  } else if (word == "stop" || word == "result") {
    // After the game's end the engine answers no more moves of it.
    EngineStopped = 1;
  } else if (word == "undo") {
    UndoMove();
  } else if (word == "remove") {
    RemoveCommand();
  } else if (word == "list") {
    ListMoves();
  } else if (word == "stest") {
    SpeedTest();
  } else if (word == "usermove") {
    GuiMove(Rest(line));
  } else if (word == "nps") {
    // Node counts as time are not supported, as feature nps=0 says: a client that sends it
    // anyway is told so, and its "st" that follows stays a time in seconds.
    SendLineAsIs("Error (unknown command): nps");
  } else if (MoveShaped(word)) {
    GuiMove(word);
  }
  // Every other line (xboard, protover, white, black, otim, hard, easy, accepted, variant and
  // the rest) has no effect beyond its echo.
}

class TAnalysisWatcher final : public TLineWatcher {
 public:
  bool Peek(const std::string& line) override {
    // While the engine searches for its move, "?" plays the best move found so far, and
    // "quit" ends the search at once, then the program.
    const std::string word = FirstWord(line);
    if (!session.GameSearching) return false;
    if (word == "?") {
      StopRequested = true;
      return true;
    }
    if (word == "quit") StopRequested = true;
    return false;
  }
  bool Consume(const std::string& line) override {
    const std::string word = FirstWord(line);
    if (!session.Searching) return false;
    if (word == ".") {
      session.StatusWanted = true;
      return true;
    }
    StopRequested = true;
    return false;
  }
  // xboard reads a "setboard" line from its engine as a position the engine sets up: the
  // echo, lower-cased, would be an illegal one, and xboard aborts the game.
  bool Echoes(const std::string& line) override { return FirstWord(line) != "setboard"; }
  void InputEnded() override {
    session.InputGone = true;
    if (session.Searching) StopRequested = true;
  }
};

TAnalysisWatcher watcher;

}  // namespace

void SendFeatures() {
  SendLineAsIs(
      "feature ping=1 setboard=1 analyze=1 sigint=0 colors=0 usermove=0 san=0 smp=1 memory=1 nps=0 "
      "myname=\"" SABLEMIR_NAME "\"");
}

void RunWinBoardLine(const std::string& line) {
  const std::string word = FirstWord(line);
  // "ping N" is answered with "pong N" once every line before it has run, in every mode: a
  // GUI that ends a game while the engine still searches then knows that a move arriving
  // before the pong belongs to the old game. Without ping, xboard answers such a move with
  // "undo", which the engine reads only after the GUI's next game has been set up, and so
  // takes back a move of that game.
  if (word == "ping") {
    SendLine("pong " + Rest(line), true);
  } else if (word == "quit") {
    Output().Quit();
  } else if (session.Editing) {
    EditLine(line);
  } else if (!ProtocolCommand(line)) {
    GameCommand(line);
    // In analyze mode "new" keeps analysing: the engine still answers nothing.
    if (session.Analysing) EngineStopped = 1;
  }
  session.GameSearching = false;
}

void GameSearchStarted(TWbThread& input) {
  if (session.Searching) return;
  StopRequested = false;
  session.GameSearching = true;
  input.LetReaderPeek();
}

bool Analysing() {
  return session.Analysing;
}

void Analyse(TWbThread& input) {
  StopRequested = false;
  session.HaveRootMove = false;
  session.StatusWanted = false;
  session.Searching = true;
  if (session.InputGone) StopRequested = true;
  input.LetReaderOn();
  SearchLimits limits;
  limits.MaxDepth = DeepestAnalysis;
  limits.Mode = TimeMode::FixedDepth;
  limits.MoveBudgetMs = TwelveHoursMs;
  limits.OnlyMoveShortcut = false;
  // An analysis gives up nothing: the resign rule's count stays as the game left it.
  const int32_t resignCount = ResignCount;
  if (HasLegalMove()) {
    AssignStyleWeights();
    ThinkOnGame(limits);
  }
  ResignCount = resignCount;
  session.Searching = false;
  // A status request the search had no root move left to answer is answered now, never by a
  // later search.
  if (session.StatusWanted.exchange(false)) SendStatus();
  StopRequested = false;
}

TLineWatcher& AnalysisWatcher() {
  return watcher;
}

bool PostThinking() {
  return session.Post;
}

void NoteRootReport(const TSearchReport& report) {
  if (report.Kind == SearchEvent::NewLine && !session.Searching) {
    session.Scored = true;
    session.Score = report.Score;
    session.ScoreSide = Worker.Position.SideToMove;
  }
  if (report.Kind != SearchEvent::RootMove) return;
  session.LastRootMove = report;
  session.LastRootMove.Line = nullptr;
  session.HaveRootMove = true;
  if (session.Searching && session.StatusWanted.exchange(false)) SendStatus();
}
