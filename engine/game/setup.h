#pragma once
// Setting up a position for the command-line tools: a new game or a FEN record, then
// coordinate moves.
#include <string>
#include <vector>

// Starts a new game and plays the moves (coordinate text, e7e8n for an under-promotion).
// On an illegal or malformed move returns false with a one-line reason in *error.
bool PlayMovesFromStart(const std::vector<std::string>& moves, std::string* error);
// Plays the moves as game moves from the current position, with the same checks.
bool PlayMoves(const std::vector<std::string>& moves, std::string* error);
