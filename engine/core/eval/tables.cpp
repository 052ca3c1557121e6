/*
 * Holds the square tables and mobility scales of the evaluation and prepares them for use. The
 * rows are written as a board seen from White's side, eighth rank first and a-file on the left,
 * while look-ups use 16 cells per rank with a1 at 0. The SquareTable objects start with White's
 * values, and BuildBlackTables derives Black's by flipping the ranks, so InitEvalTables must run
 * before a term reads a table for Black. The plain arrays at the end have no colour side and are
 * complete without that step.
 */
#include "engine/core/eval/tables.h"

#include "engine/core/eval/tables_hooks.h"

namespace {

using Rows = std::array<int16_t, 64>;

// A table whose eight ranks are alike.
constexpr Rows SameOnEveryRank(std::array<int16_t, 8> rank) {
  // The index modulo 8 is the file, so the eight values given run from the a-file to the h-file.
  Rows r{};
  for (int i = 0; i < 64; i++) r[i] = rank[i % 8];
  return r;
}

// The rows read the same from top to bottom as from bottom to top. That symmetry lets one table
// without a colour side serve both kings; an edit to one rank must be repeated on its mirror rank.
constexpr Rows KingEndRows = {
    -5, 0, 2,  4,  4,  2,  0, -5,  //
    0,  3, 6,  8,  8,  6,  3, 0,   //
    2,  5, 10, 15, 15, 10, 5, 2,   //
    4,  8, 15, 25, 25, 15, 8, 4,   //
    4,  8, 15, 25, 25, 15, 8, 4,   //
    2,  5, 10, 15, 15, 10, 5, 2,   //
    0,  3, 6,  8,  8,  6,  3, 0,   //
    -5, 0, 2,  4,  4,  2,  0, -5,
};

}  // namespace

// The penalty on d2 and e2 adds to the reward for advancing: e2 to e4 moves from -12 to 20, a gain
// of 32.
SquareTable PawnCentreTable(Rows{
    0, 0, 0,  0,   0,   0,  0, 0,  //
    0, 0, 0,  0,   0,   0,  0, 0,  //
    0, 0, 0,  0,   0,   0,  0, 0,  //
    0, 0, 0,  20,  20,  0,  0, 0,  //
    0, 0, 10, 20,  20,  10, 0, 0,  //
    0, 0, 5,  10,  10,  5,  0, 0,  //
    0, 0, 0,  -12, -12, 0,  0, 0,  //
    0, 0, 0,  0,   0,   0,  0, 0,
});

// Differs from PawnCentreTable only on d2 and e2, where -10 replaces -12, so e2 to e4 gains 30
// here.
SquareTable SablemirPawnCentreTable(Rows{
    0, 0, 0,  0,   0,   0,  0, 0,  //
    0, 0, 0,  0,   0,   0,  0, 0,  //
    0, 0, 0,  0,   0,   0,  0, 0,  //
    0, 0, 0,  20,  20,  0,  0, 0,  //
    0, 0, 10, 20,  20,  10, 0, 0,  //
    0, 0, 5,  10,  10,  5,  0, 0,  //
    0, 0, 0,  -10, -10, 0,  0, 0,  //
    0, 0, 0,  0,   0,   0,  0, 0,
});

// The cost depends on the file alone between the second and seventh ranks: nothing on the a- and
// h-files, rising to 6 on the d- and e-files.
SquareTable WeakPawnTable(Rows{
    0, 0,  0,  0,  0,  0,  0,  0,  //
    0, -2, -4, -6, -6, -4, -2, 0,  //
    0, -2, -4, -6, -6, -4, -2, 0,  //
    0, -2, -4, -6, -6, -4, -2, 0,  //
    0, -2, -4, -6, -6, -4, -2, 0,  //
    0, -2, -4, -6, -6, -4, -2, 0,  //
    0, -2, -4, -6, -6, -4, -2, 0,  //
    0, 0,  0,  0,  0,  0,  0,  0,
});

// The value grows slowly at first and then steeply: a d-pawn has 10 on its second and third ranks,
// then 20, 40, 80 and finally 120 on the seventh.
SquareTable PassedPawnTable(Rows{
    0,   0,   0,   0,   0,   0,   0,   0,    //
    100, 120, 120, 120, 120, 120, 120, 100,  //
    70,  80,  80,  80,  80,  80,  80,  70,   //
    40,  40,  40,  40,  40,  40,  40,  40,   //
    20,  20,  20,  20,  20,  20,  20,  20,   //
    10,  10,  10,  10,  10,  10,  10,  10,   //
    10,  10,  10,  10,  10,  10,  10,  10,   //
    0,   0,   0,   0,   0,   0,   0,   0,
});

