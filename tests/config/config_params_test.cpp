// The configuration reader and writer on the engine's parameters: the line forms they accept,
// the collisions between keys, the exact file the writer produces and the round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/book/booktable.h"
#include "engine/core/eval/evalparams.h"
#include "engine/core/eval/evaluate.h"
#include "engine/core/eval/styles.h"
#include "engine/core/eval/teval.h"
#include "engine/core/params.h"
#include "engine/core/search/search.h"
#include "engine/core/search/searchparams.h"
#include "engine/core/variant.h"
#include "engine/game/record.h"
#include "engine/game/strength.h"
#include "programs/config/configfile.h"
#include "programs/config/settings.h"
#include "programs/config/settingtable.h"
#include "tests/book/book_support.h"
#include "tests/core/board_fixture.h"

namespace {

// Configuration lines or whole files go in through ApplyConfigLine and LoadConfigFile, and the
// tests look at the parameter fields they change or at the text ConfigFileText produces. Fields
// are reached by key through the parameter tables, restricted to rows of the current variant, so
// SelectVariant must come before a lookup. An unknown key fails the test and yields a dummy
// integer, so the caller still has something to read or write. The state is global and outlives a
// test, hence ResetEverything before and after, and again wherever a test must show that values
// came from a file.
int32_t& Value(std::span<const Param> table, const char* key, ParamKind kind = ParamKind::Number) {
  for (const Param& p : table)
    if (std::string_view(p.Key) == key && p.Kind == kind && InCurrentVariant(p)) return *p.Field();
  ADD_FAILURE() << "no row " << key;
  static int32_t none;
  return none;
}
// The reference points into the current evaluation state. Look it up again after ResetEverything
// or a file load instead of keeping it, or copy the value.
int32_t& EvalValue(const char* key) {
  return Value(EvalParams(), key);
}
int32_t& EvalSwitch(const char* key) {
  return Value(EvalParams(), key, ParamKind::Switch);
}
int32_t& SearchValue(const char* key) {
  return Value(SearchParams(), key);
}
// A key such as FUT_1 has two rows, a number for the margin and a switch for on or off; the kind
// tells them apart.
int32_t& SearchSwitch(const char* key) {
  return Value(SearchParams(), key, ParamKind::Switch);
}
int32_t& StyleValue(const char* key) {
  return Value(StyleParams(), key);
}

// The variant is selected before the reset in both directions, so that the defaults and rows are
// those of Arvendel whatever variant the previous test left behind.
class ConfigParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectVariant(Variant::Arvendel);
    ResetEverything();
  }
  void TearDown() override {
    SelectVariant(Variant::Arvendel);
    ResetEverything();
  }
  // The state of a program before its configuration is read.
  static void ResetEverything() {
    CreateEval();
    Search.SetDefaults();
    ResetStyleSettings();
    Settings = TWindowSettings{};
    Language = 0;
    Notation = 1;
    MainBookName = "books/MainBook.obk";
    GuideBookName = "books/GuideBook.obk";
    StrengthElo = 0;
  }
  TempFolder folder_;
};

// TEMPO is put back to 7 before each form, since otherwise the 12 set by the previous line would
// hide a form the reader ignores. The line starting with a semicolon must then leave that 12
// alone.
TEST_F(ConfigParamsTest, NumberLinesInTheirFreeForms) {
  for (const char* line :
       {"TEMPO 12", "TEMPO=12", "TEMPO 12 ; more tempo", "    TEMPO 12", "\tTEMPO 12"}) {
    EvalValue("TEMPO") = 7;
    ApplyConfigLine(line);
    EXPECT_EQ(EvalValue("TEMPO"), 12) << line;
  }
  ApplyConfigLine("  ; TEMPO 30");
  EXPECT_EQ(EvalValue("TEMPO"), 12);
  ApplyConfigLine("FUT_1 150");
  EXPECT_EQ(SearchValue("FUT_1"), 150);
  ApplyConfigLine("B_TRAP_A7 -150");
  EXPECT_EQ(EvalValue("B_TRAP_A7"), -150);
}

