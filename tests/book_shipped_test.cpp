// The books and comments the programs ship with: rebuilt from their source they come out byte
// for byte the same, and they hold what a player expects of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "book/bookchoice.h"
#include "book/bookrandom.h"
#include "book/booktable.h"
#include "book/openinglines.h"
#include "book_support.h"
#include "engine/board/makemove.h"
#include "engine/game/movetext.h"
#include "engine/search/bestmove.h"

namespace {

// Shipped data is read from the source tree under this path, while everything the tests write goes
// to a temporary working folder. ShippedLines feeds BuildBook for the rebuild check; the remaining
// book tests load shipped files into the slots, set up a position with PlayLine and ask BookProbe
// or ChooseMove for a move. Book choice is random, so tests that depend on it fix the seed first.
const std::string Data = DATA_DIR;

// A parse error is recorded with EXPECT because ASSERT needs a function returning void. The caller
// then goes on with whatever lines were read.
std::vector<OpeningLine> ShippedLines() {
  std::vector<OpeningLine> lines;
  std::string error;
  EXPECT_TRUE(ParseOpeningLines(ReadBytes(Data + "/src/openings.txt"), &lines, &error)) << error;
  return lines;
}

// The book state is restored before the board fixture is taken down, the reverse of the set-up
// order, and while folder_ still exists.
class ShippedBooksTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    OutOfBookCount = 0;
  }
  void TearDown() override {
    RestoreBookDefaults();
    BoardTest::TearDown();
  }
  // Loads a shipped book from the source tree into both slots.
  void LoadShipped(const std::string& guide, const std::string& main) {
    // LoadBothBooks takes its file names from these two globals, so they are set first.
    GuideBookName = Data + "/" + guide;
    MainBookName = Data + "/" + main;
    LoadBothBooks();
  }
  TempFolder folder_;
};

// Two builds from the same lines show that BuildBook is repeatable; only then does a difference
// from the shipped file mean that the file is stale. The size check is needed because ReadBytes
// returns an empty string for a missing file.
TEST_F(ShippedBooksTest, EveryBookIsReproducedFromItsSource) {
  const std::vector<OpeningLine> lines = ShippedLines();
  for (const BookRecipe& recipe : ShippedBooks) {
    std::string error;
    ASSERT_TRUE(BuildBook(lines, recipe, "first.obk", &error)) << error;
    ASSERT_TRUE(BuildBook(lines, recipe, "second.obk", &error)) << error;
    const std::string built = ReadBytes("first.obk");
    EXPECT_EQ(built, ReadBytes("second.obk")) << recipe.File;
    EXPECT_EQ(built, ReadBytes(Data + "/" + recipe.File)) << recipe.File << " is stale: rebuild it";
    EXPECT_GT(built.size(), 0u) << recipe.File;
  }
}

TEST_F(ShippedBooksTest, MainBookIsLargeAndCoversBothColours) {
  LoadShipped("books/MainBook.obk", "books/MainBook.obk");
  EXPECT_GE(EntryCount, 3000);
  int white = 0, black = 0, marked = 0;
  for (int i = 1; i <= EntryCount; ++i) {
    // The side to move stands between spaces in the key, as in "... w KQkq -"; a key without " w "
    // is counted as Black's.
    const std::string_view key = BookTable[MainSlot][i].Key.View();
    (key.find(" w ") != std::string_view::npos ? white : black)++;
    if (BookTable[MainSlot][i].Mark != Normal) ++marked;
  }
  EXPECT_GE(white, 1000);
  EXPECT_GE(black, 1000);
  EXPECT_GE(marked, 20);
}

TEST_F(ShippedBooksTest, BookPlayFromTheStartLastsAtLeastTenPlies) {
  LoadShipped("books/MainBook.obk", "books/MainBook.obk");
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SeedBookRandom(seed);
    PlayLine("");
    int plies = 0;
    // BookProbe leaves its choice in BestMove, which is played before the next probe. The cap of
    // 40 plies ends the loop even if the book never runs out.
    while (plies < 40 && BookProbe()) {
      MakeMove(BestMove);
      ++plies;
    }
    EXPECT_GE(plies, 10) << "seed " << seed;
  }
}

TEST_F(ShippedBooksTest, EveryStyleBookAnswersTheCommonFirstMoves) {
  // As Black, each style has a reply to 1.e4 and 1.d4 of its own, or leaves it to the main book.
  const char* styles[] = {"books/Broad.obk",    "books/Solid.obk",  "books/Hypermodern.obk",
                          "books/Fighter.obk",  "books/Gambit.obk", "books/Unusual.obk",
                          "books/GuideBook.obk"};
  for (const char* style : styles) {
    LoadShipped(style, "books/MainBook.obk");
    for (const char* first : {"", "e2e4", "d2d4", "c2c4", "g1f3"}) {
      PlayLine(first);
      EXPECT_TRUE(BookProbe()) << style << " after '" << first << "'";
    }
    // ChooseMove looks in the guide slot alone, so here the main book cannot stand in for a style
    // without a first move, as it may in the loop above.
    PlayLine("");
    EXPECT_NE(ChooseMove(GuideSlot, nullptr), "NONE") << style << " has no first move";
  }
}

TEST_F(ShippedBooksTest, StartPositionGetsVariedBookMoves) {
  LoadShipped("books/GuideBook.obk", "books/MainBook.obk");
  std::set<std::string> firstMoves;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    // The twenty seeds lie 7919 apart, and at least three different first moves must come out of
    // them.
    SeedBookRandom(seed * 7919);
    PlayLine("");
    ASSERT_TRUE(BookProbe()) << "seed " << seed;
    firstMoves.insert(MoveToCoord(BestMove));
  }
  EXPECT_GE(firstMoves.size(), 3u);
}

TEST_F(ShippedBooksTest, CommentsDescribeTheBestKnownPositions) {
  std::filesystem::create_directories("books");
  // LoadComments reads from the working folder, so the file is copied there. TearDown removes
  // CommentsFileName, which must be the copy and not the shipped file.
  std::filesystem::copy_file(Data + "/books/Comments.eng", "books/Comments.eng");
  LoadComments();
  EXPECT_GE(CommentCount, 40);
  PlayLine("");
  EXPECT_EQ(FindComment(), "The starting position. White moves first.");
  // The comment is looked up for the position the moves lead to. FindComment returns UTF-8, as the
  // umlaut in the last check shows.
  PlayLine("e2e4 c7c5");
  EXPECT_NE(FindComment().find("Sicilian"), std::string::npos);
  PlayLine("d2d4 g8f6 c2c4 g7g6 b1c3 d7d5");
  EXPECT_EQ(FindComment(), "Grünfeld Defence. Black attacks the centre with pieces.");
}

}  // namespace
