/*
 * Exercises the settings store against real files: typed round trips, defaults, the process-wide
 * current store, and what opening does with a damaged, locked or unreachable file. Many cases
 * close a store at the end of a scope and open a second one on the same path, so what the second
 * reads must have come from disk. Log captures are created before the store they watch, because
 * the messages they count come from opening it. The last case forks a writer, kills it, and learns
 * through a pipe which writes had returned.
 */
#include "platform/data/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "support/temp_dir.h"

namespace {
using platform::LogCapture;
using platform::LogType;
using platform::Settings;
namespace fs = std::filesystem;

class DataSettings : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::SetEchoToStderr(false); }
  testsupport::ScopedTempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in declaration
  // order.
  fs::path file = dir / "settings.db";
};

TEST_F(DataSettings, TypedValuesRoundTripAndSurviveReopen) {
  // The explicit length of 3 keeps the embedded zero byte; built from the bare literal, the string
  // would end after "a".
  const std::string withNul("a\0b", 3);
  {
    Settings s(file);
    ASSERT_TRUE(s.IsPersistent());
    s.SetInt("min", std::numeric_limits<int>::min());
    s.SetInt("max", std::numeric_limits<int>::max());
    s.SetFloat("tenth", 0.1f);
    // The smallest positive float and the negative zero below would expose a store that rounds or
    // normalises values on their way to disk.
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetFloat("negzero", -0.0f);
    s.SetString("empty", "");
    s.SetString("text", "héllo ✓");
    s.SetString("nul", withNul);
    s.SetString(withNul, "key with nul");
    s.SetInt("replaced", 1);
    s.SetInt("replaced", 2);
    EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.GetString("text"), "héllo ✓");
  }
  Settings s(file);
  EXPECT_EQ(s.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  // Negative zero compares equal to zero, so only the sign bit tells them apart. The default of
  // 1.0f has that bit clear, so a missing key fails here too.
  EXPECT_TRUE(std::signbit(s.GetFloat("negzero", 1.0f)));
  // An empty string is a stored value, not an absent key, so the default must not come back.
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "default"), "");
  EXPECT_EQ(s.GetString("nul"), withNul);
  EXPECT_EQ(s.GetString(withNul), "key with nul");
  EXPECT_EQ(s.GetInt("replaced"), 2);
}

TEST_F(DataSettings, DefaultsHasKeyAndDelete) {
  {
    Settings s(file);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 42), 42);
    EXPECT_EQ(s.GetFloat("a", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("a", "dflt"), "dflt");
    EXPECT_EQ(s.GetInt("a"), 0);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetInt("c", 3);
    EXPECT_TRUE(s.HasKey("a"));
    s.DeleteKey("a");
    // Deleting a key that was never set must have no effect.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("a"));
  }
  {
    Settings s(file);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("b"), 2);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    // A value set after DeleteAll in the same store must last, while the cleared keys stay gone
    // after the reopen.
    s.SetInt("after", 5);
  }
  Settings s(file);
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_FALSE(s.HasKey("c"));
  EXPECT_EQ(s.GetInt("after"), 5);
}

TEST_F(DataSettings, ReadingAnotherTypeGivesTheDefault) {
  Settings s(file);
  s.SetInt("n", 5);
  s.SetFloat("f", 1.5f);
  s.SetString("t", "7");
  // Nothing is converted between types, not even the text "7" to a number: a getter answers with
  // its default unless the stored type matches.
  EXPECT_EQ(s.GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(s.GetString("n", "d"), "d");
  EXPECT_EQ(s.GetInt("f", -1), -1);
  EXPECT_EQ(s.GetString("f", "d"), "d");
  EXPECT_EQ(s.GetInt("t", -1), -1);
  EXPECT_EQ(s.GetFloat("t", -1.0f), -1.0f);
  EXPECT_TRUE(s.HasKey("n"));
  // Setting another type replaces value and type, also after a reopen.
  s.SetString("n", "now text");
  EXPECT_EQ(s.GetInt("n", -1), -1);
  // Opened while s is still open, so the change must already be visible to a second store on the
  // same file.
  Settings again(file);
  EXPECT_EQ(again.GetString("n"), "now text");
  EXPECT_EQ(again.GetInt("n", -1), -1);
}

TEST_F(DataSettings, CurrentStoreIsTheOneSet) {
  auto store = std::make_shared<Settings>(file);
  Settings::SetCurrent(store);
  Settings::Current().SetInt("level", 12);
  EXPECT_EQ(store->GetInt("level"), 12);
  Settings::SetCurrent(nullptr);
  // Unset, the current store lives in the persistent data folder.
  platform::Files::SetPersistentDataPath(dir / "data");
  EXPECT_EQ(Settings::Current().File(), dir / "data" / "settings.db");
  EXPECT_FALSE(Settings::Current().HasKey("level"));
  // Lets go of the store so that later tests do not inherit one whose file lies in this test's
  // temporary folder.
  Settings::SetCurrent(nullptr);
}

TEST_F(DataSettings, GarbageFileIsMovedAsideWithAWarning) {
  {
    // The enclosing scope closes the stream, so the bytes are in the file before the store opens
    // it.
    std::ofstream out(file, std::ios::binary);
    out << "this is not a database, just some text that is long enough to look like a header....";
  }
  LogCapture log;
  Settings s(file);
  EXPECT_TRUE(s.IsPersistent());
  EXPECT_EQ(log.Count(LogType::Warning, "moved"), 1u);
  s.SetInt("fresh", 1);
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    if (e.path().filename().string().starts_with("settings.db.corrupt-")) ++aside;
  }
  EXPECT_EQ(aside, 1);
  // Reopening shows that "fresh" went into a new file at the old path and not just into memory.
  Settings again(file);
  EXPECT_EQ(again.GetInt("fresh"), 1);
}