// Pays only on files a to c from the fourth to the sixth rank. The flip for Black changes ranks
// and not files, so this stays the queen's side for both colours.
SquareTable QueenSideStormTable(Rows{
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    8, 8, 8, 0, 0, 0, 0, 0,  //
    6, 6, 6, 0, 0, 0, 0, 0,  //
    4, 4, 4, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,
});

SquareTable KingSideStormTable(Rows{
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 8, 8, 8,  //
    0, 0, 0, 0, 0, 6, 6, 6,  //
    0, 0, 0, 0, 0, 4, 4, 4,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,
});

// The home squares b1 and g1 are worse than the corners, which pushes development: b1 to c3 goes
// from -20 to 10, a gain of 30.
SquareTable KnightTable(Rows{
    -10, -5,  -5,  -5, -5, -5, -5,  -10,  //
    -5,  0,   0,   0,  0,  0,  0,   -5,   //
    -5,  0,   10,  10, 10, 10, 0,   -5,   //
    -5,  0,   10,  15, 15, 10, 0,   -5,   //
    -5,  0,   10,  15, 15, 10, 0,   -5,   //
    -5,  0,   10,  10, 10, 10, 0,   -5,   //
    -5,  0,   0,   0,  0,  0,  0,   -5,   //
    -10, -20, -10, -5, -5, -5, -20, -10,
});

// c1 and f1 carry an extra penalty, so a bishop's first move pays: c1 to f4 goes from -15 to 10.
SquareTable BishopTable(Rows{
    -10, -5, -5,  -5, -5, -5,  -5, -10,  //
    -5,  0,  0,   0,  0,  0,   0,  -5,   //
    -5,  0,  10,  10, 10, 10,  0,  -5,   //
    -5,  0,  10,  15, 15, 10,  0,  -5,   //
    -5,  0,  10,  15, 15, 10,  0,  -5,   //
    -5,  0,  10,  10, 10, 10,  0,  -5,   //
    -5,  0,  0,   0,  0,  0,   0,  -5,   //
    -10, -5, -15, -5, -5, -15, -5, -10,
});

SquareTable BishopPawnTable(Rows{
    0,  0,  0,  0,  0,  0,  0,  0,   //
    10, 10, 10, 10, 10, 10, 10, 10,  //
    1,  1,  2,  3,  3,  2,  1,  1,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    -1, -1, -1, -1, -1, -1, -1, -1,  //
    -1, -2, -2, -2, -2, -2, -2, -1,  //
    -1, -2, -2, -3, -5, -2, -2, -1,  //
    0,  0,  0,  0,  0,  0,  0,  0,
});

SquareTable RookTable(Rows{
    10, 10, 10, 10, 10, 10, 10, 10,  //
    20, 20, 20, 20, 20, 20, 20, 20,  //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,
});

// Matches RookTable except on the first rank, where c1 and f1 give 3 and d1 and e1 give 6.
SquareTable SablemirRookTable(Rows{
    10, 10, 10, 10, 10, 10, 10, 10,  //
    20, 20, 20, 20, 20, 20, 20, 20,  //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  3,  6,  6,  3,  0,  0,
});

SquareTable RookLinkTable(Rows{
    1, 2, 3, 4,  4,  3, 2, 1,  //
    4, 6, 6, 10, 10, 8, 6, 4,  //
    1, 2, 4, 6,  6,  4, 2, 1,  //
    1, 1, 3, 4,  4,  3, 1, 1,  //
    1, 1, 3, 4,  4,  3, 1, 1,  //
    1, 1, 3, 4,  4,  3, 1, 1,  //
    1, 1, 3, 4,  4,  3, 1, 1,  //
    1, 1, 3, 4,  4,  3, 1, 1,
});

SquareTable RookOutpostTable(Rows{
    0, 0, 0, 0, 0, 0, 0, 0,  //
    8, 8, 8, 8, 8, 8, 8, 8,  //
    6, 6, 4, 2, 2, 4, 6, 6,  //
    2, 2, 0, 0, 0, 0, 2, 2,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,
});

// Only files c to f on the fourth to sixth ranks hold a value; elsewhere the entry is 0.
SquareTable KnightOutpostTable(Rows{
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 6, 8, 8, 6, 0, 0,  //
    0, 0, 4, 6, 6, 4, 0, 0,  //
    0, 0, 2, 2, 2, 2, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0,
});

SquareTable QueenDevelopmentTable(Rows{
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    -2, -2, -2, -2, -2, -2, -2, -2,  //
    -1, -2, -2, -2, -2, -2, -2, -1,  //
    -1, -2, -2, -2, -2, -2, -2, -1,  //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    -1, -1, -1, -1, -1, -1, -1, -1,
});

