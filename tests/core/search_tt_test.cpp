// The transposition table: what a store keeps, how a probe narrows or ends a node.
#include <regex>

#include "engine/core/board/legality.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/search/ordering.h"
#include "engine/game/setup.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

using TTTest = SearchTest;

struct StoreStep {
  int32_t key;
  int depth;
  int32_t score;
  bool written;
};

TEST_F(TTTest, AnEquallyDeepResultOfTheSameKeyStaysAndAnyOtherKeyReplaces) {
  const int32_t key = 0x0abcde, other = key + HashSize;  // same index
  const StoreStep steps[] = {
      {key, 5, 10, true},    // empty entry
      {key, 5, 20, false},   // same key, same depth: the first stays
      {key, 4, 30, false},   // same key, shallower
      {key, 6, 40, true},    // deeper replaces
      {other, 3, 50, true},  // another key always replaces
  };
  for (const StoreStep& s : steps) {
    StoreHash(HashIndex(s.key), s.key, 0x14, 0x34, s.depth, s.score, -100, 100);
    const THashEntry e = ReadHashEntry(HashIndex(key));
    EXPECT_EQ(e.Score == s.score, s.written) << s.score;
  }
  const THashEntry e = ReadHashEntry(HashIndex(key));
  EXPECT_EQ(e.Key, uint32_t(other));
  EXPECT_EQ(e.Depth, 3);
  EXPECT_EQ(e.FromSq, 0x14);
  EXPECT_EQ(e.ToSq, 0x34);
}

TEST_F(TTTest, TheBoundFollowsTheWindow) {
  const struct {
    int32_t score;
    uint8_t bound;
  } cases[] = {{100, BoundLower},  {150, BoundLower}, {-100, BoundUpper},
               {-200, BoundUpper}, {0, BoundExact},   {99, BoundExact}};
  int32_t key = 1000;
  for (const auto& c : cases) {
    StoreHash(HashIndex(key), key, NoSquare, NoSquare, 2, c.score, -100, 100);
    EXPECT_EQ(ReadHashEntry(HashIndex(key)).Bound, c.bound) << c.score;
    ++key;
  }
}

TEST_F(TTTest, NothingIsStoredWhileTheSearchIsAborted) {
  Worker.SearchAborted = true;
  StoreHash(7, 7, 0, 0, 9, 123, -1, 1);
  Worker.SearchAborted = false;
  EXPECT_EQ(ReadHashEntry(7).Key, 0u);
  EXPECT_EQ(ReadHashEntry(7).Score, 0);
}

// True when every byte of every entry's fields is zero, as after ClearHashTable.
bool TableIsEmpty() {
  for (int32_t i = 0; i < HashSize; ++i) {
    const THashEntry e = ReadHashEntry(i);
    if (e.Key || e.Depth || e.FromSq || e.ToSq || e.Score || e.Bound) return false;
  }
  return true;
}

// The bench's cheap clear after searches that store a few entries, and after more stores than
// it can note, including stores that replace or keep entries written before.
TEST_F(TTTest, ClearingTheStoredEntriesEmptiesTheTable) {
  for (int32_t stores : {1, 1000, 70000, 300000}) {
    for (int32_t k = 0; k < stores; ++k) {
      const int32_t key = int32_t((uint32_t(k) * 2654435761u) & 0x7fffffff);
      StoreHash(HashIndex(key), key, 0x14, 0x34, k % 7, 5, -100, 100);
      StoreHash(HashIndex(key), key, 0x14, 0x34, k % 5, 6, -100, 100);
    }
    ClearStoredEntries();
    EXPECT_TRUE(TableIsEmpty()) << stores << " stores";
  }
  SetBoard("r3k2r/ppp2ppp/2n1bn2/3qp3/3P4/2N1BN2/PPP2PPP/R2QKB1R", White);
  ThinkToDepth(5);
  ClearStoredEntries();
  EXPECT_TRUE(TableIsEmpty()) << "after a search";
}

