/*
 * Checks file reading and writing, folder handling, recursive deletion, the choice of data folders
 * and the removal of leftover temporary files. The tests work in a temporary folder owned by the
 * fixture, and failures are expected as return values, not exceptions. The longest test kills a
 * writing child process again and again to show that a reader finds either the old or the new
 * content, and that the leftovers can be cleared afterwards.
 */
#include "platform/data/files.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace {
using platform::Files;
namespace fs = std::filesystem;

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::SetEchoToStderr(false); }
  testsupport::ScopedTempDir dir;
};

using testsupport::ScopedEnv;

TEST_F(DataFiles, TextAndBytesRoundTrip) {
  // The explicit length keeps the zero byte and what follows it; built from a plain C string, the
  // text would end there.
  const std::string text = std::string("line 1\nünïcode\0zero", 20);
  ASSERT_TRUE(Files::WriteText(dir / "a.txt", text));
  EXPECT_EQ(Files::ReadText(dir / "a.txt"), text);
  ASSERT_TRUE(Files::WriteText(dir / "a.txt", "shorter"));
  EXPECT_EQ(Files::ReadText(dir / "a.txt"), "shorter");

  std::vector<std::uint8_t> bytes(70000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(Files::WriteBytes(dir / "b.bin", bytes));
  EXPECT_EQ(Files::ReadBytes(dir / "b.bin"), bytes);
  ASSERT_TRUE(Files::WriteBytes(dir / "empty.bin", {}));
  // An empty file gives an empty vector, which differs from the nullopt returned when reading
  // fails.
  EXPECT_EQ(Files::ReadBytes(dir / "empty.bin"), std::vector<std::uint8_t>{});

  // No temporary files are left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  // The files are a.txt, b.bin and empty.bin; the second write of a.txt replaced the first.
  EXPECT_EQ(entries, 3);
}

TEST_F(DataFiles, FailuresAreReportedNotThrown) {
  platform::LogCapture log;
  EXPECT_EQ(Files::ReadText(dir / "missing.txt"), std::nullopt);
  EXPECT_EQ(Files::ReadBytes(dir.path()), std::nullopt);  // a folder
  // WriteText does not create missing parent folders; CreateFolder has to come first.
  EXPECT_FALSE(Files::WriteText(dir / "no" / "such" / "folder.txt", "x"));
  EXPECT_FALSE(Files::WriteText(dir.path() / "", "x"));
  EXPECT_GE(log.Count(platform::LogType::Warning), 2u);
}

TEST_F(DataFiles, ExistsCreateAndRecursiveDelete) {
  const fs::path deep = dir / "a" / "b" / "c";
  EXPECT_FALSE(Files::Exists(deep));
  ASSERT_TRUE(Files::CreateFolder(deep));
  EXPECT_TRUE(Files::CreateFolder(deep));  // already there
  EXPECT_TRUE(Files::FolderExists(deep));
  ASSERT_TRUE(Files::WriteText(deep / "f.txt", "x"));
  ASSERT_TRUE(Files::WriteText(dir / "a" / "g.txt", "y"));
  EXPECT_TRUE(Files::FileExists(deep / "f.txt"));
  EXPECT_FALSE(Files::FolderExists(deep / "f.txt"));
  EXPECT_FALSE(Files::FileExists(deep));
  EXPECT_TRUE(Files::Exists(deep / "f.txt"));

  // A file in the way of a folder.
  EXPECT_FALSE(Files::CreateFolder(deep / "f.txt" / "sub"));

  EXPECT_TRUE(Files::Delete(dir / "a"));
  EXPECT_FALSE(Files::Exists(dir / "a"));
  EXPECT_TRUE(Files::Delete(dir / "a"));  // nothing left to delete is success
  ASSERT_TRUE(Files::WriteText(dir / "single.txt", "z"));
  EXPECT_TRUE(Files::Delete(dir / "single.txt"));
  EXPECT_FALSE(Files::Exists(dir / "single.txt"));
}

TEST_F(DataFiles, DeleteReportsAFolderItCannotEmpty) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  ASSERT_TRUE(Files::CreateFolder(dir / "locked" / "inner"));
  ASSERT_TRUE(Files::WriteText(dir / "locked" / "inner" / "f.txt", "x"));
  // Removing a file needs write permission on its folder. With read and execute alone, Delete can
  // list f.txt but not remove it.
  fs::permissions(dir / "locked" / "inner", fs::perms::owner_read | fs::perms::owner_exec);
  platform::LogCapture log;
  EXPECT_FALSE(Files::Delete(dir / "locked"));
  // Gives the permissions back so that the folder can be emptied again. The check above is an
  // EXPECT, so this line runs even if it fails.
  fs::permissions(dir / "locked" / "inner", fs::perms::owner_all);
}

