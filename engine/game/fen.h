#pragma once
// Positions as FEN records: setting one up as the game's start, and writing the current one.
#include <string>
#include <string_view>

// Builds `Worker.Position` from a FEN record and makes it the game's start: Worker.PositionStack[0]
// holds it and `Worker.Ply` and `LastPly` are 0. A malformed or impossible record is refused with a
// one-line reason in *reason, and the position and the game stay as they were.
bool SetupPosition(std::string_view fen, std::string* reason);

// The FEN record of `Worker.Position`. The en-passant square is written only when a pawn stands
// ready to take there; the full-move number counts from the game's start.
std::string PositionFen();
