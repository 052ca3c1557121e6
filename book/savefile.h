#pragma once
// Saving a whole file without ever losing the old one.
#include <string>
#include <string_view>

// Writes bytes to a temporary file next to name, then renames it over name. When anything
// fails the temporary file is removed, the old file stays as it was, the status text
// SaveFailedText(name) is reported and the result is false.
bool ReplaceFile(const std::string& name, std::string_view bytes);
// The status text of a failed save: "Could not save " name ".".
std::string SaveFailedText(const std::string& name);

// Test hook: when the environment variable ARVENDEL_PAUSE_IN_SAVE names a file, a save writes
// the first half of its bytes to the temporary file, creates that file and then waits until
// the program is killed, so that a test can end it in the middle of a save. Without the
// variable saves run straight through.
constexpr const char* PauseInSaveVariable = "ARVENDEL_PAUSE_IN_SAVE";
