/*
 * Checks how a text message of the form id|payload finds the action registered under that id. The
 * fixture binds recording actions to a fresh registry, the tests dispatch raw messages, and then
 * compare what each action received and what was logged. Bad ids must leave an error in the log
 * and run no action, and a login reply must be logged without its contents. The last test covers
 * OnOkSpinReady, a free function that needs no registry.
 */
#include "bridge/callback_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"

namespace bridge {
namespace {

class CallbackRegistryTest : public ::testing::Test {
 protected:
  // Several tests provoke errors on purpose, so the echo is silenced while LogCapture still
  // records them. The switch is process-wide, hence the destructor turns it back on.
  CallbackRegistryTest() { platform::Log::SetEchoToStderr(false); }
  ~CallbackRegistryTest() override { platform::Log::SetEchoToStderr(true); }

  // Registers `count` recording actions; received[i] holds what id i+1 got.
  void RegisterMany(int count) {
    // Meant for one call per test: a second call would get ids that go on from the first while i
    // starts again at 0, and the slots would no longer match.
    received.resize(count);
    for (int i = 0; i < count; ++i)
      ids.push_back(registry.Bind([this, i](const std::string& p) { received[i].push_back(p); }));
  }

  platform::LogCapture logs;
  CallbackRegistry registry;
  std::vector<std::string> ids;
  std::vector<std::vector<std::string>> received;
};

TEST_F(CallbackRegistryTest, IdsCountFromOne) {
  RegisterMany(10);
  EXPECT_EQ(ids.front(), "1");
  EXPECT_EQ(ids.back(), "10");
  // The index is the last id handed out, not the next one to give.
  EXPECT_EQ(registry.callBackIndex, 10);
  EXPECT_EQ(registry.callBackDic.size(), 10u);
}

TEST_F(CallbackRegistryTest, MessagesSplitIntoIdAndPayload) {
  struct Case {
    std::string message;
    std::string payload;
  } cases[] = {
      {"5", ""},   // id only: the default text
      {"5|", ""},  // id and bar: empty text
      {"5|success", "success"},
      {"5|x|y|z|w", "x|y|z|w"},                                      // everything after the first bar
      {R"(5|success|{"name":"a|b"})", R"(success|{"name":"a|b"})"},  // a bar inside JSON stays
      {"5|success||", "success||"},                                  // empty parts kept
  };
  RegisterMany(5);
  for (const auto& c : cases) {
    // All six messages go to id 5, whose slot is 4. Clearing it each time makes the size check
    // below mean exactly one run per message.
    received[4].clear();
    registry.Dispatch(c.message);
    ASSERT_EQ(received[4].size(), 1u) << c.message;
    EXPECT_EQ(received[4][0], c.payload) << c.message;
  }
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(received[i].empty());
  EXPECT_EQ(logs.Count(platform::LogType::Error), 0u);
}

TEST_F(CallbackRegistryTest, UnknownOrEmptyIdLogsOneErrorAndRunsNothing) {
  RegisterMany(3);
  // An id never given out, a message with nothing in it, and a payload whose id is empty. The log
  // is cleared for each, so the count is per message.
  for (const char* message : {"99|loadShow", "", "|success"}) {
    logs.Clear();
    registry.Dispatch(message);
    EXPECT_EQ(logs.Count(platform::LogType::Error), 1u) << message;
  }
  for (const auto& r : received) EXPECT_TRUE(r.empty());
  // A failed lookup neither adds nor removes an entry.
  EXPECT_EQ(registry.callBackDic.size(), 3u);
}

// An action stays registered after it runs, since one call may report several stages under the
// same id.
TEST_F(CallbackRegistryTest, RepeatedIdReachesTheSameActionAgain) {
  RegisterMany(5);
  registry.Dispatch("5|loadShow");
  registry.Dispatch("5|close");
  EXPECT_EQ(received[4], (std::vector<std::string>{"loadShow", "close"}));
}

TEST_F(CallbackRegistryTest, LoginReplyIsLoggedWithoutItsData) {
  RegisterMany(1);
  const std::string login = R"(1|success|{"token":"SECRET-TOKEN","userId":7}|{"sign":"SIGNED-HEADER"})";
  registry.Dispatch(login);
  ASSERT_EQ(received[0].size(), 1u);
  // The id and its bar, "1|", take two characters, so the payload starts at position 2.
  EXPECT_EQ(received[0][0], login.substr(2));
  // Searches the records of every level, not just the errors.
  for (const auto& r : logs.Records()) {
    EXPECT_EQ(r.message.find("SECRET-TOKEN"), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find("SIGNED-HEADER"), std::string::npos) << r.message;
  }
  EXPECT_TRUE(logs.Contains("id=1"));
  EXPECT_TRUE(logs.Contains("first=success"));
  EXPECT_TRUE(logs.Contains("length=" + std::to_string(login.size() - 2)));
}

TEST_F(CallbackRegistryTest, OnOkSpinReadyActivatesOnlyForTheHomePlacement) {
  struct Case {
    const char* message;
    std::optional<std::string> home;
    bool banner;
    bool activated;
  } cases[] = {
      {"home1", "home1", true, true},       {"other", "home1", true, false},
      {"home1", std::nullopt, true, false},  // no configuration or no home item
      {"", std::nullopt, true, false},      {"home1", "home1", false, false},  // no banner
  };
  for (const auto& c : cases) {
    int activations = 0;
    std::function<void()> activate;
    // Without a banner the function stays empty. Calling an empty std::function throws, so
    // OnOkSpinReady has to test it first.
    if (c.banner) activate = [&] { ++activations; };
    OnOkSpinReady(c.message, c.home, activate);
    EXPECT_EQ(activations, c.activated ? 1 : 0) << c.message;
  }
}

}  // namespace
}  // namespace bridge
