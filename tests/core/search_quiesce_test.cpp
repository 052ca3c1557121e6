// Quiescence: stand pat, delta pruning, the illegal-position answer and the capture estimate.
#include "engine/core/eval/evaluate.h"
#include "tests/core/search_fixture.h"

namespace {

using QuiesceTest = SearchTest;

TEST_F(QuiesceTest, StandPatAtOrAboveBetaReturnsBetaAtOnce) {
  SetBoard("4k3/8/8/3p4/4P3/8/8/4K3", White);
  const int32_t standPat = Evaluate(true);
  EXPECT_EQ(Worker.Quiesce(standPat - 50, standPat, true), standPat);
  EXPECT_EQ(Worker.Quiesce(standPat - 50, standPat - 10, true), standPat - 10);
  EXPECT_EQ(Worker.Stat.Nodes, 2);
  EXPECT_EQ(Worker.Stat.QuiescNodes, 2);
}

TEST_F(QuiesceTest, AQuietPositionReturnsItsStandPatEvenBelowAlpha) {
  SetBoard("4k3/8/8/8/8/8/8/4K2R", White);
  const int32_t standPat = Evaluate(true);
  EXPECT_EQ(Worker.Quiesce(standPat + 300, standPat + 400, true), standPat);
}

TEST_F(QuiesceTest, DeltaPruningSkipsCapturesThatCannotReachAlpha) {
  // The white queen can take a pawn (gain 100) or a rook (gain 500).
  SetBoard("4k3/8/8/2p1r3/3Q4/8/8/4K3", White);
  const int32_t standPat = Evaluate(true);
  Worker.Quiesce(standPat + 500, standPat + 2000, true);
  EXPECT_EQ(Worker.Stat.DeltaCutoffs,
            1);  // 100 + sp < sp + 500 - 125; the rook capture is searched
  EXPECT_GT(Worker.Stat.QuiescNodes, 1);
}

TEST_F(QuiesceTest, SablemirCountsNoDeltaCutoffs) {
  SelectVariant(Variant::Sablemir);
  SetBoard("4k3/8/8/2p1r3/3Q4/8/8/4K3", White);
  const int32_t standPat = Evaluate(true);
  Worker.Quiesce(standPat + 500, standPat + 2000, true);
  EXPECT_EQ(Worker.Stat.DeltaCutoffs, 0);
}

TEST_F(QuiesceTest, AWinningCaptureReturnsTheRaisedScoreNotBeta) {
  // White takes a loose queen: the result is far above a beta just over the stand pat.
  SetBoard("4k3/8/8/3q4/8/8/3R4/4K3", White);
  const int32_t standPat = Evaluate(true);
  const int32_t v = Worker.Quiesce(standPat, standPat + 1, true);
  EXPECT_GT(v, standPat + 500);
}

TEST_F(QuiesceTest, TakingTheKingIsAnswered9900) {
  // Black to move with the white king en prise on the rook's file.
  SetBoard("4k2r/8/8/8/8/8/8/7K", Black);
  const int32_t standPat = Evaluate(true);
  EXPECT_EQ(Worker.Quiesce(standPat - 30000, standPat + 1, true), 9900);
}

TEST_F(QuiesceTest, StaticPruningCountsTheCapturerLostBelowTheFirstPly) {
  // The black pawn on d5 is defended by the pawn on e6; the white queen on d1 can take it.
  SetBoard("4k3/8/4p3/3p4/8/8/8/3QK3", White);
  Search.StaticPruning = 0;
  EXPECT_EQ(Worker.CaptureGain(0x03, 0x43, false), 100);
  Search.StaticPruning = 1;
  EXPECT_EQ(Worker.CaptureGain(0x03, 0x43, true), 100);
  EXPECT_EQ(Worker.CaptureGain(0x03, 0x43, false), 100 + 200 - 925);
  SetBoard("4k3/8/8/3p4/8/8/8/3QK3", White);  // undefended
  EXPECT_EQ(Worker.CaptureGain(0x03, 0x43, false), 100);
  SelectVariant(Variant::Sablemir);  // no such estimate
  SetBoard("4k3/8/4p3/3p4/8/8/8/3QK3", White);
  EXPECT_EQ(Worker.CaptureGain(0x03, 0x43, false), 100);
}

}  // namespace
