/*
 * Turns hand-written opening lines into book rows and saves them as a book file. ParseOpeningLines
 * only splits the text; a move stays unchecked until its line is played or fed, because it can be
 * resolved only in the position it is played from. BuildBook picks the lines that suit a recipe,
 * feeds them and saves the result. The work runs on the global board and book tables, so playing
 * or feeding a line replaces the current position.
 */
#include "engine/book/openinglines.h"

#include <cctype>
#include <sstream>

#include "engine/book/booktable.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/san.h"

namespace {

struct Annotation {
  std::string_view Suffix;
  int Mark;
};
// Longer suffixes first, so that "!?" is not read as "?".
constexpr Annotation Annotations[] = {{"!?", Fine}, {"?!", Dubious}, {"!!", Great},
                                      {"??", Bad},  {"!", Great},    {"?", Bad}};

std::string LineError(int number, std::string_view what) {
  std::string text = "line ";
  return text.append(std::to_string(number)).append(": ").append(what);
}

// Castling written "0-0" also starts with a digit but has no dot, so it is kept as a move.
bool IsMoveNumber(std::string_view token) {
  return !token.empty() && std::isdigit(static_cast<unsigned char>(token.front())) &&
         token.find('.') != std::string_view::npos;
}

}  // namespace

// For the tag "solid", a line tagged "solid" gives 3, "solid.w" gives 1, and "solid.w" with
// "solid.b" gives 1 | 2 = 3.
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

int MarkOfSan(std::string_view san) {
  for (const Annotation& a : Annotations)
    if (san.size() > a.Suffix.size() && san.ends_with(a.Suffix)) return a.Mark;
  return Normal;
}

// Resolves the text with the two-argument ParseSan, then holds its signs against the move found.
// The board is the same afterwards.
std::optional<MoveRec> ParseSan(std::string_view text) {
  const MoveRec m = ::ParseSan(text, nullptr);
  if (m.From == NoSquare) return std::nullopt;
  // The line files are written by hand, so the text must say exactly what the move does: a
  // capture sign for a capture, a check sign for a check and the piece of a promotion.
  // A mistyped line is refused rather than read as some other legal move.
  const std::string_view body = text.substr(0, text.find_first_of("+#!?"));
  const bool castles = m.Kind == Castling;
  // En passant lands on an empty square, so the board alone would not show the capture.
  const bool captures = Worker.Position.Board[m.To] != 0 || m.Kind == EnPassant;
  const bool promotes = m.Kind == PromotionMove || m.Kind == CapturePromotion;
  if (!castles && captures != (body.find_first_of("x:") != std::string_view::npos))
    return std::nullopt;
  // With the signs cut off, "e8=Q+" ends in "Q" and passes, while a bare "e8" ends in a digit and
  // is refused.
  if (promotes && !std::isupper(static_cast<unsigned char>(body.back()))) return std::nullopt;
  // The check shows only with the move on the board; UnmakeMove comes before the return so that a
  // refusal also restores the position.
  MakeMove(m);
  const bool checks = InCheck();
  UnmakeMove();
  if (checks != (text.find_first_of("+#") != std::string_view::npos)) return std::nullopt;
  return m;
}

// Appends to *lines without clearing it, and lines read before a malformed one stay there.
bool ParseOpeningLines(std::string_view text, std::vector<OpeningLine>* lines, std::string* error) {
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Otherwise a blank line of a CR LF file would hold a lone CR and fail with "no colon".
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    // The first colon splits the line, so later ones can serve as capture signs in moves.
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

bool PlayOpeningLine(const OpeningLine& line, std::string* error) {
  InitPieceList();
  SetInitialPosition();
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

// Rows added before a bad move or a full book stay in the table.
bool FeedOpeningLine(const OpeningLine& line, int weight, int sides, std::string* error) {
  InitPieceList();
  SetInitialPosition();
  for (const std::string& san : line.Moves) {
    const std::optional<MoveRec> move = ParseSan(san);
    if (!move) {
      if (error) *error = LineError(line.LineNumber, "bad move " + san);
      return false;
    }
    const int side = Worker.Position.SideToMove == 1 ? WhiteMoves : BlackMoves;
    // The other side's moves are still played, since later positions depend on them.
    if (!(sides & side)) {
      MakeMove(*move);
      continue;
    }
    // The key must be taken before MakeMove: a row belongs to the position the move is played
    // from.
    const std::string key = CurrentBookKey();
    const std::string coord = MoveToCoord(*move);
    for (int i = 0; i < weight; ++i)
      if (!AddEntry(key, coord)) {
        if (error) *error = "book is full";
        return false;
      }
    // A plain move sets no mark, so it does not ask for Normal over a mark from an earlier line.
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
  CurrentSlot = MainSlot;
  ClearSlot(MainSlot);
  // The count is shared, so the guide slot's rows leave the visible range too.
  EntryCount = 0;
  for (const OpeningLine& line : lines) {
    const int sides = recipe.Tag ? line.TagSides(recipe.Tag) : BothSides;
    if (sides == 0 || line.Weight < recipe.MinWeight) continue;
    const int weight = recipe.Count == Counting::ByWeight ? line.Weight : 1;
    if (!FeedOpeningLine(line, weight, sides, error)) return false;
  }
  // This waits until all lines are fed, as a move shared by several lines is added once for each.
  if (recipe.Count == Counting::Uniform)
    for (int i = 1; i <= EntryCount; ++i) {
      const BookEntry& e = BookTable[MainSlot][i];
      ResetFrequency(e.Key.View(), e.Move.View());
    }
  // SaveBook takes no name, so the file is set first; it stays set even if the save fails.
  CurrentBookFile = file;
  if (!SaveBook()) {
    if (error) *error = "cannot write " + file;
    return false;
  }
  return true;
}
