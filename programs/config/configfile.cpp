#include "programs/config/configfile.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/book/readfile.h"
#include "engine/book/savefile.h"
#include "engine/core/eval/evalparams.h"
#include "engine/core/eval/styles.h"
#include "engine/core/output.h"
#include "engine/core/params.h"
#include "engine/core/search/searchparams.h"
#include "engine/core/variant.h"
#include "engine/game/tokens.h"
#include "programs/config/settings.h"
#include "programs/config/settingtable.h"

namespace {

// A configuration, style or layout file larger than this is no file of ours (a 60 MB one
// still reads).
constexpr int64_t MaxConfigFileBytes = 256LL << 20;

// The configuration's evaluation grain may never reach zero: the evaluation divides by it.
constexpr std::string_view GrainKey = "EVAL_GRAIN";

// A parameter's number is brought into -ParamValueLimit..ParamValueLimit.
int32_t LimitedValue(int32_t value) {
  return std::clamp(value, -ParamValueLimit, ParamValueLimit);
}

bool IsKeyed(const Param& p) {
  return p.Key && *p.Key && !p.Keyless;
}

// The parameter rows the running program's reader knows: the evaluation's, the six style
// settings and the search's, each table in its own order.
std::vector<const Param*> ActiveParams() {
  std::vector<const Param*> rows;
  for (auto table : {EvalParams(), StyleParams(), SearchParams()})
    for (const Param& p : table)
      if (InCurrentVariant(p) && IsKeyed(p)) rows.push_back(&p);
  return rows;
}

// A switch row that shares its key with a number row: the pair is a method that is either off
// or on with a margin ("FUT_1 OFF", "FUT_1 150").
const Param* MethodSwitch(const std::vector<const Param*>& rows, const Param& number) {
  if (number.Kind != ParamKind::Number) return nullptr;
  for (const Param* p : rows)
    if (p->Kind == ParamKind::Switch && std::string_view(p->Key) == number.Key) return p;
  return nullptr;
}

bool IsMethodSwitch(const std::vector<const Param*>& rows, const Param& p) {
  if (p.Kind != ParamKind::Switch) return false;
  for (const Param* q : rows)
    if (q->Kind == ParamKind::Number && std::string_view(q->Key) == p.Key) return true;
  return false;
}

// The key the writer writes for a row.
std::string_view WrittenKey(const Param& p) {
  return p.WrittenAs ? p.WrittenAs : p.Key;
}

// What the reader tests a line for, per parameter row, worked out once per file: the key and
// its alias, the phrases of a switch, the method switch of a margin, and the longer keys that
// contain this one (a line holding one of those belongs to it: "RESIGN_VALUE" contains
// "N_VALUE"). A line then costs one substring search per phrase, whatever the file's size.
struct ReaderRow {
  const Param* Row;
  std::string_view Key, Alias;
  std::string On, Off;            // "KEY ON", "KEY OFF" of a switch
  bool WithMargin = false;        // a switch handled with its margin row
  const Param* Method = nullptr;  // the switch of a margin row
  std::vector<std::string_view> LongerKeys;
};

std::vector<ReaderRow> ReaderRows() {
  const std::vector<const Param*> rows = ActiveParams();
  std::vector<ReaderRow> table;
  for (const Param* p : rows) {
    ReaderRow r;
    r.Row = p;
    r.Key = p->Key;
    if (p->WrittenAs && !IsSablemir()) r.Alias = p->WrittenAs;
    if (p->Kind == ParamKind::Switch) {
      r.WithMargin = IsMethodSwitch(rows, *p);
      r.On = std::string(r.Key) + " ON";
      r.Off = std::string(r.Key) + " OFF";
    } else {
      r.Method = MethodSwitch(rows, *p);
      for (const Param* q : rows) {
        const std::string_view other = q->Key;
        if (other.size() > r.Key.size() && other.find(r.Key) != std::string_view::npos)
          r.LongerKeys.push_back(other);
      }
    }
    table.push_back(std::move(r));
  }
  return table;
}

bool ShadowedKey(const ReaderRow& r, std::string_view line) {
  for (std::string_view other : r.LongerKeys)
    if (LineHasKey(line, other)) return true;
  return false;
}

// Returns false when a number was needed and the line has none.
bool ApplyWindowSetting(const WindowSetting& s, std::string_view line, ConfigOrigin origin) {
  if (!LineHasKey(line, s.Key)) return true;
  switch (s.Form) {
    case SettingForm::Number:
    case SettingForm::Pair: {
      const auto value = NumberValue(line);
      if (!value) return false;
      *s.Number = *value;
      if (s.Second) *s.Second = *value;
      return true;
    }
    case SettingForm::Text: {
      const std::string text = BracketText(line);
      if (text.empty() && s.KeepWhenEmpty) return true;
      if (s.IsPath && origin == ConfigOrigin::DataFile && !IsSafeDataPath(text)) return true;
      *s.Text = text;
      if (s.MarksBookStyle && !IsSablemir())
        if (auto style = BookStyleOfFile(text)) Settings.BookStyleMark = style;
      return true;
    }
    case SettingForm::Word:
      if (LineHasKey(line, s.Words[0])) *s.Word = 0;
      if (LineHasKey(line, s.Words[1])) *s.Word = 1;
      return true;
    case SettingForm::Style:
      if (LineHasKey(line, s.Words[0])) Settings.StyleMark = PlayingStyleMark::Smart;
      if (LineHasKey(line, s.Words[1])) Settings.StyleMark = PlayingStyleMark::Objective;
      return true;
  }
  return true;
}

bool ApplyParam(const ReaderRow& r, std::string_view line) {
  const Param& p = *r.Row;
  if (p.Kind == ParamKind::Switch) {
    if (r.WithMargin) return true;  // handled with its margin
    if (LineHasKey(line, r.On)) *p.Field() = 1;
    if (LineHasKey(line, r.Off)) *p.Field() = 0;
    return true;
  }
  const bool found =
      (LineHasKey(line, r.Key) && !ShadowedKey(r, line)) || LineHasKey(line, r.Alias);
  if (!found) return true;
  if (const Param* method = r.Method) {
    if (LineHasKey(line, "OFF")) {
      *method->Field() = 0;
      return true;
    }
    const auto value = NumberValue(line);
    if (!value) return false;
    *method->Field() = 1;
    *p.Field() = LimitedValue(*value);
    return true;
  }
  const auto value = NumberValue(line);
  if (!value) return false;
  if (r.Key == GrainKey && *value < 1) return true;
  *p.Field() = LimitedValue(*value);
  return true;
}

std::string_view StripLeading(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= ' ') ++i;
  return line.substr(i);
}

