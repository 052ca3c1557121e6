#pragma once
// Argument helpers shared by the command-line diagnostics.
#include <string>
#include <vector>

// Parses a whole decimal number in [min, max]; false when the text is anything else.
bool ParseNumberArgument(const char* text, int min, int max, int* value);
// Starts a new game and plays the coordinate moves; prints the reason on stderr on failure.
bool SetUpFromArguments(int argc, char** argv);
