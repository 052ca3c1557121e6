#pragma once
// The result of the game on the board, as a PGN result tag writes it. A verdict after a move
// (mate, stalemate, a recognised draw) or a resignation decides it at the ply where it was
// given, together with that position's key; it holds while that ply is the last of the game
// record and still holds that position. So a new game, a different move after a take-back or
// a move played on after a draw leave the game undecided again, without being told.
#include <cstdint>
#include <string>

class TGameResult {
 public:
  // "1-0", "0-1", "1/2-1/2", or "*" while the game goes on.
  const std::string& Text() const { return text_; }
  bool Decided() const { return text_ != "*"; }
  bool Resigned() const { return resigned_; }
  int Ply() const { return ply_; }
  int32_t Key() const { return key_; }

  // winner: 1 White, 0 Black, -1 a draw.
  void Decide(int winner, int ply, int32_t key, bool resigned);
  void Clear();

 private:
  std::string text_ = "*";
  int ply_ = 0;
  int32_t key_ = 0;
  bool resigned_ = false;
};
