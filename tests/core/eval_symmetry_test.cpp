// Black's rules are the mirror images of white's: a position and its colour mirror must get the
// same evaluation for their sides to move, except where the rules differ on purpose.
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/eval/endgame.h"
#include "engine/core/eval/pawns.h"
#include "engine/core/eval/pieces.h"
#include "engine/core/eval/relative.h"
#include "tests/core/eval_fixture.h"

namespace {

// Positions of random games from the start (fixed seed), a few plies apart.
std::vector<TPosition> RandomGamePositions(int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<TPosition> positions;
  PlayLine("");
  while (static_cast<int>(positions.size()) < count) {
    GenerateMoves();
    const TMoveList moves = Worker.MoveList;
    std::vector<MoveRec> legal;
    for (int i = 1; i <= moves.Count; i++) {
      MakeMove(moves.Moves[i]);
      if (!LastMoveWasIllegal()) legal.push_back(moves.Moves[i]);
      UnmakeMove();
    }
    if (legal.empty() || Worker.Ply >= 160) {
      PlayLine("");
      continue;
    }
    MakeMove(legal[random() % legal.size()]);
    if (Worker.Ply % 3 == 0) positions.push_back(Worker.Position);
  }
  return positions;
}

// Two rooks of colour c see each other along a line.
bool RooksLinked(int c) {
  for (int slot = 1; slot <= 16; slot++) {
    const PieceEntry& r = Worker.Position.Piece(c == White ? slot : -slot);
    if (r.Square == NoSquare || r.PieceType != Rook) continue;
    for (int d : {16, -16, 1, -1}) {
      int x = r.Square + d;
      while (OnBoard(x) && Worker.Position.Board[x] == 0) x += d;
      if (OnBoard(x) && HasPiece(c, Rook, x)) return true;
    }
  }
  return false;
}

int RookCount(int c) {
  return Worker.Position.Board[c == White ? WhiteRookCount : BlackRookCount];
}

// White's linked rooks get their bonus on any file, black's only on a file without black pawns;
// with three rooks the slot order decides which rooks are evaluated before the link is seen.
bool RookLinkDiffers() {
  if (IsSablemir()) return false;
  for (int c : {White, Black}) {
    if (!RooksLinked(c) || PieceUnits(c) <= -12) continue;
    if (RookCount(c) > 2) return true;
    for (int slot = 1; slot <= 16; slot++) {
      const PieceEntry& r = Worker.Position.Piece(c == White ? slot : -slot);
      if (r.Square != NoSquare && r.PieceType == Rook && PawnsOn(c, FileOf(r.Square)) > 0)
        return true;
    }
  }
  return false;
}

// Rooks and queens of both colours scan their king-attack rays in the same order (+16 before
// -16, +17 first among the diagonals) and stop at the first ray that reaches the zone. The
// mirror order of a black piece would start with -16: the pressure differs when the two
// orders stop at rays of different pressure.
bool AttackRayOrderDiffers() {
  const int32_t whitePressure = Worker.EvalWork.WhitePressure,
                blackPressure = Worker.EvalWork.BlackPressure;
  bool differs = false;
  for (int slot = -16; slot <= 16 && !differs; slot++) {
    const PieceEntry& p = Worker.Position.Piece(slot);
    if (slot == 0 || p.Square == NoSquare || (p.PieceType != Rook && p.PieceType != Queen))
      continue;
    const int c = slot > 0 ? White : Black;
    const int ek = KingSquare(Enemy(c));
    std::vector<int> order;
    if (std::abs(FileOf(p.Square) - FileOf(ek)) <= 1) order.insert(order.end(), {16, -16});
    if (std::abs(RankOf(p.Square) - RankOf(ek)) <= 1) order.insert(order.end(), {1, -1});
    if (p.PieceType == Queen) order.insert(order.end(), {17, 15, -15, -17});
    auto firstHitPressure = [&](bool mirrored) {
      for (int d : order) {
        const int dir = mirrored ? MirrorOffset(d) : d;
        const int32_t before = Pressure(c);
        if (AttackRay(c, p.Square, dir, 1)) return Pressure(c) - before;
      }
      return 0;
    };
    differs = firstHitPressure(false) != firstHitPressure(true);
  }
  Worker.EvalWork.WhitePressure = whitePressure;
  Worker.EvalWork.BlackPressure = blackPressure;
  return differs;
}

// Patterns 13 to 16 count +120 for white whoever is caught in the corner; patterns 17 to 20
// count 400, 200, 200 and 200 when the other side is to move.
bool CombinationPatternDiffers() {
  auto at = [](int c, int type, const char* sq) { return HasPiece(c, type, SquareOf(sq)); };
  auto king = [](int c, const char* sq) { return KingSquare(c) == SquareOf(sq); };
  if ((at(Black, Pawn, "h2") && king(White, "h1")) ||
      (at(Black, Pawn, "a2") && king(White, "a1")) ||
      (at(White, Pawn, "h7") && king(Black, "h8")) || (at(White, Pawn, "a7") && king(Black, "a8")))
    return true;
  auto pawnOrBishop = [&](int c, const char* sq) { return at(c, Pawn, sq) || at(c, Bishop, sq); };
  return (at(White, Queen, "h6") && king(Black, "g8") && pawnOrBishop(White, "f6")) ||
         (at(White, Queen, "a6") && king(Black, "b8") && pawnOrBishop(White, "c6")) ||
         (at(Black, Queen, "h3") && king(White, "g1") && pawnOrBishop(Black, "f3")) ||
         (at(Black, Queen, "a3") && king(White, "b1") && pawnOrBishop(Black, "c3"));
}

// Sablemir scales the end-game only when white has at most four units of pieces, and adds
// the stronger side's mating drive at different points of the running total for the two kings.
bool SablemirEndgameDiffers() {
  if (!IsSablemir()) return false;
  const bool whiteFew = PieceUnits(White) <= -12, blackFew = PieceUnits(Black) <= -12;
  if (whiteFew != blackFew) return DrawishMaterial(1) || DrawishMaterial(-1);
  return (whiteFew || blackFew) && std::abs(EvaluateUncached()) > 350;
}

struct Difference {
  const char* Name;
  bool (*Applies)();
};
const Difference Deliberate[] = {
    {"black rook-link bonus only on files without black pawns", RookLinkDiffers},
    {"rook and queen attack rays scanned in white's order", AttackRayOrderDiffers},
    {"combination patterns 13 to 20", CombinationPatternDiffers},
    {"Sablemir end-game scaling and mating drive", SablemirEndgameDiffers},
};

// The name of a deliberate difference that applies to the position or its mirror, or nullptr.
const char* DeliberateDifference() {
  for (const Difference& d : Deliberate) {
    bool applies = d.Applies();
    MirrorPosition();
    applies = applies || d.Applies();
    MirrorPosition();
    if (applies) return d.Name;
  }
  return nullptr;
}

// The comparison computes every term without the caches: the pawn cache's key does not tell a
// side with -12 piece units from one with -11, so a cached pawn score of another position with
// the same key could stand in for one of the two.
void ExpectMirrorSymmetry(Variant v) {
  StartEvaluation(v);
  SetAllStyleWeights(200, 150, 120);  // equal for both colours, but not 100
  Eval->OUTPOSTS = 1;                 // every term on
  Eval->SCALE_MATERIAL = 1;
  const std::vector<TPosition> positions = RandomGamePositions(400, 7);
  std::map<std::string, int> skipped;
  int compared = 0;
  for (const TPosition& p : positions) {
    Worker.Position = p;
    if (const char* name = DeliberateDifference()) {
      skipped[name]++;
      continue;
    }
    const int32_t original = EvaluateUncached();
    MirrorPosition();
    ASSERT_TRUE(PositionIsConsistent());
    const int32_t mirrored = EvaluateUncached();
    Worker.Position = p;
    EXPECT_EQ(original, mirrored) << "position after ply " << Worker.Ply << ", "
                                  << (p.SideToMove == White ? "white" : "black") << " to move";
    compared++;
  }
  for (const auto& [name, n] : skipped) std::printf("  %s: %d positions\n", name.c_str(), n);
  EXPECT_GE(compared, 300) << "too few positions compared";
}

TEST(EvalSymmetry, MirrorScoresAlikeInArvendel) {
  ExpectMirrorSymmetry(Variant::Arvendel);
}
TEST(EvalSymmetry, MirrorScoresAlikeInSablemir) {
  ExpectMirrorSymmetry(Variant::Sablemir);
}

TEST(EvalSymmetry, MirrorOfTheMirrorIsThePosition) {
  StartEvaluation(Variant::Arvendel);
  for (const TPosition& p : RandomGamePositions(50, 3)) {
    Worker.Position = p;
    MirrorPosition();
    MirrorPosition();
    EXPECT_EQ(std::memcmp(Worker.Position.Board, p.Board, sizeof p.Board), 0);
    for (int slot = -16; slot <= 16; slot++)  // captured pieces are not placed
      if (p.Piece(slot).Square != NoSquare) {
        EXPECT_EQ(Worker.Position.Piece(slot).PieceType, p.Piece(slot).PieceType);
        EXPECT_EQ(Worker.Position.Piece(slot).Square, p.Piece(slot).Square);
      }
    EXPECT_EQ(Worker.Position.SideToMove, p.SideToMove);
  }
}

}  // namespace
