// The invite buttons' share step: the overlay waits for the share's answer, but not forever.
#include "reward/extensions/tasks/invite_share.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "reward/extensions/extension_fixture.h"

namespace {

// Keeps the share's answer action so a test answers when it likes.
class ShareDevice : public viewtest::FakeDevice {
 public:
  using FakeDevice::FakeDevice;
  void Invite(bridge::TextAction callback) override { answers.push_back(std::move(callback)); }
  std::vector<bridge::TextAction> answers;
};

class InviteShareTest : public exttest::ExtensionTest {
 protected:
  InviteShareTest() : ExtensionTest({}) {
    share = std::make_shared<ShareDevice>(trace);
    bridge::PlatformUtil::SetInstance(share);
  }
  long Clicks() const {
    return std::count_if(trace.begin(), trace.end(),
                         [](const std::string& line) { return line.rfind("report invite_click", 0) == 0; });
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
  std::shared_ptr<ShareDevice> share;
};

TEST_F(InviteShareTest, AnAnswerReportsAndHidesTheOverlay) {
  reward::tasks::ShareInvite();
  Step();
  ASSERT_EQ(share->answers.size(), 1u);
  EXPECT_TRUE(LoadingShown());
  share->answers[0]("cancelled");
  Step();
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Clicks(), 1);
  // The time-out then finds nothing to hide.
  StepSeconds(reward::tasks::kInviteOverlayTimeoutSeconds + 1);
  EXPECT_FALSE(LoadingShown());
}

TEST_F(InviteShareTest, WithoutAnAnswerTheOverlayGoesAfterTheTimeOutAndALateAnswerOnlyReports) {
  reward::tasks::ShareInvite();
  StepSeconds(reward::tasks::kInviteOverlayTimeoutSeconds - 1);
  EXPECT_TRUE(LoadingShown());
  StepSeconds(2);
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Clicks(), 0);

  // A second share is under way when the first one's answer comes late: its overlay stays.
  reward::tasks::ShareInvite();
  Step();
  EXPECT_TRUE(LoadingShown());
  share->answers[0]("ok");
  Step();
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(LoadingShown());
  share->answers[1]("ok");
  Step();
  EXPECT_FALSE(LoadingShown());
}

}  // namespace