// "RESIGN_VALUE" ends in "N_VALUE", so a search for the key anywhere in the line would set the
// knight to -700 as well. Both orders are tried to show that neither line touches the other's
// field.
TEST_F(ConfigParamsTest, ContainedKeysDoNotCollide) {
  const int32_t knight = EvalValue("N_VALUE");
  ApplyConfigLine("RESIGN_VALUE -700");
  EXPECT_EQ(SearchValue("RESIGN_VALUE"), -700);
  EXPECT_EQ(EvalValue("N_VALUE"), knight);
  ApplyConfigLine("N_VALUE 300");
  EXPECT_EQ(EvalValue("N_VALUE"), 300);
  EXPECT_EQ(SearchValue("RESIGN_VALUE"), -700);
  ApplyConfigLine("DISABLE_IID_FROM 6");  // contains "IID" but not "IID ON" / "IID OFF"
  EXPECT_EQ(SearchSwitch("IID"), 1);
  EXPECT_EQ(SearchValue("DISABLE_IID_FROM"), 6);
}

TEST_F(ConfigParamsTest, SwitchesAndMethodsThatCanBeOff) {
  struct Case {
    const char* line;
    const char* key;
    int32_t on, margin;  // margin -1: unchanged
  };
  // OFF clears the switch but keeps the default margin, for example 500 for FUT_2, while a number
  // sets the margin and leaves the method on. Defaults are restored for each case, so the 300 of
  // one line cannot leak into the next.
  const std::vector<Case> cases = {
      {"FUT_2 OFF", "FUT_2", 0, 500},
      {"FUT_2 300", "FUT_2", 1, 300},
      {" RAZOR OFF", "RAZOR", 0, 800},
      {" FUT_1 OFF", "FUT_1", 0, 200},
  };
  for (const Case& c : cases) {
    Search.SetDefaults();
    ApplyConfigLine(c.line);
    EXPECT_EQ(SearchSwitch(c.key), c.on) << c.line;
    EXPECT_EQ(SearchValue(c.key), c.margin) << c.line;
  }
  // Blanks around the line do not matter, but a blank inside a key does: "SCALE MATERIAL" is one
  // key, so the reader cannot simply end the key at the first space.
  ApplyConfigLine(" LMR OFF ");
  ApplyConfigLine(" OUTPOSTS ON ");
  ApplyConfigLine("SCALE MATERIAL ON");
  EXPECT_EQ(SearchSwitch("LMR"), 0);
  EXPECT_EQ(EvalSwitch("OUTPOSTS"), 1);
  EXPECT_EQ(EvalSwitch("SCALE MATERIAL"), 1);
}

// Both spellings set the same row, whose table key is the one with the space. For EVAL_GRAIN, 0
// and -5 are raised to 1 rather than ignored, and ordinary values such as 10 pass unchanged.
TEST_F(ConfigParamsTest, KnightHindersInBothFormsAndGrainNeverBelowOne) {
  ApplyConfigLine("KNIGHT HINDERS -9");
  EXPECT_EQ(EvalValue("KNIGHT HINDERS"), -9);
  ApplyConfigLine(" KNIGHT_HINDERS_C -11");
  EXPECT_EQ(EvalValue("KNIGHT HINDERS"), -11);
  for (const char* line : {"EVAL_GRAIN 0", "EVAL_GRAIN -5"}) {
    ApplyConfigLine(line);
    EXPECT_EQ(EvalValue("EVAL_GRAIN"), 1) << line;
  }
  ApplyConfigLine("EVAL_GRAIN 10");
  EXPECT_EQ(EvalValue("EVAL_GRAIN"), 10);
}

