/*
 * Passes the window's requests on to the engine, the book and the settings, mostly in a single
 * call. ReadConfigFile and ReadDataFile share one loader and differ in the origin they hand it.
 * StyleFileInForce does more: it applies a file's style lines to the live settings, compares them
 * with the values from before and puts those back.
 */
#include "programs/arvendel/engineglue.h"

#include <algorithm>
#include <ctime>
#include <span>
#include <string_view>
#include <vector>

#include "engine/book/bookrandom.h"
#include "engine/book/bookstyle.h"
#include "engine/book/booktable.h"
#include "engine/book/readfile.h"
#include "engine/game/interpreter.h"
#include "engine/game/parameters.h"
#include "programs/config/configfile.h"
#include "programs/config/settings.h"

void RunCommand(const std::string& line) {
  ExecuteCommand(line);
}
bool RunUserMove(const std::string& text, bool interactive) {
  return UserMove(text, interactive);
}
void RunEngineMove() {
  EngineMove();
}
void RunGoCommand() {
  GoCommand();
}

void SeedRandom() {
  SeedBookRandom(static_cast<uint32_t>(std::time(nullptr)));
}
void ReadConfigFile(const std::string& name) {
  LoadConfigFile(name, ConfigOrigin::UserFile);
}
void ReadDataFile(const std::string& name) {
  LoadConfigFile(name, ConfigOrigin::DataFile);
}
void WriteConfigFile(const std::string& name) {
  SaveConfigFile(name);
}

bool StyleFileInForce(const std::string& name) {
  constexpr int64_t MaxStyleFileBytes = 64 * 1024;  // a style file holds a few lines
  std::string text, why;
  if (ReadRegularFile(name, MaxStyleFileBytes, &text, &why) != FileRead::Read) return false;
  const std::span<const Param> rows = StyleParameters();
  std::vector<int32_t> inForce;
  // Saved in the order of rows, so that inForce[i] belongs to rows[i] in the loop that compares
  // and restores.
  for (const Param& row : rows) inForce.push_back(ParameterValue(row));
  bool found = false;
  size_t start = 0;
  while (start < text.size()) {
    // A last line without a line feed ends at the text's size; start then passes it and the loop
    // stops.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line(text.data() + start, end - start);
    for (const Param& row : rows)
      if (line.find(row.Key) != std::string_view::npos) {
        ApplyConfigLine(line, ConfigOrigin::DataFile);
        found = true;
        break;
      }
    start = end + 1;
  }
  bool same = true;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Compare before restoring, and restore every row even after a difference was found.
    same = same && ParameterValue(rows[i]) == inForce[i];
    SetParameterValue(rows[i], inForce[i]);
  }
  return found && same;
}

void LoadBooksAndComments() {
  LoadBothBooks();
  LoadComments();
}

void SelectBookStyle(int style) {
  // An index outside the range, such as the -1 of ConfiguredBookStyle, changes nothing.
  if (style >= 0 && style <= static_cast<int>(BookStyle::Unusual))
    ChooseBookStyle(static_cast<BookStyle>(style));
}

int ConfiguredBookStyle() {
  return Settings.BookStyleMark ? static_cast<int>(*Settings.BookStyleMark) : -1;
}
