// The books and comments the programs ship with: rebuilt from their source they come out byte
// for byte the same, and they hold what a player expects of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "book_support.h"
#include "engine/book/bookchoice.h"
#include "engine/book/bookrandom.h"
#include "engine/book/booktable.h"
#include "engine/book/openinglines.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movetext.h"
#include "engine/core/worker.h"
#include "tests/core/board_fixture.h"

namespace {

// Rebuilds the shipped books from their opening lines and compares the bytes, then loads the
// shipped files and checks their size, variety, depth and style. Loading fills the global
// BookTable and EntryCount, and PlayLine sets the position whose key the lookups use, so both must
// come before a probe or a scan. Some tests play through BookProbe, which draws at random, while
// the style test reads the rows directly and needs no seed. The last test does the same for the
// position comments.
const std::string Data = DATA_DIR;

std::vector<OpeningLine> ShippedLines() {
  std::vector<OpeningLine> lines;
  std::string error;
  // EXPECT_TRUE is needed because ASSERT_TRUE works only in functions returning void. After a
  // parse error the caller still gets whatever lines holds.
  EXPECT_TRUE(ParseOpeningLines(ReadBytes(Data + "/src/openings.txt"), &lines, &error)) << error;
  return lines;
}

class ShippedBooksTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Misses left over from an earlier test could silence BookProbe.
    OutOfBookCount = 0;
  }
  void TearDown() override {
    RestoreBookDefaults();
    BoardTest::TearDown();
  }
  // Loads a shipped book from the source tree into both slots.
  void LoadShipped(const std::string& guide, const std::string& main) {
    GuideBookName = Data + "/" + guide;
    MainBookName = Data + "/" + main;
    LoadBothBooks();
  }
  TempFolder folder_;
};

// Two builds from the same lines show that the builder is deterministic; the comparison with the
// shipped file then shows whether that file matches its source.
TEST_F(ShippedBooksTest, EveryBookIsReproducedFromItsSource) {
  const std::vector<OpeningLine> lines = ShippedLines();
  for (const BookRecipe& recipe : ShippedBooks) {
    std::string error;
    ASSERT_TRUE(BuildBook(lines, recipe, "first.obk", &error)) << error;
    ASSERT_TRUE(BuildBook(lines, recipe, "second.obk", &error)) << error;
    const std::string built = ReadBytes("first.obk");
    EXPECT_EQ(built, ReadBytes("second.obk")) << recipe.File;
    EXPECT_EQ(built, ReadBytes(Data + "/" + recipe.File)) << recipe.File << " is stale: rebuild it";
    // Two empty results would also compare equal, so the size is checked separately.
    EXPECT_GT(built.size(), 0u) << recipe.File;
  }
}

TEST_F(ShippedBooksTest, MainBookIsLargeAndCoversBothColours) {
  LoadShipped("books/MainBook.obk", "books/MainBook.obk");
  EXPECT_GE(EntryCount, 3000);
  int white = 0, black = 0, marked = 0;
  // Rows count from 1, so EntryCount itself is a valid index.
  for (int i = 1; i <= EntryCount; ++i) {
    // The key holds the side to move between spaces; a key without " w " is counted as black.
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
    // BookProbe leaves its move in Worker.BestMove, and making it sets up the position for the
    // next probe. The cap of 40 ends a line that the book could continue for long or repeat.
    while (plies < 40 && BookProbe()) {
      MakeMove(Worker.BestMove);
      ++plies;
    }
    EXPECT_GE(plies, 10) << "seed " << seed;
  }
}

// The live moves of the slot for the current position.
std::set<std::string> BookMovesHere(int slot) {
  std::set<std::string> moves;
  const std::string key = CurrentBookKey();
  // EntryCount follows the main book, so a guide slot is scanned completely only if the main book
  // has at least as many rows.
  for (int i = 1; i <= EntryCount; ++i) {
    const BookEntry& e = BookTable[slot][i];
    // Deleted rows and rows of frequency 0 are left out, but marks are ignored: a move marked Bad
    // is still listed.
    if (e.Key.View() == key && e.Frequency > 0) moves.insert(std::string(e.Move.View()));
  }
  return moves;
}