// A probe at a non-PV node of the start position with a planted entry.
struct ProbeCase {
  const char* name;
  int8_t depth;
  uint8_t bound;
  int16_t score;
  int32_t expected;  // the node's result, or INT32_MIN: the node is searched
  int64_t hits, cutoffs;
};

TEST_F(TTTest, AProbeEndsOrNarrowsTheNode) {
  const ProbeCase cases[] = {
      {"exact above beta returns beta", 5, BoundExact, 500, 100, 1, 1},
      {"exact inside the window returns the score", 5, BoundExact, 30, 30, 1, 1},
      {"lower bound at or above beta returns the stored score", 5, BoundLower, 300, 300, 1, 1},
      {"upper bound at or below alpha returns the stored score", 5, BoundUpper, -400, -400, 1, 1},
      {"a shallower entry is no hit", 2, BoundExact, 500, INT32_MIN, 0, 0},
      {"a bound inside the window only narrows", 5, BoundLower, 0, INT32_MIN, 1, 0},
  };
  for (const ProbeCase& c : cases) {
    ClearHashTable();
    Worker.Stat.Reset();
    Worker.IterDepth = 3;
    const int32_t key = PositionKey();
    WriteHashEntry(HashIndex(key),
                   THashEntry{uint32_t(key), c.depth, NoSquare, NoSquare, c.score, c.bound});
    const int32_t v = Worker.SearchNonPV(3, -100, 100, 0, false, false);
    if (c.expected != INT32_MIN) {
      EXPECT_EQ(v, c.expected) << c.name;
      EXPECT_EQ(Worker.Stat.Nodes, 1) << c.name;
    } else {
      EXPECT_GT(Worker.Stat.Nodes, 1) << c.name;
    }
    EXPECT_EQ(Worker.Stat.HashHits, c.hits) << c.name;
    EXPECT_EQ(Worker.Stat.HashCutoffs, c.cutoffs) << c.name;
  }
}

TEST_F(TTTest, PvNodesProbeOnlyWithHashInPvAndMarkTheirLine) {
  const int32_t key = PositionKey();
  WriteHashEntry(HashIndex(key), THashEntry{uint32_t(key), 9, NoSquare, NoSquare, 40, BoundExact});
  Worker.IterDepth = 3;
  EXPECT_EQ(Worker.SearchPV(3, -100, 100, 0, false), 40);
  EXPECT_EQ(LineText(3).Str(), "[hash] ");
  WriteHashEntry(HashIndex(key), THashEntry{uint32_t(key), 9, NoSquare, NoSquare, 200, BoundLower});
  EXPECT_EQ(Worker.SearchPV(3, -100, 100, 0, false), 200);
  EXPECT_EQ(LineText(3).Str(), "[hash]");
  Search.HashInPv = 0;
  Worker.Stat.Reset();
  Worker.SearchPV(3, -100, 100, 0, false);
  EXPECT_EQ(Worker.Stat.HashHits, 0);
  EXPECT_GT(Worker.Stat.Nodes, 1);
}

TEST_F(TTTest, AFinishedNodeStoresItsResultAndBestMove) {
  Worker.IterDepth = 2;
  const int32_t key = PositionKey();
  const int32_t v = Worker.SearchPV(2, -30001, 30001, 0, false);
  const THashEntry e = ReadHashEntry(HashIndex(key));
  EXPECT_EQ(e.Key, uint32_t(key));
  EXPECT_EQ(e.Depth, 2);
  EXPECT_EQ(e.Score, v);
  EXPECT_EQ(e.Bound, BoundExact);
  EXPECT_TRUE(OnBoard(e.FromSq) && OnBoard(e.ToSq));
}

TEST_F(TTTest, NewLeavesTheTableAlone) {
  Worker.IterDepth = 2;
  const int32_t key = PositionKey();
  Worker.SearchPV(2, -30001, 30001, 0, false);
  const THashEntry before = ReadHashEntry(HashIndex(key));
  ExecuteCommand("new");
  const THashEntry after = ReadHashEntry(HashIndex(key));
  EXPECT_EQ(after.Key, before.Key);
  EXPECT_EQ(after.Score, before.Score);
  Worker.Stat.Reset();
  Worker.SearchNonPV(2, -30001, 30001, 0, false, false);
  EXPECT_EQ(Worker.Stat.HashHits, 1);
}

