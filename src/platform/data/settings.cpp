/*
 * Values live twice: in the map mirror_, which answers reads, and in an SQLite table, which
 * outlives the process. The constructor picks one of three ways: open the file, move a damaged one
 * aside and open a new one, or run from memory with whatever could still be read from the file.
 * After that, Store, DeleteKey and DeleteAll change the mirror first and then run a statement
 * prepared once at opening, under mutex_. A null statement means the mirror works alone.
 */
#include "platform/data/settings.h"

#include <sqlite3.h>

#include <cctype>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/data/files.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// The numbers are those in the table's type column and equal the alternative's index in
// Settings::Value, because Store writes value.index() and ReadRows casts it back. Reordering
// either one would misread existing files.
enum class StoredType : int { Int = 0, Float = 1, Text = 2 };

struct CurrentStore {
  std::mutex mutex;
  std::shared_ptr<Settings> store;
};

// A local static is built on first call, so the store can be asked for during static
// initialisation elsewhere.
CurrentStore& CurrentState() {
  static CurrentStore state;
  return state;
}

// Only a damaged file is moved aside: a busy, locked, read-only or unreachable one still holds the
// player's values, and the next start may well open it.
bool IsDamage(int rc) {
  // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
  // 779 & 0xFF gives 11, SQLITE_CORRUPT.
  int primary = rc & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

constexpr std::string_view kAsideMark = ".corrupt-";

// Earlier moved-aside copies of the store, with their journal files.
void RemoveOldCopies(const fs::path& file) {
  std::error_code ec;
  const std::string prefix = file.filename().string() + std::string(kAsideMark);
  // Names are gathered first and removed after the walk, so the folder does not change under the
  // iterator. The prefix also matches the copies' own "-wal" and "-shm" files.
  std::vector<fs::path> old;
  for (fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().starts_with(prefix)) old.push_back(it->path());
  }
  for (const fs::path& p : old) fs::remove(p, ec);
}

// Renames the store and its journal files out of the way, keeping the latest copy for inspection.
bool MoveAside(const fs::path& file) {
  // Runs before the rename, since the prefix scan would otherwise delete the new copy as well.
  RemoveOldCopies(file);
  std::string stamp = std::string(kAsideMark) + std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::path aside = file;
  aside += stamp;
  // If an old copy of the same second could not be removed, "-1", "-2" and so on are tried until a
  // name is free.
  for (int n = 1; fs::exists(aside); ++n) {
    aside = file;
    aside += stamp + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) return false;
  // The journal files follow the database under its new name, where SQLite looks for them when the
  // copy is opened. One that cannot be renamed is deleted, so that the fresh database does not
  // start beside a foreign log.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    if (!fs::exists(side, ec)) continue;
    fs::path sideAside = aside;
    sideAside += suffix;
    fs::rename(side, sideAside, ec);
    if (ec) fs::remove(side, ec);
  }
  Log::Warning("Settings: the store " + file.string() + " was unreadable; moved it to " + aside.string() +
               " and started a new one");
  return true;
}

// A file address for SQLite's URI form: everything but unreserved characters and '/' escaped.
std::string FileUri(const fs::path& file, std::string_view query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  // Bytes are taken as unsigned so that the shift gives a digit from 0 to 15: a space, 0x20,
  // becomes "%20". Without the escaping, a '?' or '#' in a folder name would end the path early.
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  uri += '?';
  uri += query;
  return uri;
}

// Every row of the store's table.
bool ReadRows(sqlite3* db, std::map<std::string, Settings::Value, std::less<>>& rows, std::string& error) {
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &all, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  int rc;
  // The loop ends on any code but SQLITE_ROW, and only SQLITE_DONE means the whole table was read.
  // On an error the rows read so far stay in the map.
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    // The length comes from sqlite3_column_bytes, asked after the text, so a key with a zero byte
    // inside keeps its full length.
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
    switch (static_cast<StoredType>(sqlite3_column_int(all, 1))) {
      case StoredType::Int:
        rows[key] = sqlite3_column_int(all, 2);
        break;
      case StoredType::Float:
        rows[key] = static_cast<float>(sqlite3_column_double(all, 2));
        break;
      case StoredType::Text: {
        const char* v = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
        rows[key] = std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 2)));
        break;
      }
      default:
        // The row is left in the table; it is only absent from the map, so HasKey says false for
        // it.
        Log::Warning("Settings: skipped key '" + key + "' of an unknown stored type");
        break;
    }
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

