#pragma once
// Saving a whole file without ever losing the old one.
#include <string>
#include <string_view>

// Writes bytes to a temporary file next to name, then renames it over name. When anything
// fails the temporary file is removed, the old file stays as it was and the result is false.
bool ReplaceFile(const std::string& name, std::string_view bytes);
