// Builds the shipped books and the comments file from their sources:
//   bookbuild <lines file> <comments file> <data folder>
// Every book is written into <data folder>/books; the same sources give the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/book/booktable.h"
#include "engine/book/openinglines.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/position.h"
#include "engine/game/init.h"

namespace {

std::string ReadText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Comment source lines: "moves : text", where "\n" in the text is a line break.
bool BuildComments(const std::string& text, std::string* error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  // Starts from an empty table, so the saved file holds the comments of this source only.
  CommentCount = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and # lines are skipped, so that error messages give the line number an
    // editor shows.
    ++number;
    if (raw.empty() || raw[0] == '#') continue;
    // The first separator splits the line; a later " : " belongs to the comment text.
    const size_t colon = raw.find(" : ");
    if (colon == std::string::npos) {
      *error = std::string("comments line ").append(std::to_string(number)).append(": no ' : '");
      return false;
    }
    std::string comment;
    for (size_t i = colon + 3; i < raw.size(); ++i) {
      // Only a backslash followed by n is replaced; any other backslash is kept as it stands.
      if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
        comment += '\n';
        ++i;
      } else {
        comment += raw[i];
      }
    }
    OpeningLine line;
    line.LineNumber = number;
    // Words with a dot are dropped as move numbers: "1. e2e4 e7e5" leaves e2e4 and e7e5.
    std::istringstream moves(raw.substr(0, colon));
    for (std::string m; moves >> m;)
      if (m.find('.') == std::string::npos) line.Moves.push_back(m);
    // Must come before the store, because CurrentBookKey is taken from the position the moves lead
    // to.
    if (!PlayOpeningLine(line, error)) return false;
    if (!StoreComment(CurrentBookKey(), comment)) {
      *error = "comments table is full";
      return false;
    }
  }
  return SaveComments();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: bookbuild <lines file> <comments file> <data folder>\n";
    return 2;
  }
  // Both sources are read before the change of folder below, since relative paths on the command
  // line refer to the folder the program was started in.
  const std::string linesText = ReadText(argv[1]);
  const std::string commentsText = ReadText(argv[2]);
  std::filesystem::current_path(argv[3]);
  std::filesystem::create_directories("books");
  InitEngineTables();
  std::vector<OpeningLine> lines;
  std::string error;
  if (!ParseOpeningLines(linesText, &lines, &error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  // The first failure ends the run, so books already written stay and the comments file is not
  // rebuilt.
  for (const BookRecipe& recipe : ShippedBooks) {
    if (!BuildBook(lines, recipe, recipe.File, &error)) {
      std::cerr << recipe.File << ": " << error << "\n";
      return 1;
    }
    // EntryCount is read here, before the next recipe fills the table again.
    std::cout << recipe.File << ": " << EntryCount << " entries\n";
  }
  if (!BuildComments(commentsText, &error)) {
    std::cerr << argv[2] << ": " << error << "\n";
    return 1;
  }
  std::cout << CommentsFileName << ": " << CommentCount << " comments\n";
  return 0;
}
