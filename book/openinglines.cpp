/*
 * Turns a text of weighted, tagged opening lines into book entries and saves them as a book file.
 * ParseOpeningLines only splits the text; the moves stay strings until PlayOpeningLine or
 * FeedOpeningLine replays them from a new game, where ParseSan matches each one against the
 * generated moves of the current position. BuildBook empties the main slot, feeds it the lines a
 * recipe admits and saves it. The replaying works on the program's global position and the feeding
 * on the global book table, so both are changed for the rest of the program too.
 */
#include "book/openinglines.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "book/booktable.h"
#include "engine/board/makemove.h"
#include "engine/board/movegen.h"
#include "engine/game/movetext.h"

namespace {

struct Annotation {
  std::string_view Suffix;
  int Mark;
};
// Longer suffixes first, so that "!?" is not read as "?".
constexpr Annotation Annotations[] = {{"!?", Fine}, {"?!", Dubious}, {"!!", Great},
                                      {"??", Bad},  {"!", Great},    {"?", Bad}};

// Peels the signs off one at a time, so a mixture goes as well: "Nf3+!?" becomes "Nf3". The result
// still points into the caller's text, and a text made only of such signs comes back empty.
std::string_view StripDecorations(std::string_view san) {
  while (!san.empty() &&
         (san.back() == '+' || san.back() == '#' || san.back() == '!' || san.back() == '?'))
    san.remove_suffix(1);
  return san;
}

// Only capitals count, which keeps the file letter in "b5" apart from the bishop in "Bb5".
int PieceOfLetter(char c) {
  switch (c) {
    case 'N':
      return Knight;
    case 'B':
      return Bishop;
    case 'R':
      return Rook;
    case 'Q':
      return Queen;
    case 'K':
      return King;
    default:
      return None;
  }
}

std::string LineError(int number, std::string_view what) {
  std::string text = "line ";
  return text.append(std::to_string(number)).append(": ").append(what);
}

// The dot is needed because castling written "0-0" also starts with a digit and must stay a move.
// The whole token is judged, so a number and its move need a space between them.
bool IsMoveNumber(std::string_view token) {
  return !token.empty() && std::isdigit(static_cast<unsigned char>(token.front())) &&
         token.find('.') != std::string_view::npos;
}

}  // namespace

// A plain tag admits both sides, and the endings ".w" and ".b" admit one; the bits of several tags
// add up. Asked for "solid", the tag "solid.w" has 5 + 2 characters with the dot at index 5 and
// gives WhiteMoves. The result is 0 when the line does not carry the tag.
int OpeningLine::TagSides(std::string_view tag) const {
  int sides = 0;
  for (const std::string& t : Tags) {
    const std::string_view v = t;
    if (v == tag) sides |= BothSides;
    if (v.size() == tag.size() + 2 && v.starts_with(tag) && v[tag.size()] == '.') {
      if (v.back() == 'w') sides |= WhiteMoves;
      if (v.back() == 'b') sides |= BlackMoves;
    }
  }
  return sides;
}

// The suffix must stand at the very end and leave something before it: "Nf3+!" gives Great, while
// "Nf3!+" and a bare "!" give Normal.
int MarkOfSan(std::string_view san) {
  for (const Annotation& a : Annotations)
    if (san.size() > a.Suffix.size() && san.ends_with(a.Suffix)) return a.Mark;
  return Normal;
}