// Replaces values only after a complete read. Each attempt fills its own map, so rows from a
// failed first attempt do not mix with the second.
bool ReadOnly(const fs::path& file, std::map<std::string, Settings::Value, std::less<>>& values) {
  // Read-only first, so a reader sees what a live writer committed; immutable when even the shared
  // memory file cannot be had (a read-only folder, a broken "-shm"): then no lock is taken.
  for (std::string_view query : {"mode=ro", "mode=ro&immutable=1"}) {
    const std::string uri = FileUri(file, query);
    sqlite3* db = nullptr;
    std::string error;
    std::map<std::string, Settings::Value, std::less<>> rows;
    const bool read =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
        ReadRows(db, rows, error);
    // Closed after a failed open too, because SQLite usually hands out a handle even then.
    sqlite3_close_v2(db);
    if (read) {
      values = std::move(rows);
      return true;
    }
  }
  return false;
}

}  // namespace

Settings::Settings(const fs::path& file) : file_(file) {
  std::string message;
  if (OpenFile(file, message)) return;
  // CloseDb comes before the file is moved or read again, so this object no longer holds it open.
  // It leaves openRc_ alone, but a second OpenFile may overwrite it, hence the copy.
  const int rc = openRc_;
  CloseDb();
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is missing still counts as a file
  // that is there.
  const bool fileThere = fs::exists(fs::symlink_status(file, ec));
  if (fileThere && IsDamage(rc)) {
    if (MoveAside(file) && OpenFile(file, message)) return;
    CloseDb();
    Log::Error("Settings: cannot use " + file.string() + " (" + message +
               "); values are kept in memory only for this run");
    OpenMemory();
    return;
  }
  // Not damaged: the file is left as it is and its values are read, so the player keeps them.
  std::map<std::string, Value, std::less<>> values;
  const bool read = fileThere && ReadOnly(file, values);
  OpenMemory();
  // Goes through Store so that the mirror and the memory table both get the values. It has to
  // follow OpenMemory, which clears the mirror when it fails.
  for (auto& [key, value] : values) Store(key, value);
  Log::Error("Settings: cannot use " + file.string() + " (" + message + "); " +
             (read ? std::to_string(values.size()) + " values read from it; changes are"
                   : std::string("values are")) +
             " kept in memory only for this run");
}

Settings::~Settings() {
  CloseDb();
}

