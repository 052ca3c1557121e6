#include "programs/sablemir/uci/uci.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/book/bookchoice.h"
#include "engine/core/board/history.h"
#include "engine/core/board/legality.h"
#include "engine/core/board/makemove.h"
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
#include "engine/core/search/workers.h"
#include "engine/core/variant.h"
#include "engine/core/worker.h"
#include "engine/game/fen.h"
#include "engine/game/init.h"
#include "engine/game/interpreter.h"
#include "engine/game/record.h"
#include "engine/game/strength.h"
#include "engine/game/tokens.h"
#include "programs/sablemir/channel.h"
#include "programs/sablemir/uci/ucioptions.h"
#include "programs/sablemir/uci/uciqueue.h"
#include "programs/sablemir/uci/ucitext.h"

namespace {

constexpr const char* IdName = "id name " SABLEMIR_NAME;
constexpr const char* IdAuthor = "id author the Arvendel developers";
constexpr int64_t MaxMovesToGo = 1000;
// The move time of a "go" whose only limits were malformed.
constexpr int64_t MalformedGoMoveTimeMs = 10000;

void Send(const std::string& text) {
  SendLineAsIs(text);
}

void InfoString(const std::string& text) {
  Send("info string " + text);
}

TLineText ContinuedLine(const TLineText& line);

// A root move is shown as "currmove" once the search has run this long.
constexpr int64_t CurrMoveAfterMs = 1000;

// The search's reports as "info" lines; the WinBoard thinking lines are not sent.
class TUciOutput final : public EngineOutput {
 public:
  void SearchReport(const TSearchReport& report) override {
    const int64_t ms = ClockNow() - SearchStart;
    if (report.Kind == SearchEvent::RootMove && ms >= CurrMoveAfterMs) {
      Send("info depth " + std::to_string(report.Depth) + " currmove " + UciMove(report.Move) +
           " currmovenumber " + std::to_string(report.MoveNumber));
      return;
    }
    if (report.Kind != SearchEvent::NewLine) return;
    std::string line = "info depth " + std::to_string(report.Depth) + " seldepth " +
                       std::to_string(std::max(report.SelDepth, report.Depth));
    if (Worker.Root.Lines > 1) line += " multipv " + std::to_string(report.MultiPv);
    const TLineText pv = ContinuedLine(*report.Line);
    line += " score " + UciScore(report.Depth, report.Score) + " time " + std::to_string(ms) +
            " nodes " + std::to_string(report.Nodes) + " nps " +
            std::to_string(report.Nodes * 1000 / std::max<int64_t>(ms, 1)) + " hashfull " +
            std::to_string(HashFullPerMille()) + " pv " + UciLine(pv);
    Send(line);
    if (report.MultiPv == 1) LastLine = pv;
    // "go mate N": a mate in N moves or fewer ends the search.
    const int mate = MateMoves(report.Depth, report.Score);
    if (MateWanted > 0 && mate > 0 && mate <= MateWanted) StopRequested = true;
  }

  int64_t SearchStart = 0;
  int64_t MateWanted = 0;  // the N of "go mate N" while its search runs
  TLineText LastLine;      // the first line last announced
};

TUciOutput uciOutput;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A whole number; one beyond the 64-bit range gives its nearest end.
std::optional<int64_t> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return SaturatedNumber(text);
}

void Identify() {
  Send(IdName);
  Send(IdAuthor);
  for (const std::string& line : UciOptionLines()) Send(line);
  Send("uciok");
}

// ---- position ----

bool IsSquareName(char file, char rank) {
  return file >= 'a' && file <= 'h' && rank >= '1' && rank <= '8';
}

// Plays one UCI move for the side to move through the interpreter's user-move step.
bool PlayMove(const std::string& text, std::string* reason) {
  auto fail = [&](const char* why) {
    *reason = why + (" '" + text + "'");
    return false;
  };
  const bool shaped =
      (text.size() == 4 || text.size() == 5) && IsSquareName(text[0], text[1]) &&
      IsSquareName(text[2], text[3]) &&
      (text.size() == 4 || std::string_view("qrbn").find(text[4]) != std::string_view::npos);
  if (!shaped) return fail("malformed move");
  const MoveRec move = ParseMove(text);
  if (move.From == NoSquare) return fail("illegal move");
  const bool promotion = move.Kind == PromotionMove || move.Kind == CapturePromotion;
  if (text.size() == 5 && !promotion) return fail("malformed move");
  if (!IsLegalMove(move, PositionLegality())) return fail("illegal move");
  if (!GameHasRoom()) return fail("no room for the game's moves at");
  if (!UserMove(text, false)) return fail("illegal move");
  return true;
}