TEST_F(DataSettings, DamagedPagesAreDetectedAtStart) {
  {
    Settings s(file);
    // 400 values of 50 characters are at least 20,000 bytes, so the table spreads over several
    // 4096-byte pages and the damage below hits one in use.
    for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(50, 'x'));
  }
  {
    // Scribble over the second page, a b-tree page of the table.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // The first page, with the database header, stays intact. The file still looks like a
    // database, so the damage shows only when its content is checked.
    f.seekp(4096);
    std::string junk(4096, '\xAA');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  LogCapture log;
  Settings s(file);
  EXPECT_TRUE(s.IsPersistent());
  EXPECT_EQ(log.Count(LogType::Warning, "moved"), 1u);
  EXPECT_FALSE(s.HasKey("key1"));
}

// Files moved aside in the folder of the store.
int AsideCopies(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().filename().string().starts_with("settings.db.corrupt-")) ++n;
  }
  return n;
}

// Reads the whole file for a byte-by-byte comparison; a file that cannot be opened gives an empty
// string.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DataSettings, OnlyTheLatestDamagedCopyIsKept) {
  platform::LogCapture log;
  for (int round = 0; round < 3; ++round) {
    // The temporary stream closes at the end of this statement, before the store opens the file.
    // It also truncates whatever the previous round's store left at this path.
    std::ofstream(file, std::ios::binary) << "garbage round " << round << std::string(100, '#');
    Settings s(file);
    EXPECT_TRUE(s.IsPersistent());
  }
  // Three files were moved aside but one copy remains, so a later move replaces the earlier copy.
  EXPECT_EQ(log.Count(LogType::Warning, "moved"), 3u);
  EXPECT_EQ(AsideCopies(dir.path()), 1);
}

