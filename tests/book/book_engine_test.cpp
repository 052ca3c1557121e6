// The book inside the engine's move: the shipped books open the game, and the book falls
// silent after six engine moves it could not answer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "book_support.h"
#include "engine/book/bookchoice.h"
#include "engine/book/bookrandom.h"
#include "engine/book/booktable.h"
#include "engine/core/board/movetext.h"
#include "engine/game/interpreter.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

const std::string Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

class BookEngineTest : public QuickEngineTest {
 protected:
  void SetUp() override {
    QuickEngineTest::SetUp();
    OutOfBookCount = 0;
  }
  void TearDown() override {
    RestoreBookDefaults();
    SearchTest::TearDown();
  }
  TempFolder folder_;
};

TEST_F(BookEngineTest, ShippedBooksOpenTheGameWithVariedMoves) {
  GuideBookName = std::string(DATA_DIR) + "/books/GuideBook.obk";
  MainBookName = std::string(DATA_DIR) + "/books/MainBook.obk";
  LoadBothBooks();
  std::set<std::string> firstMoves;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SeedBookRandom(seed);
    PlayLine("");
    EngineMove();
    ASSERT_EQ(Worker.Ply, 1) << "seed " << seed;
    EXPECT_EQ(OutOfBookCount, 0) << "seed " << seed << ": the first move was searched";
    firstMoves.insert(MoveToCoord(Worker.MoveHistory[1]));
  }
  EXPECT_GE(firstMoves.size(), 3u);
}

TEST_F(BookEngineTest, SeventhEngineMoveAsksNoBook) {
  // h2h4 is a book move here that a two-ply search would not choose.
  WriteBytes("books/M.obk", BookRecord(Start, "h2h4", 10));
  GuideBookName = "books/Missing.obk";
  MainBookName = "books/M.obk";
  LoadBothBooks();
  for (int miss = 1; miss <= 6; ++miss) {
    PlayLine("a2a3");  // a position the book does not know
    EngineMove();
    EXPECT_EQ(OutOfBookCount, miss);
    if (miss == 5) {  // still asked while at most five misses are counted
      PlayLine("");
      EngineMove();
      EXPECT_EQ(MoveToCoord(Worker.MoveHistory[1]), "h2h4");
      EXPECT_EQ(OutOfBookCount, 5);
    }
  }
  PlayLine("");
  EngineMove();
  EXPECT_EQ(OutOfBookCount, 7);
  EXPECT_NE(MoveToCoord(Worker.MoveHistory[1]), "h2h4");
}

}  // namespace
