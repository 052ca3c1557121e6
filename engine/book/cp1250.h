#pragma once
// Conversion between UTF-8 and the 8-bit Central European code page (Windows-1250) in which
// comment files store their texts.
#include <string>
#include <string_view>

// Characters the code page lacks become "?"; malformed UTF-8 bytes too.
std::string Utf8ToCp1250(std::string_view utf8);
std::string Cp1250ToUtf8(std::string_view bytes);