// Reads the text into a castling file, or a piece, a target square and hints about the origin,
// then looks for the one legal move that fits. The result depends on the current position and is
// empty when the text is malformed or when no move or more than one fits. Candidates are made and
// unmade again, but MoveList is generated anew.
std::optional<MoveRec> ParseSan(std::string_view text) {
  std::string san(StripDecorations(text));
  const bool saysCapture = san.find('x') != std::string::npos;
  // StripDecorations has already taken these signs off san, so they are looked for in the original
  // text.
  const bool saysCheck = text.find_first_of("+#") != std::string_view::npos;
  std::replace(san.begin(), san.end(), '0', 'O');
  // The file the king lands on, counted from 0 (g is 6, c is 2); -1 means the text is not
  // castling.
  int castleFile = -1;
  if (san == "O-O") castleFile = 6;
  if (san == "O-O-O") castleFile = 2;
  // Castling aside, the text is [piece][from file][from rank][x]square[=promotion].
  int piece = Pawn, promotion = 0, fromFile = -1, fromRank = -1, to = -1;
  if (castleFile < 0) {
    // Without its signs "exd8=Q" reads "ed8Q": there is no piece letter in front, the Q at the
    // back is the promotion, and "ed8" is left for the squares.
    std::string body;
    for (char c : san)
      if (c != 'x' && c != '=' && c != ':') body += c;
    if (!body.empty() && PieceOfLetter(body.front()) != None) {
      piece = PieceOfLetter(body.front());
      body.erase(0, 1);
    }
    if (piece == Pawn && !body.empty() && PieceOfLetter(body.back()) != None) {
      promotion = PieceOfLetter(body.back());
      body.pop_back();
    }
    // Two characters name the target and up to two the origin. The lower bound also keeps the
    // indexes below from wrapping round.
    if (body.size() < 2 || body.size() > 4) return std::nullopt;
    const char file = body[body.size() - 2], rank = body[body.size() - 1];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return std::nullopt;
    // Squares are numbered rank * 16 + file, so d8 is 7 * 16 + 3 = 115.
    to = (rank - '1') * 16 + (file - 'a');
    for (size_t i = 0; i + 2 < body.size(); ++i) {
      if (body[i] >= 'a' && body[i] <= 'h')
        fromFile = body[i] - 'a';
      else if (body[i] >= '1' && body[i] <= '8')
        fromRank = body[i] - '1';
      else
        return std::nullopt;
    }
  }
  GenerateMoves();
  // A copy, so that nothing called while trying the moves can change the list being walked. Its
  // moves are numbered from 1.
  const TMoveList moves = MoveList;
  std::optional<MoveRec> found;
  int matches = 0;
  for (int i = 1; i <= moves.Count; ++i) {
    const MoveRec& m = moves.Moves[i];
    if (castleFile >= 0) {
      if (m.Kind != Castling || FileOf(m.To) != castleFile) continue;
    } else {
      if (m.Kind == Castling || m.To != to || Position.At(m.From).PieceType != piece) continue;
      if (fromFile >= 0 && FileOf(m.From) != fromFile) continue;
      if (fromRank >= 0 && RankOf(m.From) != fromRank) continue;
      const bool promotes = m.Kind == PromotionMove || m.Kind == CapturePromotion;
      // Text and move must agree both ways: "e8" without a piece fits no promoting move, and a
      // promotion letter fits no ordinary one.
      if (promotes != (promotion != 0) || (promotes && m.Promotion != promotion)) continue;
    }
    // A capture sign must name a capture and a check sign a check, so that a mistyped line
    // is refused rather than read as some other legal move.
    const bool captures = Position.Board[m.To] != 0 || m.Kind == EnPassant;
    if (castleFile < 0 && captures != saysCapture) continue;
    // Generated moves may leave their own king capturable, so each remaining candidate is tried on
    // the board. The side to move has changed by then, so InCheck speaks of the opponent. The move
    // is taken back before either verdict can skip the rest of the loop.
    MakeMove(m);
    const bool legal = !LastMoveWasIllegal();
    const bool checks = legal && InCheck();
    UnmakeMove();
    if (!legal || checks != saysCheck) continue;
    found = m;
    ++matches;
  }
  // If two knights can reach the square and the text does not say which, the move is refused
  // instead of guessed.
  if (matches != 1) return std::nullopt;
  return found;
}

// Reads lines of the form "3 solid gambit.b: 1. e4 e5", here weight 3, two tags and two moves.
// Blank lines and those starting with '#' are skipped but still counted in the line numbers.
// Reading stops at the first bad line; the lines before it have already been appended to the
// caller's vector. The moves themselves are not checked here.
bool ParseOpeningLines(std::string_view text, std::vector<OpeningLine>* lines, std::string* error) {
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // getline keeps the '\r' of a CRLF line end, which would make a blank line look filled.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    const size_t colon = raw.find(':');
    if (colon == std::string::npos) {
      if (error) *error = LineError(number, "no colon");
      return false;
    }
    OpeningLine line;
    line.LineNumber = number;
    std::istringstream head(raw.substr(0, colon)), body(raw.substr(colon + 1));
    if (!(head >> line.Weight) || line.Weight < 1) {
      if (error) *error = LineError(number, "no weight");
      return false;
    }
    for (std::string tag; head >> tag;) line.Tags.push_back(tag);
    for (std::string move; body >> move;)
      if (!IsMoveNumber(move)) line.Moves.push_back(move);
    lines->push_back(std::move(line));
  }
  return true;
}