SquareTable QueenCentreTable(Rows{
    -2, -1, 0, 0, 0, 0, -1, -2,  //
    -1, 0,  1, 2, 2, 1, 0,  -1,  //
    0,  1,  2, 3, 3, 2, 1,  0,   //
    0,  2,  3, 4, 4, 3, 2,  0,   //
    0,  2,  3, 4, 4, 3, 2,  0,   //
    0,  1,  2, 3, 3, 2, 1,  0,   //
    -1, 0,  1, 2, 2, 1, 0,  -1,  //
    -2, -1, 0, 0, 0, 0, -1, -2,
});

SquareTable SablemirQueenTable(Rows{
    0,  0,  0,  0,  0,  0,  0,  0,  //
    0,  0,  0,  0,  0,  0,  0,  0,  //
    0,  0,  0,  0,  0,  0,  0,  0,  //
    0,  0,  0,  0,  0,  0,  0,  0,  //
    0,  0,  0,  0,  0,  0,  0,  0,  //
    0,  0,  0,  0,  0,  0,  0,  0,  //
    0,  0,  0,  0,  0,  0,  0,  0,  //
    -5, -5, -5, -5, -5, -5, -5, -5,
});

// Safety falls with each rank forward, and the middle files are poor even at home: going from e1
// to g1 changes -10 into 15, a gain of 25.
SquareTable KingMiddleTable(Rows{
    -95, -95, -95, -95, -95, -95, -95, -95,  //
    -85, -85, -85, -85, -85, -85, -85, -85,  //
    -65, -65, -65, -65, -65, -65, -65, -65,  //
    -45, -45, -45, -45, -45, -45, -45, -45,  //
    -35, -35, -35, -35, -35, -35, -35, -35,  //
    -25, -25, -25, -25, -25, -25, -25, -25,  //
    5,   5,   -5,  -10, -10, -5,  5,   5,    //
    10,  15,  10,  -10, -10, -5,  15,  10,
});

namespace {

constexpr std::array<int32_t, 128> Flat(const Rows& r) {
  std::array<int32_t, 128> t{};
  // i / 8 counts ranks down from the eighth, so the first entry lands on 16 * 7 + 0 = 112 (a8) and
  // the last, i = 63, on 7 (h1). Cells off the board stay 0.
  for (int i = 0; i < 64; i++) t[16 * (7 - i / 8) + i % 8] = r[i];
  return t;
}

// The parity of file plus rank gives 0 for a1 and the dark squares and 1 for h1 and the light
// ones, the numbering BishopSlot expects. Cells off the board also hold 0 and cannot be told from
// dark squares.
constexpr std::array<int32_t, 128> SquareColours() {
  std::array<int32_t, 128> t{};
  for (int sq = 0; sq < 128; sq++)
    if ((sq & 0x88) == 0) t[sq] = (sq % 16 + sq / 16) % 2;
  return t;
}

// A new SquareTable has to be added here as well, or BuildBlackTables passes it over and Black's
// half is never filled from White's.
SquareTable* const MirroredTables[] = {
    &PawnCentreTable,     &SablemirPawnCentreTable, &WeakPawnTable,      &PassedPawnTable,
    &QueenSideStormTable, &KingSideStormTable,      &KingMiddleTable,    &KnightTable,
    &BishopTable,         &BishopPawnTable,         &RookTable,          &SablemirRookTable,
    &RookLinkTable,       &RookOutpostTable,        &KnightOutpostTable, &QueenDevelopmentTable,
    &QueenCentreTable,    &SablemirQueenTable,
};

}  // namespace

const std::array<int32_t, 128> KingEndTable = Flat(KingEndRows);
// The penalty grows towards the king's side: 10 on the f-file, 20 on the g-file and 30 on the
// h-file. Being alike on all ranks, it needs no mirrored copy for Black.
const std::array<int32_t, 128> KingAwayFromKingSideTable =
    Flat(SameOnEveryRank({0, 0, 0, 0, 0, -10, -20, -30}));
const std::array<int32_t, 128> KingAwayFromQueenSideTable =
    Flat(SameOnEveryRank({-30, -20, -10, 0, 0, 0, 0, 0}));
const std::array<int32_t, 128> SquareColour = SquareColours();

// Valid indexes are 0 to 14; 14 is the most squares a rook can reach, and a bishop reaches at most
// 13. The first steps count most: from 0 to 1 gains 4, the next three gain 2 each and later ones
// 1.
const int32_t BishopMobilityTable[15] = {-6, -2, 0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
const int32_t RookMobilityTable[15] = {-6, -2, 0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// White's value for b1 (cell 1) becomes Black's for b8 (cell 113). Only White's half is read and
// only Black's written, so a repeated call gives the same result.
void BuildBlackTables() {
  for (SquareTable* t : MirroredTables)
    for (int sq = 0; sq < 128; sq++)
      if (OnBoard(sq)) t->Of[Black][MirrorSquare(sq)] = t->Of[White][sq];
}

void InitEvalTables() {
  BuildBlackTables();
  ClearPawnsOnFile();
}
