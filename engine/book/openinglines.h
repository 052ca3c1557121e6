#pragma once
// Opening lines as text, fed into the book with AddEntry: the way the shipped books are built
// from their source file, and a way for the editor to take in a line typed by the user.
//
// A line file holds one line per text line: a weight, optional tags, a colon and the moves in
// algebraic notation, e.g. "30 solid : d4 d5 c4 e6 Nc3 Nf6". A tag may carry ".w" or ".b":
// the line then belongs to the style for that side's moves only. Move numbers ("1.", "12...") are
// skipped; "+" and "#" are ignored; the suffixes "!", "!?", "?!" and "?" mark the move Great,
// Fine, Dubious or Bad. Blank lines and lines starting with "#" are comments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/board/position.h"

enum LineSides : int { WhiteMoves = 1, BlackMoves = 2, BothSides = 3 };

struct OpeningLine {
  int LineNumber = 0;
  int Weight = 1;
  std::vector<std::string> Tags;
  std::vector<std::string> Moves;  // algebraic, annotations included
  // The sides whose moves the tag claims: 0 none, WhiteMoves, BlackMoves or both.
  int TagSides(std::string_view tag) const;
};

// Parses a line file's text; on a malformed line returns false with the reason in *error.
bool ParseOpeningLines(std::string_view text, std::vector<OpeningLine>* lines, std::string* error);

// The legal move of the current position that the algebraic text names (annotations and check
// signs allowed); empty when it names none or more than one.
std::optional<MoveRec> ParseSan(std::string_view san);

// The mark an annotated move text carries (Normal without one).
int MarkOfSan(std::string_view san);

// Plays the line's moves from the start position; false, with the reason, on a move that is
// not legal.
bool PlayOpeningLine(const OpeningLine& line, std::string* error);

// Feeds the positions of the line into CurrentSlot from the start position: each move of the
// given sides is added weight times, then marked when annotated. Leaves the line's last
// position on the board. False, with the reason, on an illegal move or a full book.
bool FeedOpeningLine(const OpeningLine& line, int weight, int sides, std::string* error);

// How one shipped book is made from the line file: which lines (all, or those carrying a tag,
// or those of at least a weight) and how they count.
enum class Counting { ByWeight, OncePerLine, Uniform };

struct BookRecipe {
  const char* File;  // relative to the data folder
  const char* Tag;   // nullptr: every line
  int MinWeight;
  // ByWeight: a move's frequency follows the weights of the lines through it; OncePerLine:
  // each line counts once; Uniform: every entry gets the new-entry frequency, so that every
  // book move of a position is as likely as the others.
  Counting Count;
};

extern const BookRecipe ShippedBooks[8];

// Builds the book in the main slot from the lines and saves it as file. The slot is emptied
// first; EntryCount and CurrentSlot are left as the build ends.
bool BuildBook(const std::vector<OpeningLine>& lines, const BookRecipe& recipe,
               const std::string& file, std::string* error);
