/*
 * Cuts numbers, bracketed texts and keys out of text lines without changing the line. The number
 * readers that take a line first get a token from NumberToken and then convert it whole, so a
 * token with leftover characters gives no value. The saturating readers differ from NumberValue in
 * turning overflow into a limit.
 */
#include "engine/game/tokens.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-';
}

std::string NumberToken(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (!IsNumberChar(line[i])) continue;
    // In "FUT_12 150" the 1 follows "_" and the 2 follows a digit, so both are passed over.
    if (i > 0 && line[i - 1] != ' ' && line[i - 1] != '=') continue;
    size_t end = i;
    while (end < line.size() && IsNumberChar(line[end])) ++end;
    return std::string(line.substr(i, end - i));
  }
  return {};
}

std::optional<int32_t> NumberValue(std::string_view line) {
  const std::string token = NumberToken(line);
  if (token.empty()) return std::nullopt;
  int32_t value = 0;
  const char* end = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(token.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<int64_t> SaturatedNumber(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // On overflow from_chars leaves value untouched but still moves ptr past the digits, so the sign
  // must pick the limit.
  if (ec == std::errc::result_out_of_range && ptr == end)
    return text[0] == '-' ? INT64_MIN : INT64_MAX;
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<int64_t> SaturatedNumberValue(std::string_view line) {
  const std::string token = NumberToken(line);
  if (token.empty()) return std::nullopt;
  return SaturatedNumber(token);
}

std::optional<int64_t> SecondsValueMs(std::string_view line) {
  const std::string whole = NumberToken(line);
  if (whole.empty()) return std::nullopt;
  const auto seconds = SaturatedNumber(whole);
  if (!seconds) return std::nullopt;
  constexpr int64_t MaxSeconds = 1000000000;
  // Clamping before the multiplication keeps the product within 64 bits.
  int64_t ms = std::clamp<int64_t>(*seconds, -MaxSeconds, MaxSeconds) * 1000;
  // The fraction right after the token (the token is the first number of the line).
  const size_t at = line.find(whole);
  size_t i = at + whole.size();
  if (i < line.size() && line[i] == '.') {
    int64_t part = 0, scale = 100;
    size_t digits = 0;
    for (++i; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i, ++digits) {
      // The scale runs 100, 10, 1, then 0, so "1.2345" adds 200 + 30 + 4 and gives 1234.
      part += (line[i] - '0') * scale;
      scale /= 10;
    }
    if (digits == 0) return std::nullopt;
    // The sign comes from the text because "-0.5" has a whole part of 0, yet must give -500.
    ms += whole[0] == '-' ? -part : part;
  }
  return ms;
}

std::string BracketText(std::string_view line) {
  const size_t open = line.find('<');
  if (open == std::string_view::npos) return {};
  const size_t close = line.find('>', open + 1);
  if (close == std::string_view::npos) return {};
  return std::string(line.substr(open + 1, close - open - 1));
}

bool LineHasKey(std::string_view line, std::string_view key) {
  // An empty key would be found in every line, so it is refused first.
  return !key.empty() && line.find(key) != std::string_view::npos;
}