// A full game record makes room for the moves that follow: the game starts anew from the
// position of the last capture or pawn move (the earliest that repetition and the fifty-move
// rule still look back to, at most half the record back), and the moves since are played again.
void MakeRoom(const std::vector<std::string>& moves, size_t next) {
  const int kept = std::min({int(Worker.Position.FiftyCount), int(Worker.Ply), GamePlyLimit / 2});
  for (int n = 0; n < kept; ++n) UnmakeMove();
  SetupPosition(PositionFen(), nullptr);
  std::string reason;
  for (size_t j = next - size_t(kept); j < next; ++j) PlayMove(moves[j], &reason);
}

// Sets up the position of a "position" line; false with a reason when it names none (the
// position may then be anything: the caller sets up the previous one again).
bool SetUpPosition(const std::vector<std::string>& w, std::string* reason) {
  size_t i = 1;
  if (i < w.size() && w[i] == "startpos") {
    InitPieceList();
    NewGame();
    ++i;
  } else if (i < w.size() && w[i] == "fen") {
    std::string fen;
    for (++i; i < w.size() && w[i] != "moves"; ++i) fen += (fen.empty() ? "" : " ") + w[i];
    std::string why;
    if (!SetupPosition(fen, &why)) {
      *reason = "refused FEN: " + why;
      return false;
    }
  } else {
    *reason = "position needs startpos or fen";
    return false;
  }
  if (i < w.size()) {
    if (w[i] != "moves") {
      *reason = "unexpected '" + w[i] + "' in the position line";
      return false;
    }
    for (++i; i < w.size(); ++i) {
      if (!GameHasRoom()) MakeRoom(w, i);
      if (!PlayMove(w[i], reason)) return false;
    }
  }
  return true;
}

// ---- go ----

// The limits of a "go" line.
struct TGo {
  int64_t Depth = 0, Nodes = 0, MoveTime = -1, MovesToGo = 0, Mate = 0;
  int64_t Time[2] = {-1, -1}, Inc[2] = {0, 0};  // [Black], [White], milliseconds
  bool Infinite = false;
  bool Ponder = false;     // searches until "ponderhit" (then under the limits) or "stop"
  bool Malformed = false;  // a limit without its number: the search is a timed one
  std::vector<std::string> SearchMoves;

  // A move of a game: under the side's clock or a move time, and no other limit. Only such a
  // move may come from the book or end early with a single legal move; every other search is
  // an analysis, which searches what it was asked to.
  bool GameMove() const {
    const int side = Worker.Position.SideToMove == White ? White : Black;
    return !Infinite && !Ponder && Depth == 0 && Nodes == 0 && Mate == 0 &&
           (MoveTime >= 0 || Time[side] >= 0);
  }

  // Only "stop" ends the search: asked for, or no limit applies to the side to move.
  bool Open() const {
    const int side = Worker.Position.SideToMove == White ? White : Black;
    return Infinite || Ponder ||
           (Depth == 0 && Nodes == 0 && MoveTime < 0 && Time[side] < 0 && Mate == 0);
  }
};

// The UCI words of a "go" line, which end a list of search moves.
bool IsGoWord(const std::string& w) {
  static const char* const words[] = {"searchmoves", "ponder", "wtime",     "btime",
                                      "winc",        "binc",   "movestogo", "depth",
                                      "nodes",       "mate",   "movetime",  "infinite"};
  for (const char* word : words)
    if (w == word) return true;
  return false;
}