// ---- The writer: every keyed row at its place, each group opened by a ";" line. ----

// The heading a group carries below its ";" line, or nullptr.
const char* HeadingOf(FileGroup group) {
  switch (group) {
    case FileGroup::Books:
      return "; EVALUATION SETTINGS";
    case FileGroup::Search:
      return "; Search parameters: ";
    default:
      return nullptr;
  }
}

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

std::string NumberLine(std::string_view key, int32_t value) {
  std::string line = " ";
  line += key;
  line += ' ';
  line += std::to_string(value);
  return line;
}

// The line of one parameter row; a method's margin row writes the method's line.
void WriteParam(std::string& out, const std::vector<const Param*>& rows, const Param& p) {
  if (p.Kind == ParamKind::Switch) {
    const bool blankAfterOn = p.Spacing == SwitchSpacing::BlankAfterBoth;
    const bool blankAfterOff = p.Spacing != SwitchSpacing::Tight;
    std::string line = " ";
    line += p.Key;
    line += *p.Field() ? (blankAfterOn ? " ON " : " ON") : (blankAfterOff ? " OFF " : " OFF");
    AddLine(out, line);
    return;
  }
  const std::string_view key = WrittenKey(p);
  if (const Param* method = MethodSwitch(rows, p); method && !*method->Field()) {
    std::string line = " ";
    line.append(key).append(" OFF");
    AddLine(out, line);
    return;
  }
  AddLine(out, NumberLine(key, *p.Field()));
}

