#include "programs/arvendel/engineglue.h"

#include <ctime>

#include "engine/book/bookrandom.h"
#include "engine/book/bookstyle.h"
#include "engine/book/booktable.h"
#include "engine/game/interpreter.h"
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

void LoadBooksAndComments() {
  LoadBothBooks();
  LoadComments();
}

void SelectBookStyle(int style) {
  if (style >= 0 && style <= static_cast<int>(BookStyle::Unusual))
    ChooseBookStyle(static_cast<BookStyle>(style));
}

int ConfiguredBookStyle() {
  return Settings.BookStyleMark ? static_cast<int>(*Settings.BookStyleMark) : -1;
}