TEST_F(ConfigParamsTest, ParameterNumbersStayWithinTheLimitTheEvaluationCanAdd) {
  struct Case {
    const char* line;
    int32_t (*value)();
    int32_t expected;
  };
  // -10000 and 9999 pass unchanged while 10001 is cut, which places the limit at 10000 in both
  // directions. The extreme 32-bit numbers must end at the limit with their sign kept. Each case
  // carries a function instead of a reference, so the field is looked up after the line has been
  // applied.
  const std::vector<Case> cases = {
      {"Q_VALUE 2147483647", [] { return EvalValue("Q_VALUE"); }, ParamValueLimit},
      {"P_RUNNING -2147483648", [] { return EvalValue("P_RUNNING"); }, -ParamValueLimit},
      {"AGGRESSION 10001", [] { return StyleValue("AGGRESSION"); }, ParamValueLimit},
      {"FUT_1 99999", [] { return SearchValue("FUT_1"); }, ParamValueLimit},
      {"TEMPO -10000", [] { return EvalValue("TEMPO"); }, -10000},
      {"R_VALUE 9999", [] { return EvalValue("R_VALUE"); }, 9999},
  };
  for (const Case& c : cases) {
    ApplyConfigLine(c.line);
    EXPECT_EQ(c.value(), c.expected) << c.line;
  }
  // Every weight at the limit, both signs, shields and king pressure included: the sanitizer
  // build checks that no sum or product overflows.
  for (const int32_t sign : {1, -1}) {
    // These writes go straight to the fields and bypass the reader's bounds. EVAL_GRAIN is
    // therefore left out: it must stay at least 1, and the negative pass would break that.
    for (auto table : {EvalParams(), StyleParams()})
      for (const Param& p : table)
        if (InCurrentVariant(p) && p.Kind == ParamKind::Number &&
            std::string_view(p.Key) != "EVAL_GRAIN")
          *p.Field() = sign * ParamValueLimit;
    // The second line leaves White a queen and a knight down, so the material terms do not cancel
    // as they do in the starting position.
    for (const char* moves : {"", "e2e4 d7d5 e4d5 d8d5 b1c3 d5a5 d1g4 c8g4 f1c4 e7e6 g1f3 g4f3"}) {
      PlayLine(moves);
      // The style parameters were written directly, so they have to be turned into weights before
      // Evaluate is called.
      AssignStyleWeights();
      // The bound of 2^30 is half the range of a 32-bit integer, so the score keeps a factor of
      // two in reserve.
      EXPECT_LT(std::abs(Evaluate(false)), 1 << 30) << moves;
    }
  }
}

// A style file is applied on top of the present state: CAUTION stays at its default of 200 and
// TEMPO keeps its value. The CR LF ending must not spoil the number.
TEST_F(ConfigParamsTest, StyleFileChangesOnlyItsKeys) {
  WriteBytes("style.ini", "AGGRESSION 250\r\n");
  const int32_t tempo = EvalValue("TEMPO");
  ASSERT_TRUE(LoadConfigFile("style.ini", ConfigOrigin::DataFile));
  EXPECT_EQ(StyleValue("AGGRESSION"), 250);
  EXPECT_EQ(StyleValue("CAUTION"), 200);
  EXPECT_EQ(EvalValue("TEMPO"), tempo);
}

// Sablemir knows only the spelling with the space, so the KNIGHT_HINDERS_C line leaves the default
// -5.
TEST_F(ConfigParamsTest, SablemirReadsItsShorterList) {
  SelectVariant(Variant::Sablemir);
  ResetEverything();
  ApplyConfigLine("KNIGHT_HINDERS_C -11");
  EXPECT_EQ(EvalValue("KNIGHT HINDERS"), -5);
  ApplyConfigLine("KNIGHT HINDERS -9");
  EXPECT_EQ(EvalValue("KNIGHT HINDERS"), -9);
  ApplyConfigLine("MOB_ONE -4");
  EXPECT_EQ(EvalValue("MOB_ONE"), -4);
  ApplyConfigLine("B_VALUE 330");
  EXPECT_EQ(EvalValue("B_VALUE"), 330);
  ApplyConfigLine("LMR OFF");
  ApplyConfigLine("RAZOR OFF");
  // LMR and RAZOR are looked up under Arvendel because Value finds only rows of the current
  // variant. There is no reset in between, so the switches would still show a change made by the
  // two lines above.
  SelectVariant(Variant::Arvendel);
  EXPECT_EQ(SearchSwitch("LMR"), 1);
  EXPECT_EQ(SearchSwitch("RAZOR"), 1);
}