// One move of someOf is enough, while every move of noneOf must be absent. Hypermodern at the
// start, for example, passes with c2c4 alone but fails as soon as e2e4 appears. An empty noneOf
// rules nothing out.
TEST_F(ShippedBooksTest, StyleBooksAreTrueToTheirNames) {
  struct Case {
    const char* file;
    const char* line;
    std::vector<std::string> someOf;  // at least one of these is a book move
    std::vector<std::string> noneOf;  // and none of these
  };
  const std::vector<Case> cases = {
      {"books/Solid.obk", "e2e4", {"c7c6", "e7e5"}, {"b7b6", "g8f6"}},
      {"books/Solid.obk", "d2d4", {"d7d5"}, {"f7f5"}},
      {"books/Hypermodern.obk", "", {"c2c4", "g1f3"}, {"e2e4"}},
      {"books/Hypermodern.obk", "e2e4", {"g8f6", "d7d6", "g7g6"}, {"e7e5"}},
      {"books/Hypermodern.obk", "d2d4 g8f6 c2c4", {"e7e6", "g7g6"}, {}},
      {"books/Fighter.obk", "e2e4", {"c7c5"}, {"c7c6"}},
      {"books/Fighter.obk", "d2d4 g8f6 c2c4", {"g7g6", "c7c5"}, {}},
      {"books/Gambit.obk", "e2e4 e7e5", {"f2f4"}, {}},
      {"books/Gambit.obk", "d2d4 g8f6 c2c4", {"e7e5", "c7c5"}, {}},
      {"books/Unusual.obk", "", {"b2b3", "f2f4", "b2b4"}, {}},
      {"books/Unusual.obk", "e2e4", {"d7d5", "g8f6", "b7b6"}, {}},
      {"books/Broad.obk", "", {"e2e4", "d2d4", "c2c4", "g1f3", "f2f4", "b2b3"}, {}},
  };
  for (const Case& c : cases) {
    // Loading the same file into both slots makes EntryCount this book's own count, so the scan of
    // the guide slot reaches all its rows.
    LoadShipped(c.file, c.file);
    PlayLine(c.line);
    const std::set<std::string> moves = BookMovesHere(GuideSlot);
    bool any = false;
    for (const std::string& m : c.someOf) any |= moves.count(m) > 0;
    EXPECT_TRUE(any) << c.file << " after '" << c.line << "'";
    for (const std::string& m : c.noneOf)
      EXPECT_EQ(moves.count(m), 0u) << c.file << " after '" << c.line << "' offers " << m;
  }
}

// Only the presence of an answer matters here, not which move is drawn, so no seed is set.
TEST_F(ShippedBooksTest, MainBookAnswersEveryStyleBooksFirstMoves) {
  LoadShipped("books/MainBook.obk", "books/MainBook.obk");
  for (const char* first : {"", "e2e4", "d2d4", "c2c4", "g1f3", "f2f4", "b2b3", "g2g3"}) {
    PlayLine(first);
    EXPECT_TRUE(BookProbe()) << "after '" << first << "'";
  }
}

TEST_F(ShippedBooksTest, StartPositionGetsVariedBookMoves) {
  LoadShipped("books/GuideBook.obk", "books/MainBook.obk");
  std::set<std::string> firstMoves;
  // Twenty different seeds must give at least three different first moves; the set drops repeats.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SeedBookRandom(seed * 7919);
    PlayLine("");
    ASSERT_TRUE(BookProbe()) << "seed " << seed;
    firstMoves.insert(MoveToCoord(Worker.BestMove));
  }
  EXPECT_GE(firstMoves.size(), 3u);
}

TEST_F(ShippedBooksTest, CommentsDescribeTheBestKnownPositions) {
  // copy_file does not create missing folders, and LoadComments takes no path, so the folder and
  // the copy must be in place before it runs.
  std::filesystem::create_directories("books");
  std::filesystem::copy_file(Data + "/books/Comments.eng", "books/Comments.eng");
  LoadComments();
  EXPECT_GE(CommentCount, 40);
  PlayLine("");
  EXPECT_EQ(FindComment(), "The starting position. White moves first.");
  PlayLine("e2e4 c7c5");
  EXPECT_NE(FindComment().find("Sicilian"), std::string::npos);
  // PlayLine starts from the initial position each time, so this line does not continue the
  // Sicilian one.
  PlayLine("d2d4 g8f6 c2c4 g7g6 b1c3 d7d5");
  EXPECT_EQ(FindComment(), "Grünfeld Defence. Black attacks the centre with pieces.");
}

}  // namespace
