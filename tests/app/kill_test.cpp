// What the player changes is on disk before the process can be killed: the program runs in a child
// process that is killed with SIGKILL, and a new start over the same data folder finds the change.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <iterator>
#include <string>

#include "game/screens/popup_pause.h"
#include "game_session.h"
#include "platform/ui/selectable.h"
#include "support/temp_dir.h"

namespace {

using apptest::GameSession;

// In the child: reaches a level, does `change`, reports on the pipe, then keeps running frames
// until it is killed. Exit codes name the step that failed.
[[noreturn]] void RunUntilKilled(const std::filesystem::path& data, int report,
                                 const std::function<bool(GameSession&)>& change) {
  GameSession session(540, 960, 7, data);
  if (!session.started || !session.PlayFromMain(0, 0)) ::_exit(10);
  if (!change(session)) ::_exit(11);
  const char done = 1;
  if (::write(report, &done, 1) != 1) ::_exit(12);
  for (;;) session.engine.Step();
}

// Runs the child, kills it once it reported, and whether it reported before the kill.
bool KillAfter(const std::filesystem::path& data, const std::function<bool(GameSession&)>& change) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(fds[0]);
    RunUntilKilled(data, fds[1], change);
  }
  ::close(fds[1]);
  char got = 0;
  const bool reported = ::read(fds[0], &got, 1) == 1;
  ::close(fds[0]);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!reported) ADD_FAILURE() << "the child ended before its change, status " << WEXITSTATUS(status);
  return reported && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The pause pop-up over the level in play, its switches bound.
game::PopupPause* OpenPause(GameSession& s) {
  game::UIGame* screen = game::UIGame::I();
  if (!screen || !screen->btnPause) return nullptr;
  screen->btnPause->onClick.Invoke();
  if (!s.StepUntil(
          [] { return game::PopupPause::I() && GameSession::Shown("Canvas/UIRoot/PopupPause(Clone)"); }, 60))
    return nullptr;
  s.engine.Step(2);
  game::PopupPause* pause = game::PopupPause::I();
  return pause && pause->btnMusic && pause->btnShake ? pause : nullptr;
}

TEST(PlayerChanges, SurviveAKill) {
  struct Case {
    const char* name;
    std::function<bool(GameSession&)> change;
    std::function<void(const game::GameData&)> check;
  };
  const Case cases[] = {
      {"both switches off in the pause pop-up",
       [](GameSession& s) {
         game::PopupPause* pause = OpenPause(s);
         if (!pause) return false;
         pause->btnMusic->SetIsOn(false);
         pause->btnShake->SetIsOn(false);
         s.engine.Step(2);
         return true;
       },
       [](const game::GameData& d) {
         EXPECT_FALSE(d.soundOn);
         EXPECT_FALSE(d.vibrateOn);
       }},
      {"progress, then the focus lost before a background kill",
       [](GameSession& s) {
         GameSession::Manager().gameData.levelIndex = 4;
         GameSession::Manager().gameData.score = 1234;
         s.engine.SendApplicationFocus(false);
         s.engine.SendApplicationPause(true);
         s.engine.Step(2);
         return true;
       },
       [](const game::GameData& d) {
         EXPECT_EQ(d.levelIndex, 4);
         EXPECT_EQ(d.score, 1234);
         EXPECT_TRUE(d.soundOn);
       }},
  };
  // Every child is forked before this process starts a game of its own, and so its threads.
  testsupport::ScopedTempDir data[std::size(cases)];
  bool killed[std::size(cases)] = {};
  for (std::size_t i = 0; i < std::size(cases); ++i) killed[i] = KillAfter(data[i].path(), cases[i].change);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_TRUE(killed[i]);
    GameSession again(540, 960, 7, data[i].path());
    ASSERT_TRUE(again.started);
    ASSERT_TRUE(
        again.StepUntil([] { return GameSession::ButtonAt("Canvas/UIRoot/UIMain(Clone)/Play"); }, 600));
    cases[i].check(GameSession::Manager().gameData);
  }
}

// The program's exit runs the destroy callbacks of what is alive, so the game's exit save happens.
TEST(PlayerChanges, TheExitSavesTheGame) {
  testsupport::ScopedTempDir data;
  {
    GameSession session(540, 960, 7, data.path());
    ASSERT_TRUE(session.started);
    ASSERT_TRUE(
        session.StepUntil([] { return GameSession::ButtonAt("Canvas/UIRoot/UIMain(Clone)/Play"); }, 600));
    GameSession::Manager().gameData.levelIndex = 7;
    GameSession::Manager().gameData.vibrateOn = false;
    app::EndGame();
    EXPECT_EQ(game::GameManager::I(), nullptr);
    EXPECT_TRUE(platform::GameObject::Find("Canvas") == nullptr);
  }
  GameSession again(540, 960, 7, data.path());
  ASSERT_TRUE(again.StepUntil([] { return GameSession::ButtonAt("Canvas/UIRoot/UIMain(Clone)/Play"); }, 600));
  EXPECT_EQ(GameSession::Manager().gameData.levelIndex, 7);
  EXPECT_FALSE(GameSession::Manager().gameData.vibrateOn);
}

}  // namespace
