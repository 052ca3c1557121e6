// The "level " command: fields found by their character positions in the line.
#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/game/interpreter.h"
#include "engine/core/search/timecontrol.h"

namespace {

// A field of digits and minus signs as a number; none when it does not convert.
std::optional<int64_t> ToNumber(const std::string& s) {
  if (s.empty() || s.size() > 12) return std::nullopt;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  if (v > 2147483647) return std::nullopt;
  return s[0] == '-' ? -v : v;
}

// From index `start`, the field up to the first blank among indices [first, last]; without such a
// blank, up to the next blank or the end of the line. Returns the index after the field.
size_t FieldEnd(const std::string& line, size_t start, size_t first, size_t last) {
  for (size_t i = first; i <= last && i < line.size(); ++i)
    if (line[i] == ' ') return i;
  size_t i = start;
  while (i < line.size() && line[i] != ' ') ++i;
  return i;
}

// The digits, minus signs and the one other character `also` that follow index `start` (a
// minutes field with its colon, an increment with its point).
std::string FieldRun(const std::string& line, size_t start, char also) {
  size_t i = start;
  while (i < line.size() &&
         (std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == '-' || line[i] == also))
    ++i;
  return line.substr(std::min(start, line.size()), i - std::min(start, line.size()));
}

// A minutes field in seconds: whole minutes, or minutes:seconds as GUIs write a base with
// seconds ("level 0 0:10 0" is a ten-second game).
std::optional<int64_t> FieldSeconds(const std::string& field) {
  const size_t colon = field.find(':');
  if (colon == std::string::npos) {
    const auto minutes = ToNumber(field);
    if (!minutes) return std::nullopt;
    return *minutes * 60;
  }
  const auto minutes = ToNumber(field.substr(0, colon));
  const auto seconds = ToNumber(field.substr(colon + 1));
  if (!minutes || !seconds || *seconds < 0) return std::nullopt;
  return *minutes * 60 + (*minutes < 0 ? -*seconds : *seconds);
}

// An increment field in milliseconds: whole seconds with an optional fraction ("0.1", "2",
// "1.25"); digits past the milliseconds are dropped.
std::optional<int64_t> IncrementMs(const std::string& field) {
  const size_t point = field.find('.');
  const auto whole = ToNumber(field.substr(0, point));
  if (!whole) return std::nullopt;
  int64_t ms = *whole * 1000;
  if (point != std::string::npos) {
    const std::string fraction = field.substr(point + 1);
    if (fraction.empty() || fraction.size() > 9) return std::nullopt;
    int64_t part = 0, scale = 100;
    for (char ch : fraction) {
      if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
      part += (ch - '0') * scale;
      scale /= 10;
    }
    ms += *whole < 0 || field[0] == '-' ? -part : part;
  }
  return ms;
}

int64_t BudgetOf(int64_t baseMs) {
  return baseMs / MovesAssumedLeft;
}

std::string Slice(const std::string& line, size_t from, size_t to) {
  if (from >= line.size() || to <= from) return "";
  return line.substr(from, to - from);
}

}  // namespace

// A field that does not convert ends the command; what it has set so far stays.
void LevelCommand(const std::string& line) {
  GameLimits.MaxDepth = 28;
  if (line.size() > 6 && line[6] == '0') {
    // level 0 M I: the whole game in M minutes, I seconds added per move.
    GameLimits.Mode = TimeMode::WholeGame;
    const size_t end = FieldEnd(line, 8, 9, 13);
    const auto seconds = FieldSeconds(Slice(line, 8, end));
    if (!seconds) return;
    Time.BaseMs = *seconds * 1000;
    GameLimits.MoveBudgetMs = BudgetOf(Time.BaseMs);
    const auto increment = IncrementMs(FieldRun(line, end + 1, '.'));
    if (!increment) return;
    Time.IncrementMs = *increment;
  } else {
    // level N M I: N moves in M minutes; the third field is not read.
    GameLimits.Mode = TimeMode::Periods;
    const size_t end = FieldEnd(line, 6, 7, 9);
    const auto moves = ToNumber(Slice(line, 6, end));
    if (!moves) return;
    Time.MovesLeft = Time.MovesPerPeriod = *moves;
    const auto seconds = FieldSeconds(FieldRun(line, end + 1, ':'));
    if (!seconds) return;
    Time.BaseMs = Time.PeriodBaseMs = *seconds * 1000;
    GameLimits.MoveBudgetMs = BudgetOf(Time.BaseMs);
    Time.IncrementMs = 0;
  }
}
