/*
 * Splits a line into words and reads them in two stages: four unquoted words become the position
 * fields, then the rest are gathered as an opcode with its operands until a ";" closes the
 * operation. Results collect in a local record, with the two counters held apart because they may
 * come from operations or from bare numbers. The FEN is therefore joined last, and *record is
 * written only once the whole line is accepted.
 */
#include "engine/game/epd.h"

#include <cctype>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The limit of six digits keeps std::stoi well inside the range of int.
bool IsNumber(std::string_view s) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Reads words from a line: blank-separated, a quoted string as one word, ";" on its own.
class TWordReader {
 public:
  // The view does not copy the text, so the line must outlive the reader.
  explicit TWordReader(std::string_view line) : rest_(line) {}

  // False at the end of the line; *unterminated when a string has no closing quote.
  bool Next(std::string* word, bool* quoted, bool* unterminated) {
    while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
    if (rest_.empty()) return false;
    *quoted = false;
    *unterminated = false;
    if (rest_.front() == ';') {
      word->assign(1, ';');
      rest_.remove_prefix(1);
      return true;
    }
    if (rest_.front() == '"') {
      const size_t close = rest_.find('"', 1);
      *quoted = true;
      *unterminated = close == std::string_view::npos;
      *word = std::string(rest_.substr(1, *unterminated ? std::string_view::npos : close - 1));
      rest_.remove_prefix(*unterminated ? rest_.size() : close + 1);
      return true;
    }
    // Quotes and semicolons end a word without a blank, so "Qxf7+;" gives "Qxf7+" and then ";".
    // The cases above took those characters at the front, so at least one character is consumed
    // here and the reader moves on.
    size_t end = 0;
    while (end < rest_.size() && !IsBlank(rest_[end]) && rest_[end] != ';' && rest_[end] != '"')
      ++end;
    *word = std::string(rest_.substr(0, end));
    rest_.remove_prefix(end);
    return true;
  }

 private:
  std::string_view rest_;
};

}  // namespace

bool ParseEpdLine(std::string_view line, TEpdRecord* record, std::string* reason) {
  auto fail = [&](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  TEpdRecord r;
  TWordReader words(line);
  std::string word;
  bool quoted = false, unterminated = false;
  std::string fields[4];
  for (std::string& field : fields) {
    if (!words.Next(&word, &quoted, &unterminated) || quoted || word == ";")
      return fail("fewer than four position fields");
    field = word;
  }
  std::string clock = "0", moveNumber = "1";

  // The operations: an opcode, its operands, then ";" (the last one may end with the line).
  std::vector<std::string> operands;
  std::string opcode;
  bool first = true;
  auto finish = [&]() -> bool {
    // A stray ";" with no opcode before it is accepted.
    if (opcode.empty()) return true;
    if (opcode == "bm" || opcode == "am") {
      if (operands.empty()) return fail(opcode + " without a move");
      auto& list = opcode == "bm" ? r.BestMoves : r.AvoidMoves;
      // Appended, so a second bm on the line adds to the first.
      list.insert(list.end(), operands.begin(), operands.end());
    } else if (opcode == "dm") {
      if (operands.size() != 1 || !IsNumber(operands[0]) || operands[0].size() > 2 ||
          operands[0] == "0" || operands[0] == "00")
        return fail("dm without a number of moves from 1 to 99");
      r.DirectMate = std::stoi(operands[0]);
    } else if (opcode == "id" && !operands.empty()) {
      r.Id = operands[0];
    } else if (opcode == "hmvc" && !operands.empty() && IsNumber(operands[0])) {
      clock = operands[0];
    } else if (opcode == "fmvn" && !operands.empty() && IsNumber(operands[0])) {
      moveNumber = operands[0];
    }
    // Unknown opcodes also end up here, as do hmvc and fmvn with an unusable operand, which leave
    // the counters unchanged.
    opcode.clear();
    operands.clear();
    return true;
  };
  std::vector<std::string> leadingNumbers;
  while (words.Next(&word, &quoted, &unterminated)) {
    if (unterminated) return fail("a string without its closing quote");
    if (!quoted && word == ";") {
      if (!finish()) return false;
      first = false;
      continue;
    }
    if (opcode.empty()) {
      // Only numbers before the first opcode or ";" count as FEN counters: in "3 12 bm e4;" after
      // the fields, 3 is the half-move clock and 12 the move number. A third number would be taken
      // as an opcode.
      if (first && !quoted && IsNumber(word) && leadingNumbers.size() < 2) {
        leadingNumbers.push_back(word);
        continue;
      }
      if (quoted) return fail("a string where an operation's name belongs");
      opcode = word;
      first = false;
      continue;
    }
    operands.push_back(word);
  }
  if (!finish()) return false;
  // Two leading numbers win over hmvc and fmvn; a single one fails the line.
  if (leadingNumbers.size() == 2) {
    clock = leadingNumbers[0];
    moveNumber = leadingNumbers[1];
  } else if (!leadingNumbers.empty()) {
    return fail("a number where an operation's name belongs");
  }
  r.Fen = fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3] + " " + clock + " " +
          moveNumber;
  *record = r;
  return true;
}
