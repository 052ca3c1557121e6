#pragma once
// Helpers for tests that set up positions by playing moves from the start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/variant.h"
#include "engine/game/randomfile.h"
#include "engine/game/record.h"
#include "engine/game/setup.h"

// Splits "e2e4 e7e5" into its moves.
inline std::vector<std::string> SplitMoves(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> moves;
  for (std::string m; in >> m;) moves.push_back(m);
  return moves;
}

// Starts a new game and plays the moves; fails the test on an illegal one.
inline void PlayLine(const std::string& line) {
  std::string error;
  ASSERT_TRUE(PlayMovesFromStart(SplitMoves(line), &error)) << error;
}

// Sets up a position by placing pieces in their slots: "Ke1 Qd1 Pe2" for each side, kings
// in slots 1 and -1, bishops by square colour, the rest in the first free slot of their kind.
// No castling rights unless `castling` is set; no en-passant square.
inline void SetUpPosition(const std::string& white, const std::string& black, int sideToMove,
                          bool castling = false) {
  InitPieceList();
  ClearBoard();
  const std::string letters = ".PNBRQK";
  for (int colour : {White, Black}) {
    const int sign = colour == White ? 1 : -1;
    const auto pieces = SplitMoves(colour == White ? white : black);
    bool used[17] = {};
    for (const std::string& p : pieces) {
      const int type = int(letters.find(p[0]));
      const int sq = 16 * (p[2] - '1') + (p[1] - 'a');
      const bool dark = ((p[1] - 'a') + (p[2] - '1')) % 2 == 0;
      int preferred[8] = {};
      int n = 0;
      switch (type) {
        case King:
          preferred[n++] = 1;
          break;
        case Queen:
          preferred[n++] = 2;
          break;
        case Rook:
          preferred[n++] = 3;
          preferred[n++] = 4;
          break;
        case Bishop:
          preferred[n++] = dark ? 5 : 6;
          break;
        case Knight:
          preferred[n++] = 7;
          preferred[n++] = 8;
          break;
        default:
          for (int k = 9; k <= 16; ++k) preferred[n++] = k;
          break;
      }
      int slot = 0;
      for (int k = 0; k < n && !slot; ++k)
        if (!used[preferred[k]]) slot = preferred[k];
      for (int k = 16; k >= 2 && !slot; --k)
        if (!used[k]) slot = k;
      used[slot] = true;
      PutPiece(type, sq, sign * slot);
      int8_t* b = Worker.Position.Board;
      const int shift = colour == White ? 0 : 1;
      switch (type) {
        case Pawn:
          ++b[WhitePawnCount + shift];
          break;
        case Knight:
          ++b[WhiteKnightCount + shift];
          ++b[WhitePieceUnits + shift];
          break;
        case Bishop:
          ++b[WhiteBishopCount + shift];
          ++b[WhitePieceUnits + shift];
          break;
        case Rook:
          ++b[WhiteRookCount + shift];
          b[WhitePieceUnits + shift] += 2;
          break;
        case Queen:
          ++b[WhiteQueenCount + shift];
          b[WhitePieceUnits + shift] += 3;
          break;
        default:
          break;
      }
    }
    Worker.Position.Board[WhitePieceUnits + (colour == White ? 0 : 1)] -= 16;
  }
  if (!castling)
    for (int cell = WhiteKingMoved; cell <= BlackQueenRookMoved; ++cell)
      Worker.Position.Board[cell] = 1;
  Worker.Position.SideToMove = uint8_t(sideToMove);
  ComputeKeys();
  Worker.PositionStack[0] = Worker.Position;
}

// The generated move the text names, with the promotion piece of a fifth letter.
inline MoveRec ParseCoord(const std::string& text) {
  MoveRec m = ParseMove(text);
  if (text.size() == 5) m.Promotion = uint8_t(std::string(".pnbrqk").find(text[4]));
  return m;
}

// The generated list (after GenerateMoves or GenerateCaptures) as coordinate texts.
inline std::vector<std::string> ListedMoves() {
  std::vector<std::string> texts;
  for (int i = 1; i <= Worker.MoveList.Count; ++i)
    texts.push_back(MoveToCoord(Worker.MoveList.Moves[i]));
  return texts;
}

// Walks the legal-move tree to the given depth and sums what atNode() answers at every node
// (the root and the leaves too) and what afterUnmake() answers after each move taken back.
template <class AtNode, class AfterUnmake>
int SumOverLegalTree(int depth, const AtNode& atNode, const AfterUnmake& afterUnmake) {
  int sum = atNode();
  if (depth == 0) return sum;
  GenerateMoves();
  const TMoveList moves = Worker.MoveList;
  for (int i = 1; i <= moves.Count; ++i) {
    MakeMove(moves.Moves[i]);
    if (!LastMoveWasIllegal()) sum += SumOverLegalTree(depth - 1, atNode, afterUnmake);
    UnmakeMove();
    sum += afterUnmake();
  }
  return sum;
}

inline const MoveRec* FindListed(const std::string& coord, int promotion = 0) {
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    const MoveRec& m = Worker.MoveList.Moves[i];
    if (MoveToCoord(m) == coord && (promotion == 0 || m.Promotion == promotion)) return &m;
  }
  return nullptr;
}

// Every test starts from the window program's variant and a fresh game, with a key table
// read from (or written to) "rand.dat" in the test's working folder.
class BoardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool loaded = false;
    if (!loaded) LoadOrCreateRandomFile();
    loaded = true;
  }
  void SetUp() override {
    SelectVariant(Variant::Arvendel);
    InitPieceList();
    NewGame();
  }
  void TearDown() override { SelectVariant(Variant::Arvendel); }
};
