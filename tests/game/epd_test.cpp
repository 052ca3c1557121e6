// Lines of a test-suite file: the position fields and the operations the suite runner reads.
#include "engine/game/epd.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a line to parse, whether it must be accepted, and what the parsed record
// must then hold. When ok is false the remaining members are never compared, so those rows leave
// them empty.
struct LineCase {
  const char* line;
  bool ok;
  // Empty stands for the start position with counters 0 1; a row spells the record out only when
  // its line sets the counters, as "hmvc 7; fmvn 12" does with "7 12".
  const char* fen;
  const char* id;
  // Move texts as written in the line, compared in order: "bm e4 d4" must give e4, then d4.
  std::vector<std::string> best, avoid;
};

TEST(EpdLineTest, FieldsAndOperations) {
  const char* const start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
  const std::string fen = std::string(start) + " 0 1";
  const LineCase cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - bm e4; id \"first one\";",
       true,
       "",
       "first one",
       {"e4"},
       {}},
      // several moves, am, operations the runner skips, a ";" inside a string
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - bm e4 d4; am g4; c0 \"a; b\"; "
       "ce 20; id \"x\";",
       true,
       "",
       "x",
       {"e4", "d4"},
       {"g4"}},
      // the last operation may end with the line; tabs and a CR are blanks
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR\tw KQkq - am Nh3\r", true, "", "", {}, {"Nh3"}},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - hmvc 7; fmvn 12; bm Nf3;",
       true,
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 7 12",
       "",
       {"Nf3"},
       {}},
      // a six-field FEN
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 3 9 bm Nf3;",
       true,
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 3 9",
       "",
       {"Nf3"},
       {}},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", true, "", "", {}, {}},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", false, "", "", {}, {}},
      {"", false, "", "", {}, {}},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - bm ; id \"x\";",
       false,
       "",
       "",
       {},
       {}},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - bm e4; id \"x;",
       false,
       "",
       "",
       {},
       {}},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 12 bm e4;", false, "", "", {}, {}},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - \"bm\" e4;", false, "", "", {}, {}},
  };
  for (const LineCase& c : cases) {
    // Fresh for each row, so no field or reason left by an earlier line can satisfy a later check.
    TEpdRecord r;
    std::string reason;
    // A wrong verdict ends the whole test here, leaving the later rows unchecked.
    ASSERT_EQ(ParseEpdLine(c.line, &r, &reason), c.ok) << c.line << ": " << reason;
    if (!c.ok) {
      EXPECT_FALSE(reason.empty()) << c.line;
      // The reason must fit on one line.
      EXPECT_EQ(reason.find('\n'), std::string::npos) << c.line;
      continue;
    }
    // The first character decides: a terminator there means an empty string, which selects the
    // default record.
    EXPECT_EQ(r.Fen, *c.fen ? std::string(c.fen) : fen) << c.line;
    EXPECT_EQ(r.Id, c.id) << c.line;
    EXPECT_EQ(r.BestMoves, c.best) << c.line;
    EXPECT_EQ(r.AvoidMoves, c.avoid) << c.line;
  }
}

}  // namespace