TEST_F(TTTest, SablemirMarksCutoffsAtEveryNodeAndAlwaysProbesAtPvNodes) {
  const int32_t key = PositionKey();
  WriteHashEntry(HashIndex(key), THashEntry{uint32_t(key), 9, NoSquare, NoSquare, 40, BoundExact});
  Worker.IterDepth = 3;
  LineText(3).Set("old");
  Worker.SearchNonPV(3, -100, 100, 0, false, false);
  EXPECT_EQ(LineText(3).Str(), "old");  // Arvendel's non-PV nodes leave it
  SelectVariant(Variant::Sablemir);
  Worker.SearchNonPV(3, -100, 100, 0, false, false);
  EXPECT_EQ(LineText(3).Str(), "[hash] ");
  Search.HashInPv = 0;  // no such switch in Sablemir
  Worker.Stat.Reset();
  EXPECT_EQ(Worker.SearchPV(3, -100, 100, 0, false), 40);
  EXPECT_EQ(Worker.Stat.HashCutoffs, 1);
}

// An entry is matched by 32 bits of key, so a position the search must refuse (the mover can
// take the king) may find another position's entry. Planted there, a result that would make the
// illegal move the best must change neither the score nor the line: both come out as they do
// with the table empty.
TEST_F(TTTest, AnotherPositionsEntryAtAnIllegalChildChangesNothing) {
  const char* board = "4r1k1/8/8/8/8/8/8/R3K3";  // White in check: every rook move is illegal
  const struct {
    Variant variant;
    bool pv;
  } cases[] = {{Variant::Arvendel, true},
               {Variant::Arvendel, false},
               {Variant::Sablemir, true},
               {Variant::Sablemir, false}};
  for (const auto& c : cases) {
    int32_t score[2];
    std::string line[2];
    for (int planted = 0; planted < 2; ++planted) {
      SetUp();
      SelectVariant(c.variant);
      SetBoard(board, White);
      if (planted) {
        MakeMove(MoveRec{0x00, 0x10, 0, QuietMove, 0});  // a1a2
        const int32_t key = PositionKey();
        UnmakeMove();
        WriteHashEntry(TableIndex(key),
                       THashEntry{uint32_t(key), 9, NoSquare, NoSquare, -5000, BoundUpper});
      }
      Worker.IterDepth = 3;
      score[planted] = c.pv ? Worker.SearchPV(3, -100, 100, 0, false)
                            : Worker.SearchNonPV(3, -100, 100, 0, false, false);
      line[planted] = LineText(3).Str();
    }
    const char* name = c.variant == Variant::Sablemir ? "Sablemir" : "Arvendel";
    EXPECT_EQ(score[1], score[0]) << name << (c.pv ? " PV" : " non-PV");
    EXPECT_EQ(line[1], line[0]) << name << (c.pv ? " PV" : " non-PV");
    EXPECT_EQ(line[1].find("a1a2"), std::string::npos) << name;
  }
}

// A mate score counts the depth counter at which the king falls, so an entry stored by a
// deeper node must give what the probing node's own search gives: the same distance to the
// mate. Other scores come back as they were stored.
TEST_F(TTTest, AMateReadAtAnotherDepthKeepsItsDistance) {
  const struct {
    const char* board;
    int side;
    bool mate;
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1", White, true},  // mates in one
      {"7k/8/6K1/8/8/8/8/R7", Black, true},      // is mated in one
      {"4k3/8/8/8/8/8/4P3/4K3", White, false},
  };
  for (const auto& c : cases) {
    for (int deeper : {4, 6}) {
      SetBoard(c.board, c.side);
      ClearHashTable();
      Worker.IterDepth = 3;
      const int32_t own = Worker.SearchPV(3, -RootWindow, RootWindow, 0, false);
      ClearHashTable();
      Worker.IterDepth = deeper;
      const int32_t stored = Worker.SearchPV(deeper, -RootWindow, RootWindow, 0, false);
      Worker.Stat.Reset();
      Worker.IterDepth = 3;
      EXPECT_EQ(Worker.SearchNonPV(3, -RootWindow, RootWindow, 0, false, false),
                c.mate ? own : stored)
          << c.board << " stored at depth " << deeper;
      EXPECT_EQ(Worker.Stat.HashCutoffs, 1) << c.board;
      EXPECT_EQ(std::abs(own) > MateThreshold, c.mate) << c.board;
    }
  }
}