// The file the writer produces, line by line as the format prescribes, here with values that
// differ from the defaults so that the reader must set every one of them.
const char* const FullFile =
    "; Arvendel / Sablemir Chess initialization file\r\n"
    ";\r\n"
    " BACKGROUND_IMAGE <graf/wood.bmp>\r\n"
    " CHESS_FONT <Other Merida>\r\n"
    " CHESS_FONT_SIZE 30\r\n"
    " BOARD_SIZE 401\r\n"
    " BOARD_LINE_WIDTH 2\r\n"
    " SQUARE_SIZE 48\r\n"
    " LIGHT_SQUARES 1\r\n"
    " DARK_SQUARES 2\r\n"
    " WHITE_PIECES 3\r\n"
    " BLACK_PIECES 4\r\n"
    " WINDOW_COLOR 5\r\n"
    " WINDOW_FONT_COLOR 6\r\n"
    " LIGHT_FONT_COLOR 7\r\n"
    " DARK_FONT_COLOR 8\r\n"
    " BOARD_BG_COLOR 9\r\n"
    " NOTATION SAN\r\n"
    " LANGUAGE ENGLISH\r\n"
    ";\r\n"
    "; EVALUATION SETTINGS\r\n"
    ";\r\n"
    " MAIN_BOOK_NAME <books/Mine.obk>\r\n"
    " GUIDE_BOOK_NAME <books/Gambit.obk>\r\n"
    ";\r\n"
    " Q_VALUE 901\r\n"
    " R_VALUE 502\r\n"
    " B_VALUE 333\r\n"
    " N_VALUE 321\r\n"
    " P_VALUE_N 101\r\n"
    " P_VALUE_DE 111\r\n"
    " P_VALUE_AH 91\r\n"
    ";\r\n"
    " EVAL_GRAIN 2\r\n"
    " IMBALANCE_CORRECTION 5\r\n"
    " TEMPO 12\r\n"
    ";\r\n"
    " AGGRESSION 210\r\n"
    " CAUTION 190\r\n"
    " FREEDOM 110\r\n"
    " RESTRAINT 140\r\n"
    " MY_PAWN_SHIELD 120\r\n"
    " OPPO_PAWN_SHIELD 80\r\n"
    ";\r\n"
    " P_DOUBLE -21\r\n"
    " P_WEAK -11\r\n"
    " P_BLOCKED_DE -16\r\n"
    " P_PROTECTS_K 9\r\n"
    " P_DESERTED_K -7\r\n"
    " P_RUNNING 501\r\n"
    ";\r\n"
    " KNIGHT_MOB_UNIT 2\r\n"
    " KNIGHT_TRAPPED -51\r\n"
    " KNIGHT_HINDERS_C -6\r\n"
    ";\r\n"
    " B_PAIR 26\r\n"
    " B_PINS 11\r\n"
    " B_TRAP_A7 -151\r\n"
    " B_TRAP_A6 -51\r\n"
    " B_NO_FIANCH -6\r\n"
    " B_CENT_MISS -13\r\n"
    " B_UNSAFE -6\r\n"
    ";\r\n"
    " R_PAIR 1\r\n"
    " R_OPEN 11\r\n"
    " R_HALF 6\r\n"
    " R_PRESS_K 6\r\n"
    ";\r\n"
    " Q_DIST_K 3\r\n"
    " Q_EARLY -6\r\n"
    ";\r\n"
    " K_BLOCK_R -26\r\n"
    " K_UNCASTLED -16\r\n"
    " K_COLOR_WEAK -16\r\n"
    ";\r\n"
    " N_ATTACKS_K 2\r\n"
    " B_ATTACKS_K 2\r\n"
    " R_ATTACKS_K 4\r\n"
    " Q_ATTACKS_K 6\r\n"
    ";\r\n"
    " RESIGN_VALUE -901\r\n"
    " RESIGN_BOARD_VAL -501\r\n"
    " RESIGN_DURATION 4\r\n"
    ";\r\n"
    " SCALE MATERIAL ON\r\n"
    " ADVANCED PAWN STRUCT ON \r\n"
    " OUTPOSTS ON \r\n"
    " COMBINATIONS OFF \r\n"
    ";\r\n"
    "; Search parameters: \r\n"
    ";\r\n"
    " NULL_IN_PV OFF\r\n"
    " IID OFF \r\n"
    " PVS OFF \r\n"
    " LMR OFF \r\n"
    " DISABLE_PVS_FROM 5\r\n"
    " DISABLE_IID_FROM 6\r\n"
    " FUT_1 OFF\r\n"
    " FUT_2 301\r\n"
    " RAZOR 801\r\n"
    " ASPIRATION_WINDOW 51\r\n";