// Each move must be made before the next is read, since ParseSan looks at the current position.
// The board is left after the last move that could be played, on failure too.
bool PlayOpeningLine(const OpeningLine& line, std::string* error) {
  InitPieceList();
  NewGame();
  for (const std::string& san : line.Moves) {
    const std::optional<MoveRec> move = ParseSan(san);
    if (!move) {
      if (error) *error = LineError(line.LineNumber, "bad move " + san);
      return false;
    }
    MakeMove(*move);
  }
  return true;
}

// Replays the line and stores the moves of the admitted sides; the others are still made, to reach
// the positions that follow. Entries added before a failure stay in the table.
bool FeedOpeningLine(const OpeningLine& line, int weight, int sides, std::string* error) {
  InitPieceList();
  NewGame();
  for (const std::string& san : line.Moves) {
    const std::optional<MoveRec> move = ParseSan(san);
    if (!move) {
      if (error) *error = LineError(line.LineNumber, "bad move " + san);
      return false;
    }
    const int side = Position.SideToMove == 1 ? WhiteMoves : BlackMoves;
    if (!(sides & side)) {
      MakeMove(*move);
      continue;
    }
    // Key and coordinates are taken before MakeMove, because the move is filed under the position
    // it is played from.
    const std::string key = CurrentBookKey();
    const std::string coord = MoveToCoord(*move);
    for (int i = 0; i < weight; ++i)
      if (!AddEntry(key, coord)) {
        if (error) *error = "book is full";
        return false;
      }
    // Normal is not written, so an unannotated repeat of a move does not put Normal over a mark
    // given by another line.
    if (const int mark = MarkOfSan(san); mark != Normal) SetMark(key, coord, mark);
    MakeMove(*move);
  }
  return true;
}

// clang-format off
const BookRecipe ShippedBooks[8] = {
    {"books/MainBook.obk",    nullptr,   1, Counting::ByWeight},
    {"books/GuideBook.obk",   nullptr,   6, Counting::Uniform},
    {"books/Broad.obk",       nullptr,   2, Counting::Uniform},
    {"books/Solid.obk",       "solid",   1, Counting::ByWeight},
    {"books/Hypermodern.obk", "hyper",   1, Counting::ByWeight},
    {"books/Fighter.obk",     "fighter", 1, Counting::ByWeight},
    {"books/Gambit.obk",      "gambit",  1, Counting::ByWeight},
    {"books/Unusual.obk",     "unusual", 1, Counting::ByWeight},
};
// clang-format on

bool BuildBook(const std::vector<OpeningLine>& lines, const BookRecipe& recipe,
               const std::string& file, std::string* error) {
  // The slot is emptied before the first line, so that entries of an earlier book are not saved
  // with this one.
  CurrentSlot = MainSlot;
  ClearSlot(MainSlot);
  EntryCount = 0;
  for (const OpeningLine& line : lines) {
    // A recipe without a tag takes both sides of each line that is heavy enough: with a MinWeight
    // of 6, a line of weight 5 is left out.
    const int sides = recipe.Tag ? line.TagSides(recipe.Tag) : BothSides;
    if (sides == 0 || line.Weight < recipe.MinWeight) continue;
    const int weight = recipe.Count == Counting::ByWeight ? line.Weight : 1;
    if (!FeedOpeningLine(line, weight, sides, error)) return false;
  }
  // Adding with weight 1 is not yet uniform: an opening move shared by three lines is added three
  // times. Hence this pass over the finished entries, which are numbered from 1.
  if (recipe.Count == Counting::Uniform)
    for (int i = 1; i <= EntryCount; ++i) {
      const BookEntry& e = BookTable[MainSlot][i];
      ResetFrequency(e.Key.View(), e.Move.View());
    }
  // SaveBook takes no name, so the file is set first. The former name is not put back here when
  // saving fails.
  CurrentBookFile = file;
  if (!SaveBook()) {
    if (error) *error = "cannot write " + file;
    return false;
  }
  return true;
}