// A store that cannot be opened for writing, but is not damaged, keeps the player's values: they
// are read, the file stays as it is, and the next start uses it again.
TEST_F(DataSettings, StoreOutOfReachIsReadAndLeftAlone) {
  struct Case {
    const char* name;
    // Makes the store unusable for writing; returns a way to undo it, or null to skip the case.
    std::function<std::function<void()>(const fs::path& folder, const fs::path& file)> block;
  };
  const Case cases[] = {
      {"shared-memory file cannot be opened",
       [](const fs::path& folder, const fs::path& f) -> std::function<void()> {
         fs::path shm = f;
         shm += "-shm";
         // The link leads into a folder that does not exist, so the file can be neither opened nor
         // created through it. Creating the link throws if the name is taken, so the store must be
         // closed first.
         fs::create_symlink(folder / "missing" / "shm", shm);
         return [shm] { fs::remove(shm); };
       }},
      {"locked by another process",
       [](const fs::path&, const fs::path& f) -> std::function<void()> {
         sqlite3* raw = nullptr;
         sqlite3_open(f.c_str(), &raw);
         // A std::function needs a copyable callable, hence a shared pointer. The connection
         // closes when the last copy lets go, which is the reset in the undo function.
         std::shared_ptr<sqlite3> db(raw, sqlite3_close);
         sqlite3_exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
         // The lock holds until the connection closes.
         return [db]() mutable { db.reset(); };
       }},
      {"read-only folder",
       [](const fs::path& folder, const fs::path&) -> std::function<void()> {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         // Undoing also matters for the cleanup: without write permission the files in the folder
         // could not be deleted.
         auto undo = [folder] { fs::permissions(folder, fs::perms::owner_all); };
         // The superuser writes anyway: nothing to show then.
         if (::access(folder.c_str(), W_OK) == 0) {
           undo();
           return nullptr;
         }
         return undo;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so that one case's store and leftovers cannot affect the next.
    testsupport::ScopedTempDir folder;
    const fs::path f = folder / "settings.db";
    {
      Settings s(f);
      s.SetInt("level", 12);
      s.SetString("name", "Ann");
    }
    // Taken once the store is closed and before the block is applied, so that any later write to
    // the file shows as a difference.
    const std::string before = Bytes(f);
    std::function<void()> undo = c.block(folder.path(), f);
    if (!undo) continue;
    {
      LogCapture log;
      Settings s(f);
      EXPECT_FALSE(s.IsPersistent());
      EXPECT_EQ(s.GetInt("level"), 12);
      EXPECT_EQ(s.GetString("name"), "Ann");
      // This set reaches memory alone: 13 is read back here, but the reopened store below still
      // has 12.
      s.SetInt("level", 13);
      EXPECT_EQ(s.GetInt("level"), 13);
      EXPECT_EQ(log.Count(LogType::Error, "in memory"), 1u);
      EXPECT_EQ(log.Count(LogType::Warning, "moved"), 0u);
    }
    undo();
    EXPECT_EQ(AsideCopies(folder.path()), 0);
    EXPECT_EQ(Bytes(f), before);
    Settings again(f);
    EXPECT_TRUE(again.IsPersistent());
    EXPECT_EQ(again.GetInt("level"), 12);
    EXPECT_EQ(again.GetString("name"), "Ann");
  }
}

TEST_F(DataSettings, UnusableFolderFallsBackToMemory) {
  LogCapture log;
  // Both parent folders are missing, so there is no place for the file; values must still work for
  // the life of the object.
  Settings s(dir / "missing" / "folder" / "settings.db");
  EXPECT_FALSE(s.IsPersistent());
  EXPECT_EQ(log.Count(LogType::Error, "in memory"), 1u);
  s.SetInt("a", 3);
  EXPECT_EQ(s.GetInt("a"), 3);
}

// A child process writes in a loop and reports each set after it returns; it is killed with SIGKILL
// at random moments. Every reported value must be there, intact, when the store is opened again.
TEST_F(DataSettings, CommittedValuesSurviveSigkill) {
  // The fixed seed repeats the same delays on each run, though where the child stands when it is
  // killed still varies.
  std::mt19937 rng(20240611);
  int next = 0;
  // Mirrors the child's switch below, so the two must change together. For example, i = 4 is
  // stored as the float 1.0, and i = 5 as "value 5" followed by five dots.
  auto expectValue = [](const Settings& s, int i) {
    const std::string key = "k" + std::to_string(i);
    switch (i % 3) {
      case 0:
        return s.GetInt(key, -1) == i;
      case 1:
        return s.GetFloat(key, -1.0f) == static_cast<float>(i) * 0.25f;
      default:
        return s.GetString(key) == "value " + std::to_string(i) + std::string(i % 50, '.');
    }
  };
  for (int round = 0; round < 8; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The parent has no store open here, since s below closes at the end of each round. An SQLite
    // connection must not be carried across a fork.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      platform::Log::SetEchoToStderr(false);
      Settings s(file);
      // The child has its own copy of next from the fork, so it carries on where the earlier
      // rounds stopped. The loop has no end; the child leaves by signal or _exit and never returns
      // into the test framework.
      for (int i = next;; ++i) {
        const std::string key = "k" + std::to_string(i);
        switch (i % 3) {
          case 0:
            s.SetInt(key, i);
            break;
          case 1:
            s.SetFloat(key, static_cast<float>(i) * 0.25f);
            break;
          default:
            s.SetString(key, "value " + std::to_string(i) + std::string(i % 50, '.'));
            break;
        }
        // Written after the value, so "last" never names a value that was not set. A kill between
        // the two sets leaves one extra value, which the next round writes again.
        s.SetInt("last", i);
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
      }
    }
    ::close(fds[1]);
    // Let the child commit at least once, then kill it at a random moment.
    int reported = next - 1;
    int v;
    if (::read(fds[0], &v, sizeof v) == sizeof v) reported = v;
    ::usleep(rng() % 30000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that left through _exit fails here. With the child dead and the parent's write end
    // closed, the loop below drains the remaining reports and then meets end of file instead of
    // blocking.
    ASSERT_TRUE(WIFSIGNALED(status));
    while (::read(fds[0], &v, sizeof v) == sizeof v) reported = v;
    ::close(fds[0]);

    Settings s(file);
    ASSERT_TRUE(s.IsPersistent());
    // Starts at 0, so values from earlier rounds are checked again after each kill.
    for (int i = 0; i <= reported; ++i) ASSERT_TRUE(expectValue(s, i)) << "round " << round << " key " << i;
    const int last = s.GetInt("last", -1);
    // A kill between setting "last" and reporting it leaves last one ahead: with 40 reported, last
    // may be 41, and the next round starts at 42.
    EXPECT_GE(last, reported);
    next = last + 1;
  }
  EXPECT_GE(next, 8);
}

}  // namespace
