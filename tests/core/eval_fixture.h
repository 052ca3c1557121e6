#pragma once
// Helpers for the evaluation tests: a fresh evaluation object, positions placed piece by piece
// in their slots, and the colour mirror of a position.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/board/position.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/eval/evaluate.h"
#include "engine/core/eval/styles.h"
#include "engine/core/eval/tables.h"
#include "engine/core/eval/teval.h"
#include "engine/game/init.h"
#include "tests/core/board_fixture.h"

// A fixed key table, so that the tests need no "rand.dat" and every run has the same keys.
inline void FillTestKeys() {
  std::mt19937 generator(20240601);
  std::uniform_int_distribution<int32_t> uniform(0, 2147483646);
  for (auto& row : ZobristTable)
    for (int32_t& value : row) value = uniform(generator);
}

inline void SetAllStyleWeights(int32_t attack, int32_t mobility, int32_t shield) {
  WhiteAttackWeight = BlackAttackWeight = attack;
  WhiteMobilityWeight = BlackMobilityWeight = mobility;
  WhiteShieldWeight = BlackShieldWeight = shield;
}

// The program's start-up for the selected variant: keys, a new TEval, the engine tables, the
// style settings at their defaults, a new game. The style weights are all 100.
inline void StartEvaluation(Variant v) {
  SelectVariant(v);
  FillTestKeys();
  CreateEval();
  InitEngineTables();
  ResetStyleSettings();
  SetAllStyleWeights(100, 100, 100);
  NewGame();
}

inline int SquareOf(std::string_view name) {
  return 16 * (name[1] - '1') + (name[0] - 'a');
}

// Recomputes the piece counters of Board from the piece list.
inline void RecountPieces() {
  int8_t* b = Worker.Position.Board;
  for (int cell : {14, 15, 24, 25, 26, 27, 28, 29, 30, 31}) b[cell] = 0;
  for (int slot = -16; slot <= 16; slot++) {
    const PieceEntry& e = Worker.Position.Piece(slot);
    if (slot == 0 || e.Square == NoSquare) continue;
    const int black = slot < 0 ? 1 : 0;
    switch (e.PieceType) {
      case Pawn:
        b[WhitePawnCount + black]++;
        break;
      case Knight:
        b[WhiteKnightCount + black]++;
        break;
      case Bishop:
        b[WhiteBishopCount + black]++;
        break;
      case Rook:
        b[WhiteRookCount + black]++;
        break;
      case Queen:
        b[WhiteQueenCount + black]++;
        break;
      default:
        break;
    }
  }
  for (int black = 0; black <= 1; black++)
    b[WhitePieceUnits + black] =
        int8_t(-16 + b[WhiteKnightCount + black] + b[WhiteBishopCount + black] +
               2 * b[WhiteRookCount + black] + 3 * b[WhiteQueenCount + black]);
}

// Sets up a position from "Ke1 Qd1 Pe2 ke8 pe7" (upper case white, lower case black) with the
// given side to move. Slots as in a game: kings 1, queen 2, rooks 3 and 4, bishops 5 on dark
// and 6 on light squares, knights 7 and 8, pawns 9..16; further pieces take free pawn slots.
// A king or rook away from its first square counts as moved.
inline void PlacePieces(const std::string& pieces, int sideToMove = White) {
  ClearBoard();
  std::istringstream in(pieces);
  for (std::string p; in >> p;) {
    const int colour = std::isupper(static_cast<unsigned char>(p[0])) ? White : Black;
    const int type = static_cast<int>(std::string(".PNBRQK").find(std::toupper(p[0])));
    const int sq = SquareOf(p.substr(1));
    std::vector<int> wanted;
    switch (type) {
      case King:
        wanted = {1};
        break;
      case Queen:
        wanted = {2};
        break;
      case Rook:
        wanted = {3, 4};
        break;
      case Bishop:
        wanted = {SquareColour[sq] == 1 ? 6 : 5};
        break;
      case Knight:
        wanted = {7, 8};
        break;
      default:
        break;
    }
    for (int s = 9; s <= 16; s++) wanted.push_back(s);
    for (int s : wanted) {
      const int slot = colour == White ? s : -s;
      if (Worker.Position.Piece(slot).Square == NoSquare) {
        PutPiece(type, sq, slot);
        break;
      }
    }
  }
  int8_t* b = Worker.Position.Board;
  b[WhiteKingMoved] = WhiteKingSquare() != SquareOf("e1");
  b[BlackKingMoved] = BlackKingSquare() != SquareOf("e8");
  b[WhiteKingRookMoved] = !HasPiece(White, Rook, SquareOf("h1"));
  b[WhiteQueenRookMoved] = !HasPiece(White, Rook, SquareOf("a1"));
  b[BlackKingRookMoved] = !HasPiece(Black, Rook, SquareOf("h8"));
  b[BlackQueenRookMoved] = !HasPiece(Black, Rook, SquareOf("a8"));
  RecountPieces();
  Worker.Position.SideToMove = uint8_t(sideToMove);
  ComputeKeys();
  Worker.PositionStack[0] = Worker.Position;
}

// Replaces the position by its colour mirror: colours and ranks swap, the other side moves,
// and a bishop of slot 5 or 6 takes the slot of its new square colour.
inline void MirrorPosition() {
  const TPosition original = Worker.Position;
  ClearBoard();
  for (int slot = -16; slot <= 16; slot++) {
    const PieceEntry& e = original.Piece(slot);
    if (slot == 0 || e.Square == NoSquare) continue;
    const int sq = MirrorSquare(e.Square);
    int mirrored = -slot;
    if (e.PieceType == Bishop && (slot == 5 || slot == 6 || slot == -5 || slot == -6)) {
      const int s = SquareColour[sq] == 1 ? 6 : 5;
      mirrored = slot > 0 ? -s : s;
    }
    PutPiece(e.PieceType, sq, mirrored);
  }
  const int8_t* from = original.Board;
  int8_t* b = Worker.Position.Board;
  for (auto [w, k] : {std::pair{WhiteKingMoved, BlackKingMoved},
                      std::pair{WhiteKingRookMoved, BlackKingRookMoved},
                      std::pair{WhiteQueenRookMoved, BlackQueenRookMoved}}) {
    b[w] = from[k];
    b[k] = from[w];
  }
  RecountPieces();
  Worker.Position.SideToMove = original.SideToMove ^ 1;
  Worker.Position.EpSquare =
      original.EpSquare == NoSquare ? NoSquare : MirrorSquare(original.EpSquare);
  Worker.Position.FiftyCount = original.FiftyCount;
  ComputeKeys();
}

// Every evaluation test starts from the window program's variant and a fresh TEval.
class EvalTest : public ::testing::Test {
 protected:
  void SetUp() override { StartEvaluation(Variant::Arvendel); }
  void TearDown() override {
    FreeEval();
    SelectVariant(Variant::Arvendel);
  }
};
