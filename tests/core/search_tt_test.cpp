// The transposition table: what a store keeps, how a probe narrows or ends a node.
#include "engine/core/board/makemove.h"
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
    const THashEntry& e = HashTable[HashIndex(key)];
    EXPECT_EQ(e.Score == s.score, s.written) << s.score;
  }
  const THashEntry& e = HashTable[HashIndex(key)];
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
    EXPECT_EQ(HashTable[HashIndex(key)].Bound, c.bound) << c.score;
    ++key;
  }
}

TEST_F(TTTest, NothingIsStoredWhileTheSearchIsAborted) {
  SearchAborted = true;
  StoreHash(7, 7, 0, 0, 9, 123, -1, 1);
  SearchAborted = false;
  EXPECT_EQ(HashTable[7].Key, 0u);
  EXPECT_EQ(HashTable[7].Score, 0);
}

// True when every byte of every entry's fields is zero, as after ClearHashTable.
bool TableIsEmpty() {
  for (int32_t i = 0; i < HashSize; ++i) {
    const THashEntry& e = HashTable[i];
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
    Stat.Reset();
    Search.IterDepth = 3;
    const int32_t key = PositionKey();
    THashEntry& e = HashTable[HashIndex(key)];
    e = THashEntry{uint32_t(key), c.depth, NoSquare, NoSquare, c.score, c.bound};
    const int32_t v = Search.SearchNonPV(3, -100, 100, 0, false, false);
    if (c.expected != INT32_MIN) {
      EXPECT_EQ(v, c.expected) << c.name;
      EXPECT_EQ(Stat.Nodes, 1) << c.name;
    } else {
      EXPECT_GT(Stat.Nodes, 1) << c.name;
    }
    EXPECT_EQ(Stat.HashHits, c.hits) << c.name;
    EXPECT_EQ(Stat.HashCutoffs, c.cutoffs) << c.name;
  }
}

TEST_F(TTTest, PvNodesProbeOnlyWithHashInPvAndMarkTheirLine) {
  const int32_t key = PositionKey();
  HashTable[HashIndex(key)] = THashEntry{uint32_t(key), 9, NoSquare, NoSquare, 40, BoundExact};
  Search.IterDepth = 3;
  EXPECT_EQ(Search.SearchPV(3, -100, 100, 0, false), 40);
  EXPECT_EQ(LineText(3).Str(), "[hash] ");
  HashTable[HashIndex(key)].Bound = BoundLower;
  HashTable[HashIndex(key)].Score = 200;
  EXPECT_EQ(Search.SearchPV(3, -100, 100, 0, false), 200);
  EXPECT_EQ(LineText(3).Str(), "[hash]");
  Search.HashInPv = 0;
  Stat.Reset();
  Search.SearchPV(3, -100, 100, 0, false);
  EXPECT_EQ(Stat.HashHits, 0);
  EXPECT_GT(Stat.Nodes, 1);
}

TEST_F(TTTest, AFinishedNodeStoresItsResultAndBestMove) {
  Search.IterDepth = 2;
  const int32_t key = PositionKey();
  const int32_t v = Search.SearchPV(2, -30001, 30001, 0, false);
  const THashEntry& e = HashTable[HashIndex(key)];
  EXPECT_EQ(e.Key, uint32_t(key));
  EXPECT_EQ(e.Depth, 2);
  EXPECT_EQ(e.Score, v);
  EXPECT_EQ(e.Bound, BoundExact);
  EXPECT_TRUE(OnBoard(e.FromSq) && OnBoard(e.ToSq));
}

TEST_F(TTTest, NewLeavesTheTableAlone) {
  Search.IterDepth = 2;
  const int32_t key = PositionKey();
  Search.SearchPV(2, -30001, 30001, 0, false);
  const THashEntry before = HashTable[HashIndex(key)];
  ExecuteCommand("new");
  const THashEntry after = HashTable[HashIndex(key)];
  EXPECT_EQ(after.Key, before.Key);
  EXPECT_EQ(after.Score, before.Score);
  Stat.Reset();
  Search.SearchNonPV(2, -30001, 30001, 0, false, false);
  EXPECT_EQ(Stat.HashHits, 1);
}

TEST_F(TTTest, SablemirMarksCutoffsAtEveryNodeAndAlwaysProbesAtPvNodes) {
  const int32_t key = PositionKey();
  HashTable[HashIndex(key)] = THashEntry{uint32_t(key), 9, NoSquare, NoSquare, 40, BoundExact};
  Search.IterDepth = 3;
  LineText(3).Set("old");
  Search.SearchNonPV(3, -100, 100, 0, false, false);
  EXPECT_EQ(LineText(3).Str(), "old");  // Arvendel's non-PV nodes leave it
  SelectVariant(Variant::Sablemir);
  Search.SearchNonPV(3, -100, 100, 0, false, false);
  EXPECT_EQ(LineText(3).Str(), "[hash] ");
  Search.HashInPv = 0;  // no such switch in Sablemir
  Stat.Reset();
  EXPECT_EQ(Search.SearchPV(3, -100, 100, 0, false), 40);
  EXPECT_EQ(Stat.HashCutoffs, 1);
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
        HashTable[TableIndex(key)] =
            THashEntry{uint32_t(key), 9, NoSquare, NoSquare, -5000, BoundUpper};
      }
      Search.IterDepth = 3;
      score[planted] = c.pv ? Search.SearchPV(3, -100, 100, 0, false)
                            : Search.SearchNonPV(3, -100, 100, 0, false, false);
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
      Search.IterDepth = 3;
      const int32_t own = Search.SearchPV(3, -RootWindow, RootWindow, 0, false);
      ClearHashTable();
      Search.IterDepth = deeper;
      const int32_t stored = Search.SearchPV(deeper, -RootWindow, RootWindow, 0, false);
      Stat.Reset();
      Search.IterDepth = 3;
      EXPECT_EQ(Search.SearchNonPV(3, -RootWindow, RootWindow, 0, false, false),
                c.mate ? own : stored)
          << c.board << " stored at depth " << deeper;
      EXPECT_EQ(Stat.HashCutoffs, 1) << c.board;
      EXPECT_EQ(std::abs(own) > MateThreshold, c.mate) << c.board;
    }
  }
}

}  // namespace
