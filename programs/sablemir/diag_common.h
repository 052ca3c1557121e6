#pragma once
// Argument helpers shared by the command-line diagnostics.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Parses a whole decimal number in [min, max]; false when the text is anything else.
bool ParseNumberArgument(const char* text, int min, int max, int* value);
// Starts a new game, or sets up the position of "--fen FEN" when the arguments begin so (the
// record as one argument or as its fields), and plays the coordinate moves that follow;
// prints the reason on stderr on failure.
bool SetUpFromArguments(int argc, char** argv);
// The whole of a file named on the command line: a regular file of at most maxBytes bytes;
// false, with the reason on stderr, when it is missing, a folder, a FIFO or device, larger, or
// cannot be read.
bool ReadArgumentFile(const char* file, int64_t maxBytes, std::string* text);
