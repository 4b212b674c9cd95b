#pragma once
// The settings store: typed int, float and text values by key, kept in SQLite (WAL journal,
// synchronous=NORMAL) with an in-memory mirror for reads. Every set is its own committed
// transaction, so a process killed at any moment keeps every value whose set had returned.
//
// Cross-type reads: a key holds one value of one type. Reading it as another type gives the
// caller's default, exactly as if the key were absent (HasKey is still true). Setting a key with
// another type replaces the value and its type.
//
// A damaged store (not a database, bad pages, a failed check) is renamed "<file>.corrupt-<seconds>",
// replacing an older copy, and a fresh one starts. Any other failure at start leaves the file alone:
// its values are read into memory for this run, with one error line, and the next start tries again.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Settings {
 public:
  explicit Settings(const std::filesystem::path& file);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The process-wide store that game code uses. Unless SetCurrent was called, it is opened on first
  // use as "settings.db" in the persistent data folder.
  static Settings& Current();
  static void SetCurrent(std::shared_ptr<Settings> store);
  static std::filesystem::path DefaultFile();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every key with its value, in key order (the headless driver's dump).
  using Value = std::variant<int, float, std::string>;
  std::map<std::string, Value, std::less<>> Snapshot() const;

  const std::filesystem::path& File() const { return file_; }
  // False when the store fell back to memory because its file could not be used.
  bool IsPersistent() const { return persistent_; }

 private:
  bool OpenFile(const std::filesystem::path& file, std::string& error);
  void OpenMemory();
  bool Prepare(std::string& error);
  bool LoadMirror(std::string& error);
  void CloseDb();
  void Store(std::string_view key, const Value& value);
  void Report(std::string_view what) const;

  std::filesystem::path file_;
  bool persistent_ = false;
  int openRc_ = 0;  // why the last OpenFile failed
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> mirror_;
};

}  // namespace platform