// BookStyleMark has no line in the file; it follows from the guide book name "books/Gambit.obk".
// The comparison covers trailing blanks and CR LF too, so any change to the writer's layout has to
// be made in FullFile as well.
TEST_F(ConfigParamsTest, AFullFileIsReadAndWrittenBackByteForByte) {
  WriteBytes("full.ini", FullFile);
  ASSERT_TRUE(LoadConfigFile("full.ini"));
  EXPECT_EQ(Settings.SquareHeight, 48);
  EXPECT_EQ(Settings.BoardWidth, 401);
  EXPECT_EQ(Settings.BookStyleMark, BookStyle::Gambit);
  EXPECT_EQ(ConfigFileText(), FullFile);
  ASSERT_TRUE(SaveConfigFile("saved.ini"));
  EXPECT_EQ(ReadBytes("saved.ini"), FullFile);
}

TEST_F(ConfigParamsTest, SaveThenReadReproducesEverySetting) {
  // Every keyed parameter gets a value of its own; switches alternate. Methods stay on so that
  // their margins are written.
  // Rows, not field pointers: reading the file back recreates the evaluation object.
  std::vector<std::pair<const Param*, int32_t>> expected;
  // Numbers count up from here so that two swapped fields cannot go unnoticed. They must stay
  // within ParamValueLimit, or the reader would cut them and the comparison would fail.
  int32_t next = 1000;
  for (auto table : {EvalParams(), StyleParams(), SearchParams()})
    for (const Param& p : table) {
      // Keyless rows have no key to be read back by, so they cannot take part in the round trip.
      if (!InCurrentVariant(p) || p.Keyless) continue;
      // A switch sharing its key with a margin row is a method ("FUT_1 OFF" / "FUT_1 150").
      const bool method = p.Kind == ParamKind::Switch &&
                          std::count_if(table.begin(), table.end(), [&](const Param& q) {
                            // The count includes the switch itself, so more than one match means
                            // that a margin row has the same key.
                            return std::string_view(q.Key) == p.Key && InCurrentVariant(q);
                          }) > 1;
      // With next at 1000, a number row gets 1000 and a plain switch after it gets 1001 % 2 = 1. A
      // method takes 1 without using up a number.
      const int32_t v = p.Kind == ParamKind::Number ? next++ : method ? 1 : next++ % 2;
      *p.Field() = v;
      expected.emplace_back(&p, v);
    }
  Settings.ChessFont = "Font X";
  Settings.BoardLineWidth = 3;
  Settings.WindowColor = 4242;
  Notation = 0;
  Language = 1;
  MainBookName = "books/A.obk";
  StrengthElo = 1250;
  ASSERT_TRUE(SaveConfigFile("round.ini"));
  // Everything returns to its default before the load, so a setting missing from the file shows up
  // as a mismatch instead of keeping its old value.
  ResetEverything();
  ASSERT_TRUE(LoadConfigFile("round.ini"));
  for (const auto& [row, value] : expected) EXPECT_EQ(*row->Field(), value) << row->Key;
  EXPECT_EQ(Settings.ChessFont, "Font X");
  EXPECT_EQ(Settings.BoardLineWidth, 3);
  EXPECT_EQ(Settings.WindowColor, 4242);
  EXPECT_EQ(Notation, 0);
  EXPECT_EQ(Language, 1);
  EXPECT_EQ(MainBookName, "books/A.obk");
  EXPECT_EQ(StrengthElo, 1250);
}