// Returns the object to its unopened state; calling it twice does no harm, as finalizing a null
// statement does nothing. Statements go before the connection, which sqlite3_close_v2 would
// otherwise keep alive until they are finalized.
void Settings::CloseDb() {
  for (sqlite3_stmt** stmt : {&upsert_, &remove_, &removeAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  mirror_.clear();
  persistent_ = false;
}

// On failure db_ and some statements may stay open, so the caller must run CloseDb before trying
// anything else. SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection; mutex_ does
// that work once the store is in use.
bool Settings::OpenFile(const fs::path& file, std::string& error) {
  int rc = sqlite3_open_v2(file.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto failed = [&](int code, std::string text) {
    openRc_ = code;
    error = std::move(text);
    return false;
  };
  if (rc != SQLITE_OK) return failed(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to 2000 ms for another connection's lock before a call fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  // journal_mode answers with the mode in force; anything but "wal" means it did not take.
  sqlite3_stmt* mode = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
  bool wal = false;
  if (rc == SQLITE_OK && (rc = sqlite3_step(mode)) == SQLITE_ROW) {
    const unsigned char* m = sqlite3_column_text(mode, 0);
    wal = m && std::string_view(reinterpret_cast<const char*>(m)) == "wal";
  }
  sqlite3_finalize(mode);
  // A row naming another mode is no error code, so it is recorded as SQLITE_READONLY. IsDamage
  // then answers false and the file stays in place.
  if (!wal)
    return failed(rc == SQLITE_ROW ? SQLITE_READONLY : rc,
                  std::string("cannot enter WAL mode: ") + sqlite3_errstr(rc));
  char* msg = nullptr;
  rc = sqlite3_exec(db_,
                    "PRAGMA synchronous=NORMAL;"
                    "CREATE TABLE IF NOT EXISTS settings("
                    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                    nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    std::string text = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return failed(rc, text);
  }
  // A check that answers anything but "ok" found damage; one that could not run (busy, I/O) did not.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  const bool ok = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
  sqlite3_finalize(check);
  // The step itself succeeded here, so SQLITE_CORRUPT is set by hand to send the constructor down
  // the path that moves the file aside.
  if (rc == SQLITE_ROW && !ok) return failed(SQLITE_CORRUPT, "integrity check failed");
  if (rc != SQLITE_ROW)
    return failed(rc, std::string("integrity check could not run: ") + sqlite3_errstr(rc));
  if (!Prepare(error) || !LoadMirror(error)) return failed(sqlite3_extended_errcode(db_), error);
  persistent_ = true;
  return true;
}

// Expects db_ to be closed already, since it overwrites the pointer.
void Settings::OpenMemory() {
  std::string error;
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
      sqlite3_exec(db_, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                   nullptr, nullptr, nullptr) != SQLITE_OK ||
      !Prepare(error)) {
    // The mirror alone still answers reads and writes.
    CloseDb();
  }
  persistent_ = false;
}

// If one statement fails, those prepared before it are left for CloseDb to finalize. The upsert
// replaces type and value together, so a key that goes from int to text keeps no trace of its old
// type.
bool Settings::Prepare(std::string& error) {
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&upsert_,
       "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&remove_, "DELETE FROM settings WHERE key = ?1"},
      {&removeAll_, "DELETE FROM settings"},
  };
  for (auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

// Adds to mirror_ without clearing it or locking; it runs only while the constructor opens the
// file, when the mirror is empty.
bool Settings::LoadMirror(std::string& error) {
  return ReadRows(db_, mirror_, error);
}

// The lock covers finding or creating the store, not its use. Fetch the reference anew for each
// use: SetCurrent may release the last owner of the store it points to.
Settings& Settings::Current() {
  auto& s = CurrentState();
  std::lock_guard lock(s.mutex);
  if (!s.store) s.store = std::make_shared<Settings>(DefaultFile());
  return *s.store;
}

// Passing null makes the next Current() open the default file again.
void Settings::SetCurrent(std::shared_ptr<Settings> store) {
  auto& s = CurrentState();
  std::lock_guard lock(s.mutex);
  s.store = std::move(store);
}

fs::path Settings::DefaultFile() {
  return Files::PersistentDataPath() / "settings.db";
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = mirror_.find(key);
  if (it == mirror_.end()) return defaultValue;
  // get_if does not convert: a key set as 2.0f gives defaultValue here, not 2.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = mirror_.find(key);
  if (it == mirror_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = mirror_.find(key);
  if (it == mirror_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  // Returned as a copy, which stays valid after the lock is released and the key changes.
  return v ? *v : std::string(defaultValue);
}

void Settings::SetInt(std::string_view key, int value) {
  Store(key, value);
}
void Settings::SetFloat(std::string_view key, float value) {
  Store(key, value);
}
void Settings::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

bool Settings::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return mirror_.find(key) != mirror_.end();
}

std::map<std::string, Settings::Value, std::less<>> Settings::Snapshot() const {
  std::lock_guard lock(mutex_);
  return mirror_;
}

// The mirror changes first, so a value the database refuses is still read back during this run,
// with the failure logged.
void Settings::Store(std::string_view key, const Value& value) {
  std::lock_guard lock(mutex_);
  auto it = mirror_.find(key);
  if (it == mirror_.end()) {
    mirror_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  if (!upsert_) return;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  // The variant's index is the stored type: SetFloat with 1.5 writes type 1 and value 1.5. A
  // finite float widens to double exactly, so ReadRows gets the same number back.
  sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
  switch (value.index()) {
    case 0:
      sqlite3_bind_int(upsert_, 3, std::get<int>(value));
      break;
    case 1:
      sqlite3_bind_double(upsert_, 3, std::get<float>(value));
      break;
    default: {
      const auto& text = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      break;
    }
  }
  // Report reads the connection's last error, so it comes before the reset. Key and text are bound
  // as SQLITE_STATIC, without a copy, and clearing the bindings drops those pointers before the
  // caller's memory can go away.
  if (sqlite3_step(upsert_) != SQLITE_DONE) Report("cannot store '" + std::string(key) + "'");
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
}

void Settings::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = mirror_.find(key);
  if (it != mirror_.end()) mirror_.erase(it);
  // Runs even if the mirror lacked the key, which also removes a row that ReadRows skipped for its
  // type.
  if (!remove_) return;
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (sqlite3_step(remove_) != SQLITE_DONE) Report("cannot delete '" + std::string(key) + "'");
  sqlite3_reset(remove_);
  sqlite3_clear_bindings(remove_);
}

void Settings::DeleteAll() {
  std::lock_guard lock(mutex_);
  mirror_.clear();
  if (!removeAll_) return;
  if (sqlite3_step(removeAll_) != SQLITE_DONE) Report("cannot delete all keys");
  sqlite3_reset(removeAll_);
}

// Called with mutex_ held, so it must not lock it: std::mutex is not recursive.
void Settings::Report(std::string_view what) const {
  Log::Error("Settings: " + std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

}  // namespace platform
