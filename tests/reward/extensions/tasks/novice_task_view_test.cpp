#include "reward/extensions/tasks/qn_novice_task_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/locale/language_manager.h"
#include "frame/locale/localization.h"
#include "platform/anim/animation.h"
#include "platform/data/files.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_silent.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/install.h"
#include "reward/cashout/qn_novice_task_reward_view.h"
#include "reward/core/reward_audio.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/novice_task_model.h"
#include "standin/novice_endpoints.h"

namespace {

using reward::ExtendsSceneType;
using reward::NoviceTaskModel;
using reward::QnNoviceTaskView;
using reward::cashout::QnNoviceTaskRewardView;

// The box and the novice reward view on their shipped templates, with a sound player.
class NoviceBoxTest : public exttest::ExtensionTest {
 protected:
  NoviceBoxTest()
      : ExtensionTest({standin::InstallNoviceEndpoints}),
        audio_(std::make_unique<platform::SilentAudioBackend>()) {
    platform::InstallAudio(engine);
    frame::RegisterLocaleComponents();
    reward::cashout::Install();
    reward::tasks::Install();
    for (const char* dir : {"reward/art", "reward/anim"}) {
      for (const auto& file : std::filesystem::directory_iterator(viewtest::Shipped(dir)))
        Copy(std::string(dir) + "/" + file.path().filename().string());
    }
    for (const char* path : {"reward/extends/QnNoviceTaskView.json", "reward/extends/QnNoviceTaskReward.json",
                             "locale/OvLanguages.json"})
      Copy(path);
    ExtendsRow(ExtendsSceneType::NoviceTask, "reward/extends/QnNoviceTaskView");
    ExtendsRow(ExtendsSceneType::NoviceTaskReward, "reward/extends/QnNoviceTaskReward");
    Switches({&reward::GameScenesMap::new_user_envelope});
    frame::LanguageManager::Reset();
    platform::GameObject* player =
        platform::GameObject::Create(std::string(reward::AudioManager::kObjectName));
    player->AddComponent<reward::AudioManager>()->audioClipDic["GameEnsure"] =
        std::make_shared<platform::AudioClip>(platform::AudioClip::Tone(660, 0.2, "ensure"));
    reward::QnNewUserAmount offer;
    offer.cash = 5000;
    offer.rewardType = 1;
    NoviceTaskModel::Instance().commonData = offer;
    QnNoviceTaskRewardView::withdrawAmount.reset();
  }
  ~NoviceBoxTest() override {
    NoviceTaskModel::Instance().commonData.reset();
    QnNoviceTaskRewardView::withdrawAmount.reset();
  }
  void Copy(const std::string& path) {
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  QnNoviceTaskView* Box() {
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::NoviceTask);
    return go && go->activeInHierarchy() ? go->GetComponent<QnNoviceTaskView>() : nullptr;
  }
  QnNoviceTaskView* OpenBox() {
    EXPECT_TRUE(NoviceTaskModel::Instance().ShowBox());
    Step(2);
    return Box();
  }
  static void Tap(QnNoviceTaskView& box) { box.root->onClick.Invoke(); }
  std::size_t Sounds() const {
    std::size_t n = 0;
    for (const auto& play : Mixer().History()) n += play.clipName == "ensure" ? 1 : 0;
    return n;
  }
  static platform::SilentAudioBackend& Mixer() {
    return static_cast<platform::SilentAudioBackend&>(platform::CurrentAudio());
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

 private:
  platform::ScopedAudioBackend audio_;
};

TEST_F(NoviceBoxTest, ATapPlaysTheOpeningThenTheRewardViewShowsTheModelsOffer) {
  QnNoviceTaskView* box = OpenBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "report novice_task_page_show {}"), 1);
  platform::Transform& closed = *box->boxBtn;
  platform::Transform& opened = *box->openBox;
  EXPECT_TRUE(box->boxAni->IsPlaying(QnNoviceTaskView::kBoxClip));
  EXPECT_FLOAT_EQ(opened.localScale().x, 0);

  Tap(*box);
  EXPECT_EQ(Sounds(), 1u);
  EXPECT_FLOAT_EQ(Mixer().History().back().options.volume, 1);
  EXPECT_FALSE(box->boxAni->isPlaying());
  // Each step's end, in seconds since the tap: the closed box's scale, then the opened box's.
  struct Mark {
    float at;
    bool opened;
    float scale;
  };
  float now = 0;
  for (const Mark& m : std::vector<Mark>{{0.2f, false, 1.05f},
                                         {0.5f, false, 0.7f},
                                         {0.8f, false, 1.2f},
                                         {1.1f, false, 0.0f},
                                         {1.4f, true, 1.0f}}) {
    SCOPED_TRACE(m.at);
    StepSeconds(m.at - now);
    now = m.at;
    EXPECT_NEAR((m.opened ? opened : closed).localScale().x, m.scale, 0.03f);
    // Taps meanwhile do nothing, not even a sound.
    Tap(*box);
  }
  EXPECT_EQ(Sounds(), 1u);
  EXPECT_NEAR(closed.localScale().x, 0, 0.001f);
  StepSeconds(0.9f);
  EXPECT_TRUE(Box()) << "the opened box stays a second";
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::NoviceTaskReward));
  StepSeconds(0.15f);
  Step(2);
  EXPECT_FALSE(Box());
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::NoviceTaskReward));
  ASSERT_TRUE(QnNoviceTaskRewardView::withdrawAmount);
  EXPECT_DOUBLE_EQ(QnNoviceTaskRewardView::withdrawAmount->cash, 5000);
  EXPECT_EQ(Sounds(), 1u);
}

TEST_F(NoviceBoxTest, TheBoxOpensOnlyOverAnOfferAndOnce) {
  NoviceTaskModel::Instance().commonData.reset();
  EXPECT_FALSE(NoviceTaskModel::Instance().ShowBox());
  Step(2);
  EXPECT_FALSE(Box());

  reward::QnNewUserAmount offer;
  offer.cash = 120;
  NoviceTaskModel::Instance().commonData = offer;
  ASSERT_TRUE(OpenBox());
  EXPECT_FALSE(NoviceTaskModel::Instance().ShowBox()) << "already open";

  // A box closed during its opening hands nothing over.
  Tap(*Box());
  StepSeconds(1);
  Manager().DestroyView(ExtendsSceneType::NoviceTask);
  StepSeconds(2);
  EXPECT_FALSE(Box());
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::NoviceTaskReward));
  EXPECT_FALSE(QnNoviceTaskRewardView::withdrawAmount);
}

TEST_F(NoviceBoxTest, TheTitleIsIndonesianOnlyForID) {
  for (auto [language, indonesian] :
       {std::pair{frame::ECountryCode::ID, true}, std::pair{frame::ECountryCode::BR, false},
        std::pair{frame::ECountryCode::EN, false}}) {
    SCOPED_TRACE(static_cast<int>(language));
    frame::LanguageManager::Ins().ChangeLanguages(language);
    QnNoviceTaskView* box = OpenBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->titleImgId && box->titleImgEn);
    EXPECT_NE(box->titleImgId, box->titleImgEn);
    EXPECT_EQ(box->title->sprite(), indonesian ? box->titleImgId : box->titleImgEn);
    Manager().DestroyView(ExtendsSceneType::NoviceTask);
    Step(2);
  }
}

}  // namespace