// A file of thousands of copies of a saved file, the last one with other values, reads as that
// last copy alone: every line of a large file is applied, in order. (The reader's speed on
// such files is measured by hand, not here.)
TEST_F(ConfigParamsTest, ALargeFileReadsAsItsLastCopy) {
  // The last copy differs from the others in five settings. A reader that stopped early, or kept
  // the first value it saw for a key, would end with the defaults.
  for (Variant variant : {Variant::Arvendel, Variant::Sablemir}) {
    SelectVariant(variant);
    ResetEverything();
    const std::string defaults = ConfigFileText();
    EvalValue("TEMPO") = 33;
    EvalValue("N_VALUE") = 301;
    SearchSwitch("FUT_1") = 0;
    Eval->OUTPOSTS = 0;
    StyleValue("AGGRESSION") = 250;
    const std::string last = ConfigFileText();
    // If both texts were equal, the final comparison would prove nothing.
    ASSERT_NE(last, defaults);
    std::string text;
    constexpr int Copies = 2000;  // about 3 MB
    text.reserve((defaults.size() + 1) * Copies + last.size());
    for (int i = 0; i < Copies; ++i) text += defaults;
    text += last;
    WriteBytes("large.ini", text);
    ResetEverything();
    ASSERT_TRUE(LoadConfigFile("large.ini"));
    // Comparing the written text covers all that the writer puts out, not just the five changed
    // settings.
    EXPECT_EQ(ConfigFileText(), last) << int(variant);
  }
}

// The searched lines include the leading blank and the line end, so " B_VALUE 325" cannot match a
// longer number. The absent names are searched without them and may appear nowhere in the text,
// not even inside another key.
TEST_F(ConfigParamsTest, SablemirFileHoldsItsOwnParameters) {
  SelectVariant(Variant::Sablemir);
  ResetEverything();
  const std::string text = ConfigFileText();
  EXPECT_NE(text.find(" MOB_ZERO -6\r\n"), std::string::npos);
  EXPECT_NE(text.find(" B_VALUE 325\r\n"), std::string::npos);
  EXPECT_EQ(text.find("B_UNSAFE"), std::string::npos);
  EXPECT_EQ(text.find("LMR"), std::string::npos);
  EXPECT_EQ(text.find("RAZOR"), std::string::npos);
}

// Each program's file has one line for every keyed row of its tables, at a place no other row
// claims: a row left without a place would be lost from the saved file, and two rows at one
// place would be ordered by the table instead of by the file. The two rows of a method share
// their line and their place.
TEST_F(ConfigParamsTest, EveryKeyedRowIsWrittenOnceAtAPlaceOfItsOwn) {
  for (Variant variant : {Variant::Arvendel, Variant::Sablemir}) {
    SelectVariant(variant);
    ResetEverything();
    StrengthElo = 1500;  // full strength, the default, writes no line
    const char* program = IsSablemir() ? "Sablemir" : "Arvendel";
    const std::string text = ConfigFileText();
    std::vector<std::string> lines;
    // Each line ends at the next CR LF, or at the end of the text if there is none, and the next
    // starts two bytes later. For "a\r\nb\r\n" the starts are 0 and 3, and the loop stops at 6.
    for (size_t start = 0, end; start < text.size(); start = end + 2) {
      end = std::min(text.find("\r\n", start), text.size());
      lines.push_back(text.substr(start, end - start));
    }
    std::map<FilePlace, std::string> claimed;
    // The key identifies the owner of a place, while the written name is what must appear in the
    // file; they differ for rows with WrittenAs.
    auto check = [&](const std::string& key, const std::string& written, FilePlace place) {
      EXPECT_NE(place.Group, FileGroup::None) << key << " in " << program;
      // emplace leaves an existing claim untouched and returns it. A second row at the same place
      // is accepted only with the same key, which is how the switch and margin of a method pass.
      const auto [at, fresh] = claimed.emplace(place, key);
      EXPECT_TRUE(fresh || at->second == key) << key << " and " << at->second << " in " << program;
      // The blank after the name keeps a key from matching a longer one that begins with it, and
      // matching from the line start keeps IID from matching DISABLE_IID_FROM.
      EXPECT_EQ(std::count_if(
                    lines.begin(), lines.end(),
                    [&](const std::string& line) { return line.starts_with(" " + written + " "); }),
                1)
          << key << " in " << program;
    };
    for (const WindowSetting& s : WindowSettings())
      if (s.Form != SettingForm::Style) check(s.Key, s.Key, s.Place);
    for (auto table : {EvalParams(), StyleParams(), SearchParams()})
      for (const Param& p : table)
        if (InCurrentVariant(p) && !p.Keyless)
          check(p.Key, p.WrittenAs ? p.WrittenAs : p.Key, p.Place);
  }
}

