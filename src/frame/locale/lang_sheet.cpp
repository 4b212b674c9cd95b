/*
 * Parses the sheet text into rows and keeps them in one process-wide table by key. A load runs
 * from Reload through ReadDict to Read, which splits lines, then cells, and cleans each cell. As a
 * side effect Read leaves the header and display-name rows in the reader's state, where callers
 * find them to map languages to columns. Lookups load the table on first use.
 */
#include "frame/locale/lang_sheet.h"

#include <algorithm>
#include <cctype>

#include "frame/locale/localization.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/resources.h"
#include "platform/text/ascii.h"

namespace frame {

namespace {

struct ReaderState {
  std::optional<std::vector<std::string>> header;
  std::optional<std::vector<std::string>> displayNames;
};

ReaderState& Reader() {
  static ReaderState* state = new ReaderState();
  static platform::ResetOnUse reset;
  reset.Use([] { LangSheetReader::Reset(); });
  return *state;
}

std::optional<std::unordered_map<std::string, LangRow>>& Table() {
  static auto* table = new std::optional<std::unordered_map<std::string, LangRow>>();
  static platform::ResetOnUse reset;
  reset.Use([] { langs::Reset(); });
  return *table;
}

// Builds a new text in one pass: replacing in place moves the rest of a long cell per match.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // An empty search text matches at every position without advancing, so the loop below would
  // never end.
  if (from.empty()) return;
  std::size_t pos = s.find(from);
  if (pos == std::string::npos) return;
  std::string out;
  out.reserve(s.size());
  std::size_t done = 0;
  // The search goes on in the source behind the match, so inserted text is not searched again.
  for (; pos != std::string::npos; pos = s.find(from, done)) {
    out.append(s, done, pos - done);
    out.append(to);
    done = pos + from.size();
  }
  out.append(s, done, std::string::npos);
  s.swap(out);
}

// A missing column gives the none marker, while a cell that is present but empty gives an empty
// text.
std::string Cell(const LangRow& row, std::string_view column) {
  auto it = row.find(std::string(column));
  return it == row.end() ? std::string(kNoneMarker) : it->second;
}

}  // namespace

// Strips every quote at both ends, not just one pair; a cell of nothing but quotes becomes empty.
// Quotes inside the cell stay as they are.
std::string LangSheetReader::Clean(std::string cell) {
  const std::size_t first = cell.find_first_not_of('"');
  if (first == std::string::npos) return {};
  const std::size_t last = cell.find_last_not_of('"');
  cell = cell.substr(first, last - first + 1);
  ReplaceAll(cell, kMissingEscape, kNoneMarker);
  if (cell.find(kLineBreakEscape) != std::string::npos) ReplaceAll(cell, kLineBreakEscape, kLineBreak);
  return cell;
}

std::vector<std::string> LangSheetReader::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', from)) {
    // The test against from keeps the look-back inside the current line, also when the text starts
    // with a line break.
    const std::size_t end = at > from && text[at - 1] == '\r' ? at - 1 : at;
    lines.emplace_back(text.substr(from, end - from));
    from = at + 1;
  }
  // The rest is added even when empty, so the result has at least one line and "a\n" gives "a" and
  // "".
  lines.emplace_back(text.substr(from));
  return lines;
}

std::vector<std::string> LangSheetReader::SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  // Holds the number of quotes to the right of the current character. In a,"b,c",d the commas see
  // 2, 1 and 0 quotes after them, so the middle one stays in its cell.
  auto quotesAfter = std::count(line.begin(), line.end(), '"');
  std::size_t from = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      --quotesAfter;
    } else if (line[i] == ',' && quotesAfter % 2 == 0) {
      cells.emplace_back(line.substr(from, i - from));
      from = i + 1;
    }
  }
  // Even an empty line yields one cell, which lets Read use the first cell unchecked.
  cells.emplace_back(line.substr(from));
  return cells;
}

std::vector<LangRow> LangSheetReader::Read(std::string_view file) {
  std::vector<LangRow> rows;
  std::optional<std::string> text = platform::Resources::LoadText(file);
  if (!text) return rows;
  const std::vector<std::string> lines = SplitLines(*text);
  if (lines.size() < 2) return rows;

  std::size_t headerLine = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> cells = SplitCells(platform::text::ToLowerAscii(lines[i]));
    if (Clean(cells[0]) == kKeyColumn) {
      Reader().header = std::move(cells);
      headerLine = i;
      break;
    }
  }
  if (headerLine == lines.size()) return rows;

  const std::vector<std::string>& header = *Reader().header;
  // Starts at the header itself, so that line also becomes a row, under the key "key".
  for (std::size_t i = headerLine; i < lines.size(); ++i) {
    // A blank line (the one after the last line break, say) is no row.
    if (lines[i].empty()) continue;
    std::vector<std::string> cells = SplitCells(lines[i]);
    // Kept as split, quotes included; whoever shows these names has to clean them.
    if (Clean(cells[0]) == kDisplayNameMarker) Reader().displayNames = cells;
    LangRow row;
    // In a short row the last columns stay absent and later read as the none marker; cells beyond
    // the header are dropped.
    for (std::size_t c = 0; c < header.size() && c < cells.size(); ++c) row[header[c]] = Clean(cells[c]);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::unordered_map<std::string, LangRow> LangSheetReader::ReadDict(std::string_view file) {
  std::unordered_map<std::string, LangRow> dict;
  for (LangRow& row : Read(file)) {
    std::string key = platform::text::ToLowerAscii(Cell(row, kKeyColumn));
    if (dict.count(key))
      platform::Log::Error("LangSheetReader: duplicate key '" + key + "'; the later row wins");
    dict[key] = std::move(row);
  }
  return dict;
}

const std::optional<std::vector<std::string>>& LangSheetReader::HeaderRow() {
  return Reader().header;
}

const std::optional<std::vector<std::string>>& LangSheetReader::DisplayNameRow() {
  return Reader().displayNames;
}

void LangSheetReader::Reset() {
  Reader() = ReaderState();
}

langs& langs::Instance() {
  static langs* instance = new langs();
  return *instance;
}

void langs::Init() {
  // An empty table counts as loaded, so a sheet that could not be read is not tried again on each
  // lookup.
  if (!Table()) Reload();
}

void langs::Reload() {
  Table() = LangSheetReader::ReadDict(LangSheetReader::kSheetResource);
}

bool langs::Loaded() {
  return Table().has_value();
}

std::string langs::Get(std::string_view key) {
  return TestGet(Localization::getLanguage(), key);
}

std::string langs::TestGet(std::string_view language, std::string_view key) {
  const LangRow* row = GetDict(key);
  return row ? Cell(*row, language) : std::string(kNoneMarker);
}

// The key must already be lower-case, as the table's keys are. The pointer is null for an unknown
// key and holds until the next Reload or Reset.
const LangRow* langs::GetDict(std::string_view key) {
  Init();
  auto it = Table()->find(std::string(key));
  return it == Table()->end() ? nullptr : &it->second;
}

void langs::Reset() {
  Table().reset();
}

}  // namespace frame