TGo ParseGo(const std::vector<std::string>& w) {
  TGo go;
  for (size_t i = 1; i < w.size(); ++i) {
    int64_t* field = nullptr;
    const std::string& key = w[i];
    if (key == "infinite") go.Infinite = true;
    if (key == "ponder") go.Ponder = true;
    if (key == "searchmoves") {
      while (i + 1 < w.size() && !IsGoWord(w[i + 1])) go.SearchMoves.push_back(w[++i]);
      continue;
    }
    if (key == "mate") field = &go.Mate;
    if (key == "depth") field = &go.Depth;
    if (key == "nodes") field = &go.Nodes;
    if (key == "movetime") field = &go.MoveTime;
    if (key == "movestogo") field = &go.MovesToGo;
    if (key == "wtime") field = &go.Time[White];
    if (key == "btime") field = &go.Time[Black];
    if (key == "winc") field = &go.Inc[White];
    if (key == "binc") field = &go.Inc[Black];
    if (field == nullptr) continue;
    if (i + 1 >= w.size()) {
      InfoString("ignored '" + key + "': no number follows");
      go.Malformed = true;
      continue;
    }
    if (const auto v = Number(w[i + 1])) {
      // Every limit is held within what the budgeting can add and multiply: a depth or mate
      // below 1 still searches iteration 1, a negative time counts as none left.
      int64_t high = MaxClockMs;
      if (field == &go.Depth || field == &go.Mate) high = MaxSearchDepth;
      if (field == &go.MovesToGo) high = MaxMovesToGo;
      if (field == &go.Nodes) high = INT64_MAX;
      *field = std::clamp<int64_t>(*v, field == &go.Depth || field == &go.Mate ? 1 : 0, high);
      ++i;
    } else {
      InfoString("ignored '" + key + " " + w[i + 1] + "': not a whole number");
      go.Malformed = true;
    }
  }
  // A search that only "stop" would end because a limit was malformed is a timed one instead:
  // the interpreter's initial time per move.
  const int side = Worker.Position.SideToMove == White ? White : Black;
  if (go.Malformed && !go.Infinite && !go.Ponder && go.Depth == 0 && go.Nodes == 0 &&
      go.MoveTime < 0 && go.Time[side] < 0 && go.Mate == 0)
    go.MoveTime = MalformedGoMoveTimeMs;
  return go;
}

// Maps the limits onto the engine's time modes. A move time, or no time at all, is the
// fixed-depth mode with a hard limit or none. The GUI's clock is a level mode: the whole-game
// form, or with moves to go the period form, budgeted from the clock as the WinBoard engine
// budgets its own, with the hard limit that keeps the clock from running out.
SearchLimits LimitsOf(const TGo& go) {
  SearchLimits limits;
  limits.MaxDepth = int32_t(go.Depth > 0 ? go.Depth : MaxSearchDepth);
  // A mate in N moves lies within 2N - 1 plies; two more allow for the horizon.
  if (go.Mate > 0 && go.Depth == 0)
    limits.MaxDepth = int32_t(std::min<int64_t>(2 * go.Mate + 1, MaxSearchDepth));
  limits.Nodes = go.Nodes;
  limits.OnlyMoveShortcut = go.GameMove();
  limits.Mode = TimeMode::FixedDepth;
  limits.MoveBudgetMs = TwelveHoursMs;
  const int side = Worker.Position.SideToMove == White ? White : Black;
  const int64_t left = go.Time[side];
  if (go.Ponder) {
    // Pondering runs on the opponent's time: only "ponderhit" or "stop" ends it.
  } else if (go.MoveTime >= 0) {
    // A GUI that flags at the move time itself (xboard) counts its own exchange too.
    const int64_t margin = std::min<int64_t>(go.MoveTime / 2, MoveOverheadMs + go.MoveTime / 100);
    limits.HardLimitMs = std::max<int64_t>(1, go.MoveTime - margin);
  } else if (left >= 0) {
    limits.Mode = go.MovesToGo > 0 ? TimeMode::Periods : TimeMode::WholeGame;
    const TLevelBudget b = LevelBudget(left, go.Inc[side], go.MovesToGo, MoveOverheadMs);
    limits.MoveBudgetMs = b.BudgetMs;
    limits.HardLimitMs = b.HardLimitMs;
  }
  return limits;
}

// The generated move of this position that has the squares and kind of `move` and does not
// leave the own king in check; From = NoSquare when there is none.
MoveRec LegalCounterpart(const MoveRec& move) {
  GenerateMoves();
  const TLegality facts = PositionLegality();
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    const MoveRec& m = Worker.MoveList.Moves[i];
    if (m.From == move.From && m.To == move.To && m.Kind == move.Kind && IsLegalMove(m, facts)) {
      MoveRec legal = m;
      legal.Promotion = move.Promotion;
      return legal;
    }
  }
  return MoveRec{NoSquare, NoSquare, 0, 0, 0};
}

// The first legal move of this position from one square to another (a promotion to a queen);
// From = NoSquare when there is none.
MoveRec LegalMoveBetween(int from, int to) {
  GenerateMoves();
  const TLegality facts = PositionLegality();
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    MoveRec m = Worker.MoveList.Moves[i];
    if (m.From != from || m.To != to || !IsLegalMove(m, facts)) continue;
    if (m.Kind == PromotionMove || m.Kind == CapturePromotion) m.Promotion = Queen;
    return m;
  }
  return MoveRec{NoSquare, NoSquare, 0, 0, 0};
}