// The slot of each of two stores, taken after the store.
struct StoredPair {
  const char* name;
  int32_t key[2];
  int depth[2];
  int32_t score[2];
  int from[2];
};

// A search on another thread may write a slot while one reads it: the reader can get some words
// of one store and the rest of another. No such mix may read as either store's key.
TEST_F(TTTest, ASlotMixedFromTwoStoresMatchesNeitherKey) {
  const int32_t key = 0x0abcde;
  const StoredPair pairs[] = {
      {"two keys of one index", {key, key + HashSize}, {5, 3}, {10, -20}, {0x14, 0x01}},
      {"one key stored again deeper", {key, key}, {4, 6}, {10, 250}, {0x14, 0x06}},
      {"two keys with one result", {key, key + 2 * HashSize}, {5, 5}, {10, 10}, {0x14, 0x14}},
  };
  for (const StoredPair& p : pairs) {
    THashSlot slot[2];
    for (int i = 0; i < 2; ++i) {
      ClearHashTable();
      StoreHash(HashIndex(key), p.key[i], p.from[i], 0x34, p.depth[i], p.score[i], -100, 100);
      slot[i] = HashTable[HashIndex(key)];
      EXPECT_EQ(ReadHashEntry(HashIndex(key)).Key, uint32_t(p.key[i])) << p.name;
    }
    // Each word from the first or the second store; 0 and 7 are the two whole slots.
    for (int mix = 1; mix < 7; ++mix) {
      HashTable[HashIndex(key)] =
          THashSlot{slot[mix & 1].Check, slot[(mix >> 1) & 1].Data0, slot[(mix >> 2) & 1].Data1};
      const uint32_t read = ReadHashEntry(HashIndex(key)).Key;
      // A mix of two equal data words is the other store's slot whole, which is no tear.
      const bool whole = HashTable[HashIndex(key)].Data0 == slot[mix & 1].Data0 &&
                         HashTable[HashIndex(key)].Data1 == slot[mix & 1].Data1;
      if (whole) {
        EXPECT_EQ(read, uint32_t(p.key[mix & 1])) << p.name << " mix " << mix;
      } else {
        EXPECT_NE(read, uint32_t(p.key[0])) << p.name << " mix " << mix;
        EXPECT_NE(read, uint32_t(p.key[1])) << p.name << " mix " << mix;
      }
    }
  }
}

// The position with a white knight pinned to its king, and the king next to a file the black
// rook holds: two moves of its generator that the legality test must refuse.
constexpr const char* PinnedBoard = "3rk3/4r3/8/8/8/8/4N2P/4K2R";

// Calls plant(key) at every position of the first two plies below the board's, and at the
// board's own.
template <typename Plant>
void PlantBelow(int plies, const Plant& plant) {
  plant(PositionKey());
  if (plies == 0) return;
  GenerateMoves();
  TMoveList list;
  CopyMoveList(list);
  for (int i = 1; i <= list.Count; ++i) {
    MakeMove(list.Moves[i]);
    if (!LastMoveWasIllegal()) PlantBelow(plies - 1, plant);
    UnmakeMove();
  }
}

// What a search of PinnedBoard to depth 4 gives: score, best move, node count and the last
// line the root announced.
struct SearchResult {
  int32_t score;
  std::string best, line;
  int64_t nodes;
};

SearchResult SearchPinnedBoard(Recorder& out) {
  out.reports.clear();
  out.reportLines.clear();
  SearchResult r;
  r.score = ThinkToDepth(4);
  r.best = MoveToCoord(Worker.BestMove);
  r.nodes = Worker.Stat.Nodes;
  for (size_t i = 0; i < out.reports.size(); ++i)
    if (out.reports[i].Kind == SearchEvent::NewLine) r.line = out.reportLines[i];
  return r;
}

