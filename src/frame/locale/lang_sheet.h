#pragma once
// The game's language sheet: a text resource with one row per text key and one column per
// language, split into lines ("\n" or "\r\n") and cells (CSV: a comma outside quotes ends a cell),
// and the table of its rows by key.
//
// Layout: the header is the first line whose first cell, lower-cased and cleaned, is the key-column
// marker; its cells (lower-cased) name the columns. Column 1 is an extra column without a language
// when its header cell is the extra-column marker. A row whose cleaned first cell is the
// display-name marker holds the languages' names for the language dropdown. Cells lose their
// surrounding quotes; "#N/A" reads as a missing text and a written "\n" as a line break.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace frame {

// The text that stands for "no value" in the localisation: a failed lookup, an unused parameter,
// the current language before one is chosen, the initial sheet names of the table assets.
inline constexpr std::string_view kNoneMarker = "__none__";

// Column name to cleaned cell text, for one row.
using LangRow = std::unordered_map<std::string, std::string>;

class LangSheetReader {
 public:
  static constexpr std::string_view kSheetResource = "locale/languages";
  static constexpr std::string_view kKeyColumn = "key";
  static constexpr std::string_view kExtraColumn = "note";
  static constexpr std::string_view kDisplayNameMarker = "language_name";
  static constexpr std::string_view kMissingEscape = "#N/A";
  static constexpr std::string_view kLineBreakEscape = R"(\n)";
  static constexpr std::string_view kLineBreak = "\n";

  static std::vector<LangRow> Read(std::string_view file);
  static std::unordered_map<std::string, LangRow> ReadDict(std::string_view file);

  // Of the last sheet read; absent until found.
  static const std::optional<std::vector<std::string>>& HeaderRow();
  static const std::optional<std::vector<std::string>>& DisplayNameRow();

  static std::string Clean(std::string cell);
  // Each splitter makes one pass, so long lines and cells cost no more than their length.
  // Lines end at "\n" or "\r\n".
  static std::vector<std::string> SplitLines(std::string_view text);
  // A comma ends a cell when an even number of quotes follows it on the line.
  static std::vector<std::string> SplitCells(std::string_view line);

  // Forgets the two rows (tests).
  static void Reset();
};

// The sheet's rows by lower-case key, loaded once for the process.
class langs {
 public:
  static langs& Instance();

  static void Init();
  static void Reload();
  // The key's cell in the current language's column; the none marker when the key or the column
  // is missing.
  static std::string Get(std::string_view key);
  static std::string TestGet(std::string_view language, std::string_view key);
  static const LangRow* GetDict(std::string_view key);
  static bool Loaded();

  // Forgets the table (tests).
  static void Reset();
};

}  // namespace frame
