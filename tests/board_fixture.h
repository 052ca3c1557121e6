#pragma once
// Helpers for tests that set up positions by playing moves from the start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/board/makemove.h"
#include "engine/board/movegen.h"
#include "engine/board/position.h"
#include "engine/game/movetext.h"
#include "engine/game/setup.h"
#include "engine/variant.h"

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

// The generated move the text names, with the promotion piece of a fifth letter.
inline MoveRec ParseCoord(const std::string& text) {
  MoveRec m = ParseMove(text);
  if (text.size() == 5) m.Promotion = uint8_t(std::string(".pnbrqk").find(text[4]));
  return m;
}

// The generated list (after GenerateMoves or GenerateCaptures) as coordinate texts.
inline std::vector<std::string> ListedMoves() {
  std::vector<std::string> texts;
  for (int i = 1; i <= MoveList.Count; ++i) texts.push_back(MoveToCoord(MoveList.Moves[i]));
  return texts;
}

inline const MoveRec* FindListed(const std::string& coord, int promotion = 0) {
  for (int i = 1; i <= MoveList.Count; ++i) {
    const MoveRec& m = MoveList.Moves[i];
    if (MoveToCoord(m) == coord && (promotion == 0 || m.Promotion == promotion)) return &m;
  }
  return nullptr;
}

// Every test starts from the window program's variant and a fresh game.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectVariant(Variant::Arvendel);
    InitPieceList();
    NewGame();
  }
  void TearDown() override { SelectVariant(Variant::Arvendel); }
};
