/*
 * Turns an evaluation of the current position into readable text. RunEvaluationDetails first
 * settles the style weights, GeneralReport then evaluates and prints the totals left in
 * Worker.EvalWork, and PieceReport walks one colour's slots and calls the terms again to show the
 * value and parts of single pieces. The order matters: the piece terms add to the same
 * accumulators, so the totals must be read before the piece lists are built.
 */
#include "engine/core/eval/report.h"

#include "engine/core/eval/endgame.h"
#include "engine/core/eval/evaluate.h"
#include "engine/core/eval/king.h"
#include "engine/core/eval/material.h"
#include "engine/core/eval/pawns.h"
#include "engine/core/eval/pieces.h"
#include "engine/core/eval/relative.h"
#include "engine/core/eval/styles.h"
#include "engine/core/variant.h"

namespace {

std::string N(int32_t v) {
  return std::to_string(v);
}

// " (m " and the value, with one more blank below 100.
std::string M(int32_t v) {
  // The bracket opened here stays open so that the table value and notes can follow; PawnLine and
  // PieceLine close it. 95 gives " (m 95 " and 325 gives " (m 325".
  return " (m " + N(v) + (v < 100 ? " " : "");
}
std::string T(int32_t v) {
  return " t " + N(v);
}

std::string GamePhase() {
  const int8_t* b = Worker.Position.Board;
  // The cells are int8_t but add up as int, so the sum cannot overflow. -23 still counts as middle
  // game; -24 is the first endgame sum.
  if (b[WhitePieceUnits] + b[BlackPieceUnits] >= -23) return "Game phase : middle game ";
  // EndgameClass indexes this array unchecked, so its results must stay within 0 to 8. Classes 0
  // and 7 print no name.
  static const char* const Names[9] = {
      "",        "(pawns)", "(bishops)",     "(opposite bishops)", "knights", "(bishop vs knight)",
      "(KRPKR)", "",        "(rook endgame)"};
  return std::string("Game phase : endgame ") + Names[EndgameClass()];
}

std::string AttackLine(const char* side, int32_t attackers, int32_t pressure, int32_t weight) {
  // AttackValue takes the pressure first, the reverse of the order here. The percentage multiplies
  // before it divides and cuts towards zero: 57 at 150% is 8550 / 100 = 85.
  const int32_t a = AttackValue(pressure, attackers);
  return std::string(" ") + side + " attackers: " + N(attackers) + " pressure: " + N(pressure) +
         " attack value: " + N(a) + " * " + N(weight) + "% = " + N(a * weight / 100);
}

std::string MobilityLine(const char* side, int32_t mobility, int32_t weight) {
  return std::string(" ") + side + " mobility: " + N(weight) + "% of " + N(mobility) + " = " +
         N(mobility * weight / 100);
}

std::string PawnLine(int c, int s) {
  const SquareTable& centre = IsSablemir() ? SablemirPawnCentreTable : PawnCentreTable;
  // The total holds the static value only; the dynamic part is printed after "rel" and not added
  // in.
  const int32_t total = PawnStatic(c, s);
  std::string line =
      N(total) + (total < 100 ? " " : "") + M(PawnBaseValue(s)) + T(centre(c, s)) + " ";
  if (IsWeak(c, s)) line += "weak " + N(WeakValue(c, s)) + " ";
  if (IsPassed(c, s)) line += "free " + N(PassedValue(c, s)) + " ";
  const int32_t dynamic = PawnDynamic(c, s);
  if (dynamic != 0) {
    line += "rel " + N(dynamic);
    if (s == Rel(c, sq::g3) || s == Rel(c, sq::b3)) line += "(f)";
    line += " ";
  }
  return line + ")\r\n";
}

std::string PieceLine(int c, const PieceEntry& p) {
  const int s = p.Square;
  switch (p.PieceType) {
    case Pawn:
      return PawnLine(c, s);
    case Knight: {
      std::string line = N(KnightTerm(c, s)) + M(Eval->N_VALUE) + T(KnightTable(c, s));
      if (KnightOutpostBonus(c, s) > 0) line += c == White ? " outpost" : "outpost";
      return line + " )\r\n";
    }
    case Bishop:
      return N(BishopTerm(c, s)) + M(Eval->B_VALUE) + T(BishopTable(c, s)) + " )\r\n";
    case Rook: {
      const SquareTable& table = IsSablemir() ? SablemirRookTable : RookTable;
      std::string line = N(RookTerm(c, s)) + M(Eval->R_VALUE) + T(table(c, s)) + " )";
      // Only the rook's own colour is asked for, so an enemy pawn on the file does not suppress
      // the note.
      if (PawnsOn(c, FileOf(s)) == 0) line += " (file) ";
      return line + "\r\n";
    }
    case Queen: {
      const int32_t distance = Eval->Q_DIST_K * Eval->Proximity[s][KingSquare(Enemy(c))];
      return N(QueenTerm(c, s)) + M(Eval->Q_VALUE) + T(QueenDevelopmentTable(c, s)) + " d " +
             N(distance) + " )\r\n";
    }
    case King:
      return N(KingTerm(c, s)) + "\r\n";
    default:
      return "\r\n";
  }
}

}  // namespace

std::string GeneralReport() {
  // This call must come first, because the lines below read what it leaves in EvalWork through the
  // reference.
  const int32_t score = Evaluate(false);
  const TEvalWork& e = Worker.EvalWork;
  std::string text =
      EngineColour == White ? "Program plays White; result = " : "Program plays Black; result = ";
  text += N(score) + "\r\n";
  text += ' ';
  text += GamePhase() + "\r\n";
  text += " Material adjustments " + N(MaterialAdjustments()) + "\r\n";
  text += AttackLine("White", e.WhiteAttackers, e.WhitePressure, WhiteAttackWeight) + "\r\n";
  text += AttackLine("Black", e.BlackAttackers, e.BlackPressure, BlackAttackWeight) + "\r\n";
  text += MobilityLine("White", e.WhiteMobility, WhiteMobilityWeight) + "\r\n";
  text += MobilityLine("Black", e.BlackMobility, BlackMobilityWeight) + "\r\n";
  text += " White threats: " + N(e.WhiteThreats) + "\r\n";
  text += " Black threats: " + N(e.BlackThreats) + "\r\n";
  text += " White blockages: " + N(e.WhiteBlockages) + "\r\n";
  text += " Black blockages: " + N(e.BlackBlockages);
  return text;
}

std::string PieceReport(int c) {
  std::string text = c == White ? "WHITE:\r\n\r\n" : "BLACK:\r\n\r\n";
  for (int i = 1; i <= 16; i++) {
    // White runs from slot 1, the king, to 16. For Black i = 1 gives -16 and i = 16 gives -1.
    const int slot = c == White ? i : i - 17;  // black: -16 .. -1, the king last
    const PieceEntry& p = Worker.Position.Piece(slot);
    if (p.Square == NoSquare) continue;
    text += PieceLetters[p.PieceType];
    text += SquareName[p.Square];
    text += ' ';
    text += PieceLine(c, p);
  }
  return text;
}

EvaluationTexts RunEvaluationDetails() {
  AssignStyleWeights();
  EvaluationTexts d;
  d.General = GeneralReport();
  d.White = PieceReport(White);
  d.Black = PieceReport(Black);
  return d;
}