// The move the table holds for the position on the board, when it is a legal one.
MoveRec TableMove() {
  const THashEntry e = ReadHashEntry(TableIndex(Worker.Position.Key));
  if (e.Key != uint32_t(Worker.Position.Key)) return MoveRec{NoSquare, NoSquare, 0, 0, 0};
  return LegalMoveBetween(e.FromSq, e.ToSq);
}

// A line the search cut at a table entry, followed on with the table's moves: each one legal
// where it is played, up to the first position that repeats one of the game or of the line
// (that move included), or a full line. Other lines, and lines that stop being legal, are kept
// as far as they are legal. The board is left as it was.
TLineText ContinuedLine(const TLineText& line) {
  TLineText out;
  int played = 0;
  for (int i = 0; i < line.Count; ++i) {
    const MoveRec m = LegalCounterpart(line.Moves[i].Move());
    if (m.From == NoSquare) break;
    out.Append(m);
    Worker.KeyHistory[Worker.Ply] = Worker.Position.Key;
    MakeMove(m);
    ++played;
  }
  if (played == line.Count && line.MarkerView().starts_with("[hash")) {
    while (out.Count < TLineText::MaxMoves && !Worker.IsRepetition(Worker.Position.Key)) {
      const MoveRec m = TableMove();
      if (m.From == NoSquare) break;
      out.Append(m);
      Worker.KeyHistory[Worker.Ply] = Worker.Position.Key;
      MakeMove(m);
      ++played;
    }
  }
  for (; played > 0; --played) UnmakeMove();
  return out;
}

MoveRec FirstLegalMove() {
  GenerateMoves();
  const TLegality facts = PositionLegality();
  for (int i = 1; i <= Worker.MoveList.Count; ++i)
    if (IsLegalMove(Worker.MoveList.Moves[i], facts)) return Worker.MoveList.Moves[i];
  return MoveRec{NoSquare, NoSquare, 0, 0, 0};
}

// The engine's move for a "go": the book's (when switched on, for a game move with one line
// and every root move) or the search's. From = NoSquare when there is no legal move;
// *searched tells whether the search ran.
MoveRec ChooseMove(const TGo& go, bool* searched) {
  *searched = false;
  if (!HasLegalMove()) return MoveRec{NoSquare, NoSquare, 0, 0, 0};
  EngineThinking = 1;
  AssignStyleWeights();  // the engine takes the side to move
  const int64_t start = ClockNow();
  uciOutput.SearchStart = start;
  const SearchLimits limits = LimitsOf(go);
  uciOutput.LastLine.Clear();
  const bool bookMove =
      UseOwnBook && go.GameMove() && Worker.Root.Lines == 1 && Worker.Root.OnlyCount == 0;
  if (!bookMove || !BookProbe()) {
    ++OutOfBookCount;
    // The playing strength holds for the moves of a game; an analysis searches what it asks.
    if (go.GameMove())
      ThinkAtStrength(limits);
    else
      ThinkOnGame(limits);
    *searched = true;
  }
  EngineThinking = 0;
  const MoveRec move = LegalCounterpart(Worker.BestMove);
  return move.From != NoSquare ? move : FirstLegalMove();
}

// The root moves of "searchmoves" that are legal here; none (every move) when none is.
void ChooseRootMoves(const std::vector<std::string>& moves) {
  TRootChoice& root = Worker.Root;
  root.OnlyCount = 0;
  for (const std::string& text : moves) {
    if (root.OnlyCount >= TRootChoice::MaxMoves) break;
    MoveRec m = ParseMove(text);
    if (m.From == NoSquare) continue;
    m = LegalCounterpart(m);
    if (m.From == NoSquare) continue;
    if ((m.Kind == PromotionMove || m.Kind == CapturePromotion) && text.size() == 5) {
      const int piece = PieceOfLetter(char(text[4] - 'a' + 'A'));
      m.Promotion = uint8_t(piece >= Knight && piece <= Queen ? piece : Queen);
    } else if (m.Kind == PromotionMove || m.Kind == CapturePromotion) {
      m.Promotion = Queen;
    }
    root.Only[root.OnlyCount++] = TLineMove{m.From, m.To, m.Promotion, m.Kind};
  }
}

