/*
 * Turns PGN text into games, replays one as the game on the stacks and writes that game back as
 * text. A lexer cuts the text into tokens, and the reader, one token ahead, gathers tags and
 * main-line move texts without touching the board. Legality is tested on loading, where the moves
 * are played one by one on Worker and a refusal puts the former game back. Malformed text arrives
 * as a fault token and becomes the game's error, so the reader can go on after it. Writing replays
 * the game from its first position, since a move's text depends on the position before it.
 */
#include "engine/game/pgn.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/board/makemove.h"
#include "engine/core/board/position.h"
#include "engine/core/board/san.h"
#include "engine/game/fen.h"
#include "engine/game/record.h"

namespace {

// The longest symbol (move text, move number, result, tag name) a game may hold.
constexpr size_t MaxSymbolLength = 255;
// Movetext lines of a written game are at most this long.
constexpr size_t MaxLineLength = 79;
// Compared as text with PositionFen() when a game is written: if the two spelled the initial
// position differently, an ordinary game would get SetUp and FEN tags.
constexpr const char* InitialFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

enum class TokenKind {
  End,
  TagOpen,
  TagClose,
  String,
  Symbol,
  Period,
  Glyph,  // $n, and the suffix marks ! and ?
  VariationOpen,
  VariationClose,
  Star,
  Fault  // Text holds the reason
};

struct TToken {
  TokenKind Kind;
  std::string Text;
  int Line;
};

bool IsSymbolStart(unsigned char c) {
  return std::isalnum(c) != 0;
}
// The slash and the hyphen keep "1/2-1/2" and "O-O" in one symbol. The point is left out, so
// "12.e4" falls into "12", a period and "e4".
bool IsSymbolChar(unsigned char c) {
  return std::isalnum(c) != 0 || c == '_' || c == '+' || c == '#' || c == '=' || c == ':' ||
         c == '-' || c == '/';
}
bool IsResult(std::string_view s) {
  return s == "1-0" || s == "0-1" || s == "1/2-1/2" || s == "*";
}
// True for an empty text as well, but the lexer gives out no empty symbol. "0-0" is not a number,
// because of its hyphen, and goes on as a move text.
bool IsMoveNumber(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
bool IsTagName(std::string_view s) {
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return !s.empty();
}

// Reads the tokens of a file. Blanks, line ends, comments and escape lines are passed over;
// every call consumes at least one character, so that a caller always reaches the end.
class TPgnLexer {
 public:
  explicit TPgnLexer(std::string_view text) : s_(text) {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a UTF-8 byte-order mark
  }

  int Line() const { return line_; }

  TToken Next() {
    for (;;) {
      if (pos_ >= s_.size()) return {TokenKind::End, "", line_};
      const unsigned char c = static_cast<unsigned char>(s_[pos_]);
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (c == ';' || (c == '%' && (pos_ == 0 || s_[pos_ - 1] == '\n'))) {
        // Stops at the line end without consuming it, so that the loop above counts the line.
        SkipToLineEnd();
      } else if (c == '{') {
        // An unclosed comment is reported at the line where it opens, as the count has by then run
        // on to the end of the text.
        const int start = line_;
        const size_t close = s_.find('}', pos_);
        const size_t end = close == std::string_view::npos ? s_.size() : close + 1;
        for (size_t i = pos_; i < end; ++i) line_ += s_[i] == '\n';
        pos_ = end;
        if (close == std::string_view::npos)
          return {TokenKind::Fault, "a comment '{' without its closing '}'", start};
      } else {
        return Token(c);
      }
    }
  }

 private:
  void SkipToLineEnd() {
    const size_t end = s_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? s_.size() : end;
  }

  TToken Single(TokenKind kind) { return {kind, std::string(1, s_[pos_++]), line_}; }

  TToken Token(unsigned char c) {
    switch (c) {
      case '[':
        return Single(TokenKind::TagOpen);
      case ']':
        return Single(TokenKind::TagClose);
      case '(':
        return Single(TokenKind::VariationOpen);
      case ')':
        return Single(TokenKind::VariationClose);
      case '*':
        return Single(TokenKind::Star);
      case '.':
        return Single(TokenKind::Period);
      case '"':
        return String();
      case '$': {
        const size_t start = pos_++;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        if (pos_ == start + 1) return {TokenKind::Fault, "a '$' without its number", line_};
        return {TokenKind::Glyph, std::string(s_.substr(start, pos_ - start)), line_};
      }
      case '!':
      case '?': {
        const size_t start = pos_;
        while (pos_ < s_.size() && (s_[pos_] == '!' || s_[pos_] == '?')) ++pos_;
        return {TokenKind::Glyph, std::string(s_.substr(start, pos_ - start)), line_};
      }
      default:
        break;
    }
    if (IsSymbolStart(c)) {
      const size_t start = pos_;
      while (pos_ < s_.size() && IsSymbolChar(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      if (pos_ - start > MaxSymbolLength)
        return {TokenKind::Fault, "a word of more than 255 characters", line_};
      std::string text(s_.substr(start, pos_ - start));
      // The en-passant mark "e.p.", after its move or on its own, is passed over.
      if (text.back() == 'e' && s_.substr(pos_, 3) == ".p.") {
        // For "exd6e.p." the run of symbol characters stops at the first point with "exd6e";
        // dropping the 'e' leaves "exd6". A mark on its own leaves nothing and becomes a glyph, so
        // it is not taken for a move.
        pos_ += 3;
        text.pop_back();
        if (text.empty()) return {TokenKind::Glyph, "e.p.", line_};
      }
      return {TokenKind::Symbol, text, line_};
    }
    // Consumed before it is reported, or the next call would meet the same character again.
    ++pos_;
    // The longest message, the one with a printable character, takes 27 characters and its
    // terminator.
    char shown[32];
    if (c >= 0x21 && c < 0x7F)
      std::snprintf(shown, sizeof shown, "an unexpected character '%c'", c);
    else
      std::snprintf(shown, sizeof shown, "an unexpected byte 0x%02X", c);
    return {TokenKind::Fault, shown, line_};
  }

  // A quoted string on one line, with the escapes \" and \\.
  TToken String() {
    // A line end stops the string and is left for Next() to count. A backslash before any
    // character other than a quote or a backslash stays in the text as it is.
    std::string text;
    ++pos_;
    while (pos_ < s_.size() && s_[pos_] != '\n') {
      const char c = s_[pos_++];
      if (c == '"') return {TokenKind::String, text, line_};
      if (c == '\\' && pos_ < s_.size() && (s_[pos_] == '"' || s_[pos_] == '\\')) {
        text += s_[pos_++];
        continue;
      }
      text += c;
    }
    return {TokenKind::Fault, "a string without its closing quote", line_};
  }

  std::string_view s_;
  size_t pos_ = 0;
  int line_ = 1;
};

// The game on the stacks, kept while another one is tried so that a refused one leaves it.
struct TGameState {
  TPosition Current;
  std::vector<TPosition> Stack;
  std::vector<MoveRec> Moves;
  std::vector<int32_t> Keys;
  std::vector<uint8_t> Eps;
  int32_t SavedPly, SavedLastPly, Resigns, StartNumber, FirstKey;
};

TGameState SaveGameState() {
  TGameState s;
  // After moves are taken back the game can reach beyond the ply shown, so the larger of the two
  // bounds the copy. One entry more than that is taken because index 0 holds the starting
  // position.
  const int top = std::max(Worker.Ply, LastPly);
  s.Current = Worker.Position;
  s.Stack.assign(Worker.PositionStack, Worker.PositionStack + top + 1);
  s.Moves.assign(Worker.MoveHistory, Worker.MoveHistory + top + 1);
  s.Keys.assign(Worker.KeyHistory, Worker.KeyHistory + top + 1);
  s.Eps.assign(Worker.EpHistory, Worker.EpHistory + top + 1);
  s.SavedPly = Worker.Ply;
  s.SavedLastPly = LastPly;
  s.Resigns = ResignCount;
  s.StartNumber = StartMoveNumber;
  s.FirstKey = FirstKeyPly;
  return s;
}

// Relies on the four vectors having one length, as SaveGameState makes them. The current position
// comes from its own copy and not from the stack.
void RestoreGameState(const TGameState& s) {
  for (size_t i = 0; i < s.Stack.size(); ++i) {
    Worker.PositionStack[i] = s.Stack[i];
    Worker.MoveHistory[i] = s.Moves[i];
    Worker.KeyHistory[i] = s.Keys[i];
    Worker.EpHistory[i] = s.Eps[i];
  }
  Worker.Position = s.Current;
  Worker.Ply = s.SavedPly;
  LastPly = s.SavedLastPly;
  ResignCount = s.Resigns;
  StartMoveNumber = s.StartNumber;
  FirstKeyPly = s.FirstKey;
}

// The full-move number of the game position at a ply.
int32_t MoveNumberAt(int ply) {
  // Black to move first shifts the count by one ply. From start number 5, White first gives 5, 5,
  // 6 for plies 0, 1, 2; Black first gives 5, 6, 6.
  return StartMoveNumber + (ply + (Worker.PositionStack[0].SideToMove == 0 ? 1 : 0)) / 2;
}

// The move a text names, read as the import format asks: a capture sign on a move that takes
// nothing is passed over when the rest of the text names one legal move.
MoveRec ReadMoveText(const std::string& text, std::string* why) {
  const MoveRec move = ParseSan(text, why);
  // Only a well-formed text is read again: one that names no legal move as it stands.
  if (move.From != NoSquare || why->rfind("no legal move", 0) != 0) return move;
  // "Nxf3" is tried again as "Nf3" if nothing can be taken on f3. The second reading has its own
  // reason text, so that the first one survives when both fail.
  std::string plain;
  for (char c : text)
    if (c != 'x' && c != ':') plain += c;
  if (plain == text || plain.empty()) return move;
  std::string plainWhy;
  const MoveRec lenient = ParseSan(plain, &plainWhy);
  if (lenient.From != NoSquare) return lenient;
  // The reason quotes the text as the file has it, not the stripped one.
  if (plainWhy.rfind("ambiguous", 0) == 0) *why = "ambiguous move '" + text + "'";
  return move;
}

std::string Lowered(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The counterpart of the lexer's String(): quotes and backslashes get the backslash it removes,
// and control characters become blanks, because a line end inside a value would end the string
// there.
std::string Escaped(std::string_view value) {
  std::string text;
  for (char c : value) {
    if (c == '"' || c == '\\') text += '\\';
    text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return text;
}

}  // namespace

// Names are compared with their case, and the first tag of that name wins. A tag with an empty
// value looks the same as an absent one.
std::string TPgnGame::Tag(std::string_view name) const {
  for (const TPgnTag& t : Tags)
    if (t.Name == name) return t.Value;
  return {};
}

struct TPgnReader::TState {
  // Token is filled by the lexer's first call, so Lexer must stay declared before it: members are
  // initialised in the order of their declaration.
  explicit TState(std::string_view text) : Lexer(text), Token(Lexer.Next()) {}
  TPgnLexer Lexer;
  TToken Token;  // the next token, read ahead
};

TPgnReader::TPgnReader(std::string_view text) : state_(std::make_unique<TState>(text)) {}

// Defined here, where TState is complete, because unique_ptr needs the full type to delete it.
TPgnReader::~TPgnReader() = default;

// On entry and on return the state's token is the first one not yet used, which is how a game can
// end at a token that belongs to the next.
bool TPgnReader::Next(TPgnGame* out) {
  TPgnLexer& lexer = state_->Lexer;
  TToken& t = state_->Token;
  TPgnGame game;
  bool inGame = false;    // a token of the game has been read
  bool inMoves = false;   // the game's movetext has begun
  bool skipping = false;  // after a fault: the rest of the game is passed over
  bool done = false;      // the game has ended
  int depth = 0;          // open variations
  auto finish = [&] { done = true; };
  auto fault = [&](int line, const std::string& why) {
    // Only the first fault is kept; a later one, such as the text ending while the rest is
    // skipped, does not replace it.
    if (game.Error.empty()) {
      game.ErrorLine = line;
      game.Error = why;
    }
    skipping = true;
  };

  while (!done && t.Kind != TokenKind::End) {
    if (!inGame) {
      inGame = true;
      game.FirstLine = t.Line;
    }
    // The value in a Result tag is a String token, so it does not count as the end of the game,
    // even while skipping.
    const bool result =
        t.Kind == TokenKind::Star || (t.Kind == TokenKind::Symbol && IsResult(t.Text));
    if (skipping) {
      if (result) {
        game.Result = t.Text;
        finish();
      }
      t = lexer.Next();
      continue;
    }
    switch (t.Kind) {
      case TokenKind::TagOpen: {
        if (inMoves) {
          // The next game's tags: this game ended without a result. The tag is read again as
          // the first token of the next game.
          fault(t.Line, "the next game's tags begin before this game's result");
          finish();
          continue;
        }
        // The tag's parts are read into locals while t stays on the '[', so each fault names the
        // line where the tag opens.
        const TToken name = lexer.Next();
        if (name.Kind != TokenKind::Symbol || !IsTagName(name.Text)) {
          fault(t.Line, "a tag pair without its name");
          break;
        }
        const TToken value = lexer.Next();
        if (value.Kind != TokenKind::String) {
          fault(t.Line, value.Kind == TokenKind::Fault
                            ? value.Text
                            : "the tag " + name.Text + " without a quoted value");
          break;
        }
        if (lexer.Next().Kind != TokenKind::TagClose) {
          fault(t.Line, "the tag " + name.Text + " without its closing ']'");
          break;
        }
        game.Tags.push_back({name.Text, value.Text, t.Line});
        break;
      }
      case TokenKind::Symbol:
      case TokenKind::Star:
        inMoves = true;
        if (result) {
          // A result inside a variation belongs to that side line and does not end the game.
          if (depth == 0) {
            game.Result = t.Text;
            finish();
          }
        } else if (!IsMoveNumber(t.Text) && depth == 0 &&
                   game.Moves.size() <= size_t(GamePlyLimit)) {
          // The one move past the limit is kept on purpose: it makes LoadPgnGame reach its length
          // check and refuse the game instead of playing it cut short.
          game.Moves.push_back(t.Text);
          game.MoveLines.push_back(t.Line);
        }
        break;
      case TokenKind::Period:
      case TokenKind::Glyph:
        inMoves = true;
        break;
      case TokenKind::VariationOpen:
        inMoves = true;
        ++depth;
        break;
      case TokenKind::VariationClose:
        if (depth == 0)
          fault(t.Line, "a ')' without its '('");
        else
          --depth;
        break;
      case TokenKind::String:
        fault(t.Line, "a quoted string outside a tag pair");
        break;
      case TokenKind::TagClose:
        fault(t.Line, "a ']' outside a tag pair");
        break;
      case TokenKind::Fault:
        fault(t.Line, t.Text);
        break;
      case TokenKind::End:
        break;
    }
    t = lexer.Next();
  }
  // The text ran out before a result. The game is still handed out, with a fault; only when no
  // token was left does the call return false, and *out is then untouched.
  if (!done && inGame) {
    if (depth > 0)
      fault(lexer.Line(), "the file ends inside a variation");
    else
      fault(lexer.Line(), "the file ends before the game's result");
    done = true;
  }
  if (done) *out = std::move(game);
  return done;
}

std::vector<TPgnGame> ReadPgnGames(std::string_view text) {
  std::vector<TPgnGame> games;
  TPgnReader reader(text);
  for (TPgnGame game; reader.Next(&game);) games.push_back(std::move(game));
  return games;
}

bool LoadPgnGame(const TPgnGame& game, int* line, std::string* reason) {
  // Used alone while the board is untouched; once the state is saved, refusals go through fail,
  // which restores it first.
  auto refuse = [&](int at, const std::string& why) {
    if (line) *line = at;
    if (reason) *reason = why;
    return false;
  };
  if (!game.Error.empty()) return refuse(game.ErrorLine, game.Error);
  int tagLine = game.FirstLine;
  for (const TPgnTag& t : game.Tags)
    if (t.Name == "FEN") tagLine = t.Line;
  // Compared in lower case, so "Standard" passes; a game without the tag counts as standard.
  const std::string variant = Lowered(game.Tag("Variant"));
  // "From Position" marks a standard game from a FEN record in some programs' files.
  if (!variant.empty() && variant != "standard" && variant != "chess" && variant != "from position")
    return refuse(game.FirstLine, "the variant '" + game.Tag("Variant") + "' is not played here");

  const TGameState saved = SaveGameState();
  auto fail = [&](int at, const std::string& why) {
    RestoreGameState(saved);
    return refuse(at, why);
  };
  const std::string fen = game.Tag("FEN");
  std::string why;
  if (!fen.empty()) {
    if (!SetupPosition(fen, &why)) return fail(tagLine, "the FEN tag is refused: " + why);
  } else {
    InitPieceList();
    NewGame();
  }
  for (size_t i = 0; i < game.Moves.size(); ++i) {
    // Taken before the move is made, so that it names the move about to be tried: "3." for White's
    // third, "3..." for Black's.
    const std::string number =
        std::to_string(MoveNumberAt(Worker.Ply)) + (Worker.Position.SideToMove == 1 ? "." : "...");
    if (Worker.Ply >= GamePlyLimit)
      return fail(game.MoveLines[i], "move " + number + ": the game is longer than the " +
                                         std::to_string(GamePlyLimit) + " plies a game may have");
    const MoveRec move = ReadMoveText(game.Moves[i], &why);
    if (move.From == NoSquare) return fail(game.MoveLines[i], "move " + number + ": " + why);
    MakeMove(move);
    StoreGamePly();
    // Moved along with each ply, so that the game ends at the last move played and not where the
    // former game ended.
    LastPly = Worker.Ply;
  }
  return true;
}

std::string WritePgn(const TPgnHeader& header, const std::vector<TPgnTag>& others) {
  const int32_t shownPly = Worker.Ply;
  // Copied first: the SAN writer tries moves one ply up, where they overwrite Worker.MoveHistory.
  const std::vector<MoveRec> moves(Worker.MoveHistory + 1, Worker.MoveHistory + LastPly + 1);
  // With the ply set to 1, a single UndoMove reaches the first position, whatever ply was shown.
  Worker.Ply = 1;
  UndoMove();
  const std::string startFen = PositionFen();
  std::vector<std::string> words;
  // A move number stays on the line of its move.
  for (int i = 1; i <= int(moves.size()); ++i) {
    const bool white = Worker.Position.SideToMove == 1;
    std::string word;
    // White's moves carry a number, Black's only when the game starts with one: from number 5 with
    // Black to move the words begin "5... " and then "6. ". Number and move form one word, which
    // the line breaking below cannot part.
    if (white || i == 1) word = std::to_string(MoveNumberAt(i - 1)) + (white ? ". " : "... ");
    words.push_back(word + StandardSan(moves[i - 1]));
    MakeMove(moves[i - 1]);
  }
  const std::string result = header.Result.empty() ? "*" : header.Result;
  // The ply goes back first, because it selects the position from the stack.
  Worker.Ply = shownPly;
  Worker.Position = Worker.PositionStack[Worker.Ply];
  words.push_back(result);

  std::string text;
  auto tag = [&text](const char* name, std::string_view value) {
    text += std::string("[") + name + " \"" + Escaped(value.empty() ? "?" : value) + "\"]\n";
  };
  tag("Event", header.Event);
  tag("Site", header.Site);
  tag("Date", header.Date);
  tag("Round", header.Round);
  tag("White", header.White);
  tag("Black", header.Black);
  tag("Result", result);
  for (const TPgnTag& t : others) {
    const bool written = t.Name == "Event" || t.Name == "Site" || t.Name == "Date" ||
                         t.Name == "Round" || t.Name == "White" || t.Name == "Black" ||
                         t.Name == "Result" || t.Name == "SetUp" || t.Name == "FEN";
    // A name with a blank or a sign in it could not be read back as one symbol, so that tag is
    // left out.
    if (!written && IsTagName(t.Name)) tag(t.Name.c_str(), t.Value);
  }
  if (startFen != InitialFen) {
    tag("SetUp", "1");
    tag("FEN", startFen);
  }
  text += '\n';
  std::string lineText;
  for (const std::string& w : words) {
    // The 1 is the blank before the word: "Nf3" still fits after 75 characters, making 79, but
    // after 76 it starts a new line. A word is never put behind an empty line, even if it is too
    // long itself.
    if (!lineText.empty() && lineText.size() + 1 + w.size() > MaxLineLength) {
      text += lineText + '\n';
      lineText.clear();
    }
    lineText += (lineText.empty() ? "" : " ") + w;
  }
  // The last word is the result, so there is always a line left to write here. The empty line
  // after it separates this game from one appended later.
  text += lineText + "\n\n";
  return text;
}