// Changing a default, a key or the writer's layout makes this fail until the two shipped files are
// saved again. A missing file reads as empty text and fails too.
TEST_F(ConfigParamsTest, ShippedDefaultFilesAreWhatTheWriterSaves) {
  const struct {
    Variant variant;
    const char* file;
  } programs[] = {{Variant::Arvendel, "/arvendel.ini"}, {Variant::Sablemir, "/sablemir.ini"}};
  for (const auto& program : programs) {
    SelectVariant(program.variant);
    ResetEverything();
    EXPECT_EQ(ConfigFileText(), ReadBytes(std::string(DATA_DIR) + program.file)) << program.file;
  }
}

TEST_F(ConfigParamsTest, ShippedLayoutsSetColoursAndKeepTheirPicture) {
  for (const char* name : {"yellow", "glacier", "wood", "tundra", "subdued"}) {
    // Starting from the defaults for each layout means that colours left by the previous one
    // cannot satisfy the checks.
    Settings = TWindowSettings{};
    const std::string file = std::string(DATA_DIR) + "/graf/" + name + ".txt";
    ASSERT_TRUE(LoadConfigFile(file, ConfigOrigin::DataFile)) << file;
    EXPECT_NE(Settings.LightSquares, TWindowSettings{}.LightSquares) << name;
    EXPECT_NE(Settings.DarkSquares, TWindowSettings{}.DarkSquares) << name;
    EXPECT_NE(Settings.WindowColor, Settings.WindowFontColor) << name;
    EXPECT_EQ(Settings.BackgroundImage, "graf/marble3.bmp") << name;
    EXPECT_EQ(Settings.ChessFont, "Chess Merida") << name;
  }
}

TEST_F(ConfigParamsTest, ShippedPlayingStylesWeighTheSidesAsTheirNamesSay) {
  struct Weights {
    int32_t aggression, caution, freedom, restraint, myShield, oppoShield;
  };
  // The style settings are reset before each file, so a style is measured from the defaults and
  // not on top of the last one loaded. The result is a copy, which lets styles be compared after
  // later loads.
  auto load = [](const char* name) {
    ResetStyleSettings();
    const std::string file = std::string(DATA_DIR) + "/style/" + name + ".ini";
    EXPECT_TRUE(LoadConfigFile(file, ConfigOrigin::DataFile)) << file;
    return Weights{StyleValue("AGGRESSION"),     StyleValue("CAUTION"),
                   StyleValue("FREEDOM"),        StyleValue("RESTRAINT"),
                   StyleValue("MY_PAWN_SHIELD"), StyleValue("OPPO_PAWN_SHIELD")};
  };
  const int32_t tempo = EvalValue("TEMPO");
  const Weights objective = load("objective");
  EXPECT_EQ(objective.aggression, 100);
  EXPECT_EQ(objective.caution, 100);
  EXPECT_EQ(objective.freedom, objective.restraint);
  EXPECT_EQ(objective.myShield, objective.oppoShield);
  const Weights pessimist = load("pessimist");
  EXPECT_GT(pessimist.caution, pessimist.aggression);
  EXPECT_GT(pessimist.restraint, pessimist.freedom);
  EXPECT_GT(pessimist.myShield, pessimist.oppoShield);
  const Weights smart = load("smart");
  // Objective has an aggression of 100, so smart must lie above that while still putting restraint
  // before freedom.
  EXPECT_GT(smart.aggression, objective.aggression);
  EXPECT_GT(smart.restraint, smart.freedom);
  // All six weights of the three styles must lie between 50 and 250, so none is switched off or
  // reversed.
  for (const Weights& w : {objective, pessimist, smart})
    for (int32_t v : {w.aggression, w.caution, w.freedom, w.restraint, w.myShield, w.oppoShield}) {
      EXPECT_GE(v, 50);
      EXPECT_LE(v, 250);
    }
  // Three style files have been loaded by now, and the evaluation parameter outside the style
  // table must be unchanged.
  EXPECT_EQ(EvalValue("TEMPO"), tempo);
}

}  // namespace