TEST_F(DataFiles, DataAndStreamingFolders) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(Files::DefaultPersistentDataPath(), fs::path("/xdg/data/bubblegame"));
  }
  {
    // A relative XDG_DATA_HOME is ignored, and the path falls back to .local/share under HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/not/allowed");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(Files::DefaultPersistentDataPath(), fs::path("/home/player/.local/share/bubblegame"));
  }
  Files::SetPersistentDataPath(dir / "data");
  EXPECT_EQ(Files::PersistentDataPath(), dir / "data");
  EXPECT_TRUE(Files::FolderExists(dir / "data"));

  Files::SetAssetsPath(dir / "assets");
  // The streaming folder is derived from the assets folder until it is set explicitly, as happens
  // next.
  EXPECT_EQ(Files::StreamingAssetsPath(), dir / "assets" / "StreamingAssets");
  Files::SetStreamingAssetsPath(dir / "stream");
  EXPECT_EQ(Files::StreamingAssetsPath(), dir / "stream");
  Files::SetAssetsPath("assets");
}

// A child rewrites one file in a loop with two large contents and is killed with SIGKILL at random
// moments: the file must always hold one whole content.
TEST_F(DataFiles, AtomicWriteSurvivesSigkill) {
  const fs::path target = dir / "save.json";
  // The two contents differ in letter and in length, 1,048,576 against 1,572,864 bytes, so a mixed
  // or shortened file equals neither.
  const std::string a(1 << 20, 'a');
  const std::string b(3 << 19, 'b');
  ASSERT_TRUE(Files::WriteText(target, a));
  std::mt19937 rng(99);
  for (int round = 0; round < 12; ++round) {
    // The pipe tells the parent that the child is writing. The parent closes its own write end, so
    // if the child dies early, the read returns 0 instead of waiting forever.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      platform::Log::SetEchoToStderr(false);
      for (int i = 0;; ++i) {
        Files::WriteText(target, i % 2 ? a : b);
        // Signals after the first finished write, so the kill, up to 30 ms later, falls among the
        // rewrites and not in the child's start-up.
        if (i == 0 && ::write(fds[1], "w", 1) != 1) ::_exit(1);
      }
    }
    ::close(fds[1]);
    char started;
    ASSERT_EQ(::read(fds[0], &started, 1), 1);  // one whole write done
    ::close(fds[0]);
    ::usleep(rng() % 30000);
    ::kill(pid, SIGKILL);
    // Waiting for the child also makes sure that it has ended before the file is read.
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto content = Files::ReadText(target);
    ASSERT_TRUE(content.has_value());
    ASSERT_TRUE(*content == a || *content == b)
        << "torn file of " << content->size() << " bytes in round " << round;
  }
  // What the kills left beside the target goes at the next start; the target stays.
  Files::RemoveStaleTemporaries(dir.path());
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path());
  EXPECT_EQ(left, std::vector<fs::path>{target});
}

TEST_F(DataFiles, OnlyTemporariesOfInterruptedWritesAreRemoved) {
  struct Case {
    const char* path;
    bool removed;
  };
  // A temporary's name starts with a dot and ends in ".tmp-" and exactly six characters. Five,
  // seven or a missing dot leave the file alone.
  const Case cases[] = {
      {".gamedata.json.tmp-Ab3xYz", true},
      {"cache/pictures/.a.png.tmp-000000", true},
      {"gamedata.json", false},
      {".hidden", false},
      {"report.tmp-123456", false},
      {".short.tmp-12345", false},
      {".long.tmp-1234567", false},
  };
  for (const Case& c : cases) dir.Write(c.path, "x");
  // A folder stays even when its name fits the pattern, so it does not add to the count of 2
  // below.
  fs::create_directories(dir / "folder" / ".d.tmp-abcdef");
  EXPECT_EQ(Files::RemoveStaleTemporaries(dir.path()), 2);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.path), !c.removed) << c.path;
  EXPECT_TRUE(fs::is_directory(dir / "folder" / ".d.tmp-abcdef"));
  EXPECT_EQ(Files::RemoveStaleTemporaries(dir / "missing"), 0);
}

}  // namespace
