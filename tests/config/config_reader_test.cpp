// The configuration reader: tokens, line kinds, window settings, file names and files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/book/booktable.h"
#include "tests/book/book_support.h"
#include "programs/config/configfile.h"
#include "programs/config/settings.h"
#include "engine/game/record.h"
#include "engine/game/tokens.h"
#include "engine/core/variant.h"

namespace {

// Drives the configuration reader from single helpers up to whole files. NumberToken, NumberValue,
// BracketText and LineHasKey are checked on plain strings; ApplyConfigLine and LoadConfigFile are
// then run, and their results are read back from the globals Settings, Language, Notation,
// MainBookName and GuideBookName. Those globals outlive a test, so the ConfigReaderTest fixture
// puts them back to known values before each one.
TEST(ConfigTokens, NumbersStartAtTheLineOrAfterABlankOrEquals) {
  struct Case {
    const char* line;
    const char* token;
    std::optional<int32_t> value;
  };
  const std::vector<Case> cases = {
      {"FUT_1 150", "150", 150},
      {"B_TRAP_A7 -150", "-150", -150},
      {"TEMPO=12", "12", 12},
      {"12 TEMPO 13", "12", 12},
      {"TEMPO 12 ; 13 is too much", "12", 12},
      {"SQUARE_SIZE 40 50", "40", 40},
      {"TEMPO", "", std::nullopt},
      {"TEMPO -", "-", std::nullopt},
      {"TEMPO 1-2", "1-2", std::nullopt},
      {"TEMPO 99999999999", "99999999999", std::nullopt},
      {"A7B 5", "5", 5},
  };
  for (const Case& c : cases) {
    // Token and value can disagree: 1-2 is a token because it holds only number characters, yet it
    // has no value, and 99999999999 has none because it is above the int32_t limit of 2147483647.
    // In A7B 5 the 7 follows a letter, so the token is 5.
    EXPECT_EQ(NumberToken(c.line), c.token) << c.line;
    EXPECT_EQ(NumberValue(c.line), c.value) << c.line;
  }
  EXPECT_TRUE(IsNumberChar('-'));
  EXPECT_TRUE(IsNumberChar('7'));
  EXPECT_FALSE(IsNumberChar('+'));
}

TEST(ConfigTokens, BracketTextAndKeys) {
  EXPECT_EQ(BracketText(" CHESS_FONT <Chess Merida>"), "Chess Merida");
  // The first closed pair wins; a line with no pair or an unclosed one gives the same empty text.
  EXPECT_EQ(BracketText("X <a> <b>"), "a");
  EXPECT_EQ(BracketText("CHESS_FONT_SIZE 20"), "");
  EXPECT_EQ(BracketText("X <unclosed"), "");
  // The key is found as a case-sensitive substring, so N_VALUE matches inside RESIGN_VALUE; a
  // short key can hit a longer one that contains it.
  EXPECT_TRUE(LineHasKey("  RESIGN_VALUE -900", "N_VALUE"));
  EXPECT_FALSE(LineHasKey("tempo 12", "TEMPO"));
}

class ConfigReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectVariant(Variant::Arvendel);
    Settings = TWindowSettings{};
    Language = 0;
    Notation = 1;
    MainBookName = "books/MainBook.obk";
    GuideBookName = "books/GuideBook.obk";
  }
  void TearDown() override { SelectVariant(Variant::Arvendel); }
  TempFolder folder_;
};

TEST_F(ConfigReaderTest, WindowSettingLines) {
  ApplyConfigLine("CHESS_FONT_SIZE 20");
  EXPECT_EQ(Settings.ChessFontSize, 20);
  // CHESS_FONT is also part of CHESS_FONT_SIZE, and that line has no brackets, so a wrong match
  // could replace the font name.
  EXPECT_EQ(Settings.ChessFont, "Chess Merida");
  // One number serves for both sides: 40 is taken and 50 is ignored.
  ApplyConfigLine("SQUARE_SIZE 40 50");
  EXPECT_EQ(Settings.SquareWidth, 40);
  EXPECT_EQ(Settings.SquareHeight, 40);
  ApplyConfigLine("  BOARD_SIZE=400");
  EXPECT_EQ(Settings.BoardWidth, 400);
  EXPECT_EQ(Settings.BoardHeight, 400);
  ApplyConfigLine(" CHESS_FONT <Other Font>");
  EXPECT_EQ(Settings.ChessFont, "Other Font");
  ApplyConfigLine("DARK_SQUARES 10789024");
  EXPECT_EQ(Settings.DarkSquares, 10789024);
  ApplyConfigLine(" NOTATION SAN");
  ApplyConfigLine(" LANGUAGE ENGLISH");
  EXPECT_EQ(Notation, 0);
  EXPECT_EQ(Language, 1);
  ApplyConfigLine("STYLE_NAME smart");
  EXPECT_EQ(Settings.StyleMark, PlayingStyleMark::Smart);
}