// " ponder MOVE": the reply the last first line expects after `move`, or else the table's,
// when it is legal there.
std::string PonderText(const MoveRec& move) {
  const TLineText& line = uciOutput.LastLine;
  MakeMove(move);
  MoveRec reply{NoSquare, NoSquare, 0, 0, 0};
  if (line.Count >= 2 && line.Moves[0].From == move.From && line.Moves[0].To == move.To)
    reply = LegalCounterpart(line.Moves[1].Move());
  if (reply.From == NoSquare) reply = TableMove();
  UnmakeMove();
  return reply.From == NoSquare ? "" : " ponder " + UciMove(reply);
}

void Go(const TUciCommand& command, TUciQueue& queue) {
  TGo go = ParseGo(Words(command.Line));
  ChooseRootMoves(go.SearchMoves);
  uciOutput.MateWanted = go.Mate;
  if (go.Open()) queue.SearchIsOpen(go.Ponder);
  int64_t start = ClockNow();
  bool searched;
  MoveRec move = ChooseMove(go, &searched);
  // "ponderhit": the predicted move was played; the search goes on under the go line's limits,
  // counted from now, and the table keeps what the pondering found.
  if (queue.SearchEnded() && !queue.QuitRequested()) {
    go.Ponder = false;
    queue.ResumeAfterPonderHit();
    if (go.Open()) queue.SearchIsOpen(false);
    start = ClockNow();
    move = ChooseMove(go, &searched);
    queue.SearchEnded();
  }
  Worker.Root.OnlyCount = 0;
  uciOutput.MateWanted = 0;
  if (queue.QuitRequested()) return;
  if (searched) {
    const int64_t ms = ClockNow() - start, nodes = AllThreadNodes();
    Send("info depth " + std::to_string(Worker.IterDepth) + " time " + std::to_string(ms) +
         " nodes " + std::to_string(nodes) + " nps " +
         std::to_string(nodes * 1000 / std::max<int64_t>(ms, 1)));
  }
  Send("bestmove " +
       (move.From == NoSquare ? std::string("0000") : UciMove(move) + PonderText(move)));
}

// ---- the other commands ----

void SetOption(const std::string& line) {
  // setoption name <name, may hold blanks> [value <value>]
  const std::vector<std::string> w = Words(line);
  std::string name, value;
  bool inValue = false;
  for (size_t i = 2; i < w.size(); ++i) {
    if (!inValue && w[i] == "value") {
      inValue = true;
      continue;
    }
    std::string& part = inValue ? value : name;
    part += (part.empty() ? "" : " ") + w[i];
  }
  if (w.size() < 3 || w[1] != "name") {
    InfoString("setoption needs a name");
    return;
  }
  std::string reason;
  if (!SetUciOption(name, value, &reason)) InfoString(reason);
}

void NewUciGame() {
  InitEngineTables();
  Worker.History.Clear();
  InitPieceList();
  NewGame();
  OutOfBookCount = 0;  // each game asks the book again for its opening
}

// Runs one command of the main thread; the position line last set up is kept in *position.
void Execute(const TUciCommand& command, TUciQueue& queue, std::string* position) {
  const std::vector<std::string> w = Words(command.Line);
  if (w.empty()) return;
  const std::string& word = w[0];
  if (word == "uci") {
    Identify();
  } else if (word == "isready") {
    Send("readyok");
  } else if (word == "ucinewgame") {
    NewUciGame();
    *position = "position startpos";
  } else if (word == "position") {
    std::string reason;
    if (SetUpPosition(w, &reason)) {
      *position = command.Line;
    } else {
      InfoString(reason + "; the previous position stands");
      SetUpPosition(Words(*position), &reason);
    }
  } else if (word == "go") {
    Go(command, queue);
  } else if (word == "setoption") {
    SetOption(command.Line);
  } else if (word == "eval") {
    // Not UCI: the static evaluation of the position for the side to move, as "sablemir eval".
    AssignStyleWeights();
    InfoString("eval " + std::to_string(Evaluate(false)));
  } else if (word != "debug" && word != "register") {
    InfoString("unknown command '" + word + "'");
  }
}

}  // namespace

void UseUciOutput() {
  SetOutput(&uciOutput);
}

void ExecuteUciCommand(const TUciCommand& command, TUciQueue& queue, std::string* position) {
  Execute(command, queue, position);
}

int RunUciEngine(TWbThread& input) {
  static TUciQueue queue;
  SetOutput(&uciOutput);
  input.SetSink(&queue);
  Identify();
  input.LineDone();
  std::string position = "position startpos";
  TUciCommand command;
  while (queue.Next(command)) Execute(command, queue, &position);
  return 0;
}