void WriteWindowSetting(std::string& out, const WindowSetting& s) {
  const std::string key = s.Key;
  switch (s.Form) {
    case SettingForm::Number:
    case SettingForm::Pair:
      if (s.WrittenWhenSet && *s.Number == 0) break;
      AddLine(out, NumberLine(key, *s.Number));
      break;
    case SettingForm::Text:
      AddLine(out, " " + key + " <" + *s.Text + ">");
      break;
    case SettingForm::Word:
      AddLine(out, " " + key + " " + s.Words[*s.Word ? 1 : 0]);
      break;
    case SettingForm::Style:
      break;
  }
}

// One line against every key, window settings first, then the parameter rows in their order.
bool ApplyLine(const std::vector<ReaderRow>& rows, std::string_view line, ConfigOrigin origin) {
  line = StripLeading(line);
  if (line.size() < 2 || line.front() == ';' || LineHasKey(line, "FILE_END")) return true;
  for (const WindowSetting& s : WindowSettings()) {
    if (IsSablemir() && !s.InSablemir) continue;
    if (!ApplyWindowSetting(s, line, origin)) return false;
  }
  for (const ReaderRow& r : rows)
    if (!ApplyParam(r, line)) return false;
  return true;
}

}  // namespace

bool ApplyConfigLine(std::string_view line, ConfigOrigin origin) {
  return ApplyLine(ReaderRows(), line, origin);
}

bool IsSafeDataPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find("..") != std::string_view::npos || path.find(':') != std::string_view::npos)
    return false;
  for (char c : path)
    if (static_cast<unsigned char>(c) < ' ' || c == 127) return false;
  return true;
}

bool LoadConfigFile(const std::string& name, ConfigOrigin origin) {
  // Only a plain file of a sane size: a FIFO or a device at the name counts as no file.
  std::string text, why;
  if (ReadRegularFile(name, MaxConfigFileBytes, &text, &why) != FileRead::Read) {
    if (!why.empty()) Output().Status(RefusedFileText(name, why));
    return false;
  }
  const std::vector<ReaderRow> rows = ReaderRows();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ApplyLine(rows, line, origin);
    start = end + 1;
  }
  return true;
}

std::string ConfigFileText() {
  // One line per keyed row: the window settings and the running variant's parameter rows,
  // a method's two rows as one. Rows at one place (a fault the tests rule out) keep their
  // tables' order.
  struct Line {
    FilePlace Place;
    size_t Order;
    const WindowSetting* Setting;
    const Param* Row;
  };
  const std::vector<const Param*> rows = ActiveParams();
  std::vector<Line> lines;
  for (const WindowSetting& s : WindowSettings())
    if (s.Place.Group != FileGroup::None) lines.push_back({s.Place, lines.size(), &s, nullptr});
  for (const Param* p : rows)
    if (p->Place.Group != FileGroup::None && !IsMethodSwitch(rows, *p))
      lines.push_back({p->Place, lines.size(), nullptr, p});
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return std::tie(a.Place, a.Order) < std::tie(b.Place, b.Order);
  });
  std::string out;
  AddLine(out, "; Arvendel / Sablemir Chess initialization file");
  FileGroup group = FileGroup::None;
  for (const Line& l : lines) {
    if (l.Place.Group != group) {
      group = l.Place.Group;
      AddLine(out, ";");
      if (const char* heading = HeadingOf(group)) {
        AddLine(out, heading);
        AddLine(out, ";");
      }
    }
    if (l.Setting)
      WriteWindowSetting(out, *l.Setting);
    else
      WriteParam(out, rows, *l.Row);
  }
  return out;
}

bool SaveConfigFile(const std::string& name) {
  return ReplaceFile(name, ConfigFileText());
}