// Plays the moves of a line text from the board ("[hash]" and the like end it); false on the
// first that is not legal there.
bool LineIsLegal(const std::string& line) {
  std::vector<std::string> moves;
  const std::regex move("[a-h][1-8][a-h][1-8][qrbn]?");
  for (const std::string& word : SplitMoves(line)) {
    if (!std::regex_match(word, move)) break;
    moves.push_back(word);
  }
  std::string error;
  return PlayMoves(moves, &error);
}

// A torn slot whose check word is the probing position's and whose data words come from a store
// that would end every node (an exact score, deeper than any search here): searched as a whole
// entry it would give that score; as it is, it must change nothing at all.
TEST_F(TTTest, TornSlotsChangeNoResult) {
  for (Variant variant : {Variant::Arvendel, Variant::Sablemir}) {
    SearchResult result[2];
    for (int torn = 0; torn < 2; ++torn) {
      SetUp();
      SelectVariant(variant);
      SetBoard(PinnedBoard, White);
      if (torn) {
        PlantBelow(2, [](int32_t key) {
          const int32_t index = TableIndex(key);
          WriteHashEntry(index, THashEntry{uint32_t(key), 1, NoSquare, NoSquare, 0, BoundUpper});
          const uint32_t check = HashTable[index].Check;
          WriteHashEntry(
              index, THashEntry{uint32_t(key ^ HashEntries), 100, 0x14, 0x22, 5000, BoundExact});
          HashTable[index].Check = check;
        });
      }
      result[torn] = SearchPinnedBoard(out);
    }
    const char* name = variant == Variant::Sablemir ? "Sablemir" : "Arvendel";
    EXPECT_EQ(result[1].score, result[0].score) << name;
    EXPECT_EQ(result[1].best, result[0].best) << name;
    EXPECT_EQ(result[1].nodes, result[0].nodes) << name;
    EXPECT_EQ(result[1].line, result[0].line) << name;
  }
}

// An entry of another position whose key matches (32 bits of key can collide) names squares
// that make no legal move here: a pinned piece's move, the king onto an attacked square, the
// other side's piece, an empty square, a blocked slide, squares off the board. The search takes
// none of them: its best move and every move of its line are legal.
TEST_F(TTTest, ACollidingEntrysMoveIsNeverPlayedUnlessLegal) {
  const struct {
    const char* name;
    uint8_t from, to;
  } moves[] = {{"pinned knight e2c3", 0x14, 0x22}, {"king into check e1d1", 0x04, 0x03},
               {"black rook e7e6", 0x64, 0x54},    {"empty square a3a4", 0x20, 0x30},
               {"blocked rook h1h8", 0x07, 0x77},  {"off the board", 0x08, 0x7f},
               {"no squares", 0xff, 0xff}};
  for (Variant variant : {Variant::Arvendel, Variant::Sablemir}) {
    for (const auto& m : moves) {
      SetUp();
      SelectVariant(variant);
      SetBoard(PinnedBoard, White);
      // Too shallow to end a node: the entry gives only its move.
      PlantBelow(2, [&m](int32_t key) {
        WriteHashEntry(TableIndex(key),
                       THashEntry{uint32_t(key), -100, m.from, m.to, 0, BoundExact});
      });
      const SearchResult r = SearchPinnedBoard(out);
      const char* name = variant == Variant::Sablemir ? "Sablemir" : "Arvendel";
      EXPECT_NE(r.best, "e2c3") << name << ", " << m.name;
      EXPECT_NE(r.best, "e1d1") << name << ", " << m.name;
      EXPECT_FALSE(r.line.empty()) << name << ", " << m.name;
      EXPECT_TRUE(LineIsLegal(r.best)) << name << ", " << m.name << ": " << r.best;
      SetBoard(PinnedBoard, White);
      EXPECT_TRUE(LineIsLegal(r.line)) << name << ", " << m.name << ": " << r.line;
    }
  }
}

}  // namespace
