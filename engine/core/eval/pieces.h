#pragma once
// Knight, bishop, rook and queen terms. Each returns the piece's value from its own colour's
// point of view and adds to the colour's accumulators in Eval (mobility, king-zone pressure
// and attackers, threats, blockages).
#include <cstdint>

// The terms of the selected variant.
int32_t KnightTerm(int colour, int sq);
int32_t BishopTerm(int colour, int sq);
int32_t RookTerm(int colour, int sq);
int32_t QueenTerm(int colour, int sq);
// The same terms of one variant (Sablemir's when the argument is true), for the evaluation's
// loop, which knows its variant and so runs each term without the other variant's tests. They
// stay out of line: the loop's dispatch on the piece type then jumps to a term instead of
// saving the registers of the largest one for every piece.
template <bool Sablemir>
[[gnu::noinline]] int32_t KnightTermOf(int colour, int sq);
template <bool Sablemir>
[[gnu::noinline]] int32_t BishopTermOf(int colour, int sq);
template <bool Sablemir>
[[gnu::noinline]] int32_t RookTermOf(int colour, int sq);
template <bool Sablemir>
[[gnu::noinline]] int32_t QueenTermOf(int colour, int sq);

// Sablemir's knight, bishop, rook and queen terms of all of one colour's pieces, summed, with
// its linked-rook flag set as the rook terms one by one set it. The sum does not depend on the
// order of the pieces, so the terms run inline in one loop over the piece squares.
int32_t SablemirPieceTerms(int colour);

// True when an enemy pawn can advance to attack the square.
bool CanBeChased(int colour, int sq);
// Scans one line from a slider towards the enemy king zone, adding weight to the colour's
// pressure for every zone square on it; true when any was found.
bool AttackRay(int colour, int sq, int direction, int32_t weight);
// The knight's outpost bonus (0 while OUTPOSTS is off), part of KnightTerm.
int32_t KnightOutpostBonus(int colour, int sq);
#ifdef ENGINE_CHECKS
// Debug builds: whether two of the colour's rooks see each other, line by line.
bool RooksSeeEachOther(int colour);
#endif
