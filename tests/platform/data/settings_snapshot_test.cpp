/*
 * Checks that a snapshot of the store maps the remaining keys to variants of the type they were
 * set with and leaves out a deleted key.
 */
#include <gtest/gtest.h>

#include "platform/data/settings.h"
#include "support/temp_dir.h"

using namespace platform;

TEST(DataSettingsSnapshot, ListsEveryKeyWithItsTypedValue) {
  testsupport::ScopedTempDir dir;
  Settings s(dir.path() / "settings.db");
  s.SetInt("b", 3);
  s.SetFloat("a", 0.5f);
  s.SetString("c", "x");
  s.DeleteKey("b");
  auto snap = s.Snapshot();
  ASSERT_EQ(snap.size(), 2u);
  EXPECT_EQ(std::get<float>(snap.at("a")), 0.5f);
  EXPECT_EQ(std::get<std::string>(snap.at("c")), "x");
}
