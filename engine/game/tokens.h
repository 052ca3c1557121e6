#pragma once
// The pieces of a command or configuration line: numbers, bracketed texts and keys found by
// case-sensitive containment anywhere in the line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// True for "0".."9" and "-".
bool IsNumberChar(char c);
// The first run of number characters that starts the line or follows a blank or "="; empty
// when there is none. "FUT_1 150" gives "150".
std::string NumberToken(std::string_view line);
// The value of NumberToken as a signed 32-bit decimal; empty when there is no token or it does
// not convert ("-", "1-2", out of range).
std::optional<int32_t> NumberValue(std::string_view line);
// A whole text as a 64-bit number; a number beyond that range gives its nearest end.
std::optional<int64_t> SaturatedNumber(std::string_view text);
// NumberValue's number as SaturatedNumber reads it.
std::optional<int64_t> SaturatedNumberValue(std::string_view line);
// NumberToken's number with the fraction that may follow it ("0.5", "1.25", "-2"), as seconds
// in milliseconds: digits past the milliseconds are dropped, and a whole part beyond a
// billion seconds gives that end. Empty when there is no number or it does not convert.
std::optional<int64_t> SecondsValueMs(std::string_view line);
// The characters between the first "<" and the next ">"; empty when either is missing.
std::string BracketText(std::string_view line);
bool LineHasKey(std::string_view line, std::string_view key);