TEST_F(ConfigReaderTest, CommentShortAndEndLinesSetNothing) {
  // FILE_END voids the line it stands on, even after a complete setting.
  for (const char* line :
       {"; LIGHT_SQUARES 1", "   ;LIGHT_SQUARES 1", "", " ", "7", "LIGHT_SQUARES 1 FILE_END"})
    ApplyConfigLine(line);
  EXPECT_EQ(Settings.LightSquares, 12632256);
}

TEST_F(ConfigReaderTest, ANumberKeyWithoutANumberSkipsOnlyItsLine) {
  WriteBytes("test.ini", "LIGHT_SQUARES\r\nDARK_SQUARES 5\r\nFILE_END\r\nWHITE_PIECES 7\r\n");
  ASSERT_TRUE(LoadConfigFile("test.ini"));
  EXPECT_EQ(Settings.LightSquares, 12632256);
  EXPECT_EQ(Settings.DarkSquares, 5);
  // FILE_END does not stop the reading: the line after it still counts.
  EXPECT_EQ(Settings.WhitePieces, 7);
}

TEST_F(ConfigReaderTest, MissingFileChangesNothing) {
  EXPECT_FALSE(LoadConfigFile("absent.ini"));
  EXPECT_EQ(Settings.LightSquares, 12632256);
}

TEST_F(ConfigReaderTest, GuideBookNameSetsTheStyleMarkOnlyForAStyleFile) {
  ApplyConfigLine(" GUIDE_BOOK_NAME <books/Other.obk>");
  EXPECT_EQ(GuideBookName, "books/Other.obk");
  EXPECT_EQ(Settings.BookStyleMark, std::nullopt);
  ApplyConfigLine(" GUIDE_BOOK_NAME <books/Gambit.obk>");
  EXPECT_EQ(Settings.BookStyleMark, BookStyle::Gambit);
}

TEST_F(ConfigReaderTest, DataFilesMayNameOnlyPlainRelativePaths) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"graf/wood.bmp", true},
      {"books/My Book.obk", true},
      {"/etc/passwd", false},
      {"\\windows\\x", false},
      {"../secret.obk", false},
      {"graf/../../x", false},
      {"C:\\book.obk", false},
      {"c:book.obk", false},
      {"\\\\server\\share", false},
      {"graf/a\tb.bmp", false},
      {"", false},
  };
  for (const auto& [path, safe] : cases) {
    EXPECT_EQ(IsSafeDataPath(path), safe) << path;
    // Both names are reset in each round, so that a path accepted earlier cannot be taken for the
    // value a refused path must leave.
    Settings.BackgroundImage = "graf/marble3.bmp";
    MainBookName = "books/MainBook.obk";
    ApplyConfigLine(" BACKGROUND_IMAGE <" + path + ">", ConfigOrigin::DataFile);
    ApplyConfigLine(" MAIN_BOOK_NAME <" + path + ">", ConfigOrigin::DataFile);
    EXPECT_EQ(Settings.BackgroundImage, safe ? path : "graf/marble3.bmp") << path;
    EXPECT_EQ(MainBookName, safe ? path : "books/MainBook.obk") << path;
  }
  // The user's own file is the user's choice.
  ApplyConfigLine(" MAIN_BOOK_NAME </home/me/book.obk>");
  // Without an origin argument the path rule is not applied, so an absolute path goes through.
  EXPECT_EQ(MainBookName, "/home/me/book.obk");
}

// Under this variant LIGHT_SQUARES and LANGUAGE are ignored, while the guide book name is still
// read but sets no style mark.
TEST_F(ConfigReaderTest, SablemirKnowsNoWindowKeys) {
  SelectVariant(Variant::Sablemir);
  ApplyConfigLine("LIGHT_SQUARES 1");
  ApplyConfigLine("LANGUAGE ENGLISH");
  ApplyConfigLine("GUIDE_BOOK_NAME <books/Solid.obk>");
  EXPECT_EQ(Settings.LightSquares, 12632256);
  EXPECT_EQ(Language, 0);
  EXPECT_EQ(GuideBookName, "books/Solid.obk");
  EXPECT_EQ(Settings.BookStyleMark, std::nullopt);
}

}  // namespace
