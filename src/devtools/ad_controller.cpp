#include "devtools/ad_controller.h"

#include <charconv>
#include <memory>
#include <utility>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "devtools/devtools_names.h"
#include "devtools/devtools_protocol.h"
#include "devtools/named_view_listener.h"
#include "frame/locale/language_manager.h"
#include "frame/net/net_utils.h"
#include "frame/net/server_reply.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/bubble_model.h"
#include "reward/cashout/float_model.h"
#include "reward/cashout/offline_box_model.h"
#include "reward/cashout/popup_box_model.h"
#include "reward/cashout/qn_credit_card_entrance.h"
#include "reward/cashout/scratch_card_model.h"
#include "reward/cashout/settlement_model.h"
#include "reward/cashout/sign_in_model.h"
#include "reward/cashout/slot_model.h"
#include "reward/cashout/turntable_model.h"
#include "reward/cashout/withdraw_model.h"
#include "reward/core/achievement_model.h"
#include "reward/core/ad_model.h"
#include "reward/core/custom_coin_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_entrance.h"
#include "reward/core/qn_extends_entrance.h"
#include "reward/core/qn_rate_view.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/score_info_sys.h"
#include "reward/core/score_sys_model.h"
#include "reward/core/sdk_config.h"
#include "reward/core/time_mgr.h"
#include "reward/core/track_model.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_model.h"
#include "reward/extensions/malls/qn_announce_model.h"
#include "reward/extensions/malls/qn_currency_mall_model.h"
#include "reward/extensions/malls/qn_pop_up_ad_model.h"
#include "reward/extensions/malls/qn_we_media_ad_model.h"
#include "reward/extensions/onlineshop/qn_online_shop_entrance.h"
#include "reward/extensions/tasks/novice_task_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_entrance.h"
#include "reward/extensions/tasks/qn_christmas_task_entrance.h"
#include "reward/extensions/tasks/qn_christmas_task_model.h"
#include "reward/extensions/tasks/qn_daily_bonus_entrance.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_entrance.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_model.h"
#include "reward/extensions/tasks/qn_old_invited_entrance.h"
#include "reward/ingame/ad_life_logger.h"
#include "reward/ingame/reward_bridge.h"

namespace devtools {

namespace {

using reward::AdLifeLogger;

std::shared_ptr<AdLifeLogger> Logger(std::string_view tag) {
  return std::make_shared<AdLifeLogger>(std::string(tag));
}

std::optional<std::int64_t> ParseInteger(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The position of the achievement step in its cycle of scores.
std::int32_t AchievementStep(const reward::OvData_Achievement& data) {
  const auto n = static_cast<std::int32_t>(data.config.scores.size());
  return n == 0 ? data.ads.currentLevel : data.ads.currentLevel % n;
}

// The core's scene gate knows only the box and mini-game switches; the cash and achievement
// switches are read from the login record, on at 1.
bool SwitchOn(reward::SceneType type) {
  if (!reward::FrameConst::loginInfo) return false;
  const reward::GameScenesMap& switches = reward::FrameConst::loginInfo->configDto.gameScenesMap;
  if (type == reward::SceneType::Balance) return switches.Balance == 1;
  if (type == reward::SceneType::Achievement) return switches.Achievement == 1;
  return reward::QnSDK::SceneEntrance(type);
}

struct CountryReply {
  std::string countryCode;
  BG_RECORD(CountryReply, countryCode)
};

}  // namespace

void ADController::Bind(platform::Binding<ADController>& b) {
  b.Field("offlineInternal", &ADController::offlineInternal)
      .Field("prdidInput", &ADController::prdidInput)
      .Field("versionInput", &ADController::versionInput)
      .Field("countryInput", &ADController::countryInput)
      .Field("debugToggle", &ADController::debugToggle)
      .Field("newAccountToggle", &ADController::newAccountToggle)
      .Field("languagesDropdown", &ADController::languagesDropdown)
      .Field("userIdText", &ADController::userIdText)
      .Field("AchievementEntrance", &ADController::AchievementEntrance)
      .Field("entrances", &ADController::entrances)
      .Field("extendsEntrances", &ADController::extendsEntrances)
      .Field("NewcomerWelfareEntrance", &ADController::NewcomerWelfareEntrance)
      .Field("ChristmasTaskEntrance", &ADController::ChristmasTaskEntrance)
      .Field("BonusPoolEntrance", &ADController::BonusPoolEntrance)
      .Field("DailyBonusEntrance", &ADController::DailyBonusEntrance)
      .Field("OldInvitedEntrance", &ADController::OldInvitedEntrance)
      .Field("creditCardEntrance", &ADController::creditCardEntrance)
      .Field("onlineShopEntrance", &ADController::onlineShopEntrance)
      .Field("feature", &ADController::feature)
      .Field("AchievementView", &ADController::AchievementView)
      .Field("cashTxt", &ADController::cashTxt)
      .Field("coinTxt", &ADController::coinTxt)
      .Field("diamondTxt", &ADController::diamondTxt)
      .Field("currentCoinTxt", &ADController::currentCoinTxt)
      .Method("SDKInit", &ADController::SDKInit)
      .Method("InitExtends", &ADController::InitExtends)
      .Method("OpenFloatBox", &ADController::OpenFloatBox)
      .Method("OpenBubbleBox", &ADController::OpenBubbleBox)
      .Method("OpenOfflineBox", &ADController::OpenOfflineBox)
      .Method("OpenPopupBox", &ADController::OpenPopupBox)
      .Method("OpenScratchCard", &ADController::OpenScratchCard)
      .Method("OpenSlot", &ADController::OpenSlot)
      .Method("OpenTurntable", &ADController::OpenTurntable)
      .Method("OpenSignInView", &ADController::OpenSignInView)
      .Method("OpenNoviceTask", &ADController::OpenNoviceTask)
      .Method("OpenEnvelopeBox", &ADController::OpenEnvelopeBox)
      .Method("OpenNewcomerGuide", &ADController::OpenNewcomerGuide)
      .Method("WithdrawPageBtn", &ADController::WithdrawPageBtn)
      .Method("OpenRateGuide", &ADController::OpenRateGuide)
      .Method("OpenAchievement", &ADController::OpenAchievement)
      .Method("ReachAchievement", &ADController::ReachAchievement)
      .Method("AdPlay", &ADController::AdPlay)
      .Method("ShowApplovinAdConfig", &ADController::ShowApplovinAdConfig)
      .Method("RequireATT", &ADController::RequireATT)
      .Method("GetCoinConfigList", &ADController::GetCoinConfigList)
      .Method("GetUserCoinInfo", &ADController::GetUserCoinInfo)
      .Method("GetUserCoinInfoSysCode", &ADController::GetUserCoinInfoSysCode)
      .Method("GenerateCoinSysCode", &ADController::GenerateCoinSysCode)
      .Method("AddUserScore", &ADController::AddUserScore)
      .Method("SubUserScore", &ADController::SubUserScore)
      .Method("AddCurrencyCoin", &ADController::AddCurrencyCoin)
      .Method("AddLevel", &ADController::AddLevel)
      .Method("ReportEvent", &ADController::ReportEvent)
      .Method("ReportUserProfile", &ADController::ReportUserProfile)
      .Method("Withdraw", &ADController::WithdrawAt)
      .Method("withdrawAccountTest", &ADController::withdrawAccountTest)
      .Method("UploadTransformInfo", &ADController::UploadTransformInfo)
      .Method("UploadTransformInfoAdjust", &ADController::UploadTransformInfoAdjust)
      .Method("ChangeCountryCode", &ADController::ChangeCountryCode);
}
BG_REGISTER_COMPONENT(ADController);

void ADController::Start() {
  platform::Ref<ADController> self(this);
  tokens_.score =
      reward::ScoreInfoSys::scoreSyncListener.Add([self](const std::string& sysCode, double value) {
        ADController* c = self.Get();
        if (!c) return;
        const auto& rows = reward::SDKConfig::Instance().currencyConfig;
        if (!rows.empty() && sysCode == rows[0].sysCode) c->SetText(c->cashTxt, value);
        if (rows.size() > 1 && sysCode == rows[1].sysCode) c->SetText(c->coinTxt, value);
      });
  tokens_.balance = reward::UserScoreInfo::balanceChanged.Add([self](double coin, double) {
    if (ADController* c = self.Get()) c->SetText(c->diamondTxt, coin);
  });
  tokens_.gameCoin = reward::QnCurrencyMallModel::scoreSyncListener.Add([self](double value) {
    if (ADController* c = self.Get()) c->SetText(c->currentCoinTxt, value);
  });

  reward::LoginConfig& login = reward::SDKConfig::Instance().loginConfig;
  if (platform::InputField* in = offlineInternal.Get())
    in->onEndEdit.AddListener([self](const std::string& t) {
      if (ADController* c = self.Get()) c->OnOfflineEdited(t);
    });
  if (platform::InputField* in = prdidInput.Get()) {
    in->SetTextWithoutNotify(login.prdid);
    in->onEndEdit.AddListener([self](const std::string& t) {
      if (ADController* c = self.Get()) c->OnPrdidEdited(t);
    });
  }
  if (platform::InputField* in = versionInput.Get()) {
    in->contentType = platform::InputField::ContentType::IntegerNumber;
    in->SetTextWithoutNotify(login.cversion);
    in->onEndEdit.AddListener([self](const std::string& t) {
      if (ADController* c = self.Get()) c->OnVersionEdited(t);
    });
  }
  if (platform::InputField* in = countryInput.Get())
    in->onEndEdit.AddListener([self](const std::string& t) {
      if (ADController* c = self.Get()) c->OnCountryEdited(t);
    });
  if (platform::Toggle* t = debugToggle.Get()) {
    t->SetIsOnWithoutNotify(login.isDebug);
    t->onValueChanged.AddListener([self](bool on) {
      if (ADController* c = self.Get()) c->OnDebugChanged(on);
    });
  }
  if (platform::Toggle* t = newAccountToggle.Get()) {
    t->SetIsOnWithoutNotify(bridge::PlatformUtilDefault::IsNewUser);
    t->onValueChanged.AddListener([self](bool on) {
      if (ADController* c = self.Get()) c->OnNewAccountChanged(on);
    });
  }
  if (platform::Dropdown* d = languagesDropdown.Get()) {
    std::vector<std::string> options(kLanguageOptions.begin(), kLanguageOptions.end());
    d->ClearOptions();
    d->AddOptions(options);
    d->SetValueWithoutNotify(static_cast<int>(frame::LanguageManager::Ins().GetCountryCode()));
    d->onValueChanged.AddListener([self](int index) {
      if (ADController* c = self.Get()) c->OnLanguageChanged(index);
    });
  }
  reward::QnCurrencyMallModel::SetGameLevel(kStartGameLevel);
}

void ADController::OnDestroy() {
  if (tokens_.score) reward::ScoreInfoSys::scoreSyncListener.Remove(tokens_.score);
  if (tokens_.balance) reward::UserScoreInfo::balanceChanged.Remove(tokens_.balance);
  if (tokens_.gameCoin) reward::QnCurrencyMallModel::scoreSyncListener.Remove(tokens_.gameCoin);
  tokens_ = {};
}

void ADController::SetText(platform::Ref<platform::Text>& text, double value) {
  if (platform::Text* t = text.Get()) t->SetText(reward::DoubleExtensions::ToCurrencyString(value, true));
}

void ADController::OnOfflineEdited(const std::string& text) {
  if (std::optional<std::int64_t> seconds = ParseInteger(text)) {
    platform::Log::Info("ADController: offline interval " + std::to_string(*seconds) + " s");
    return;
  }
  platform::Log::Error("ADController: the offline interval is not an integer: " + text);
  reward::QnToastView::Show(std::string(kOfflineToast), false, kOfflineToastSeconds);
}

void ADController::OnPrdidEdited(const std::string& text) {
  reward::SDKConfig::Instance().loginConfig.prdid = text;
  platform::Log::Info("ADController: prdid " + text);
}

void ADController::OnVersionEdited(const std::string& text) {
  // The field takes digits only; a text typed around it (or a lone sign) is not a version.
  if (!ParseInteger(text)) {
    platform::Log::Error("ADController: the version is not an integer: " + text);
    if (platform::InputField* in = versionInput.Get())
      in->SetTextWithoutNotify(reward::SDKConfig::Instance().loginConfig.cversion);
    return;
  }
  reward::SDKConfig::Instance().loginConfig.cversion = text;
  platform::Log::Info("ADController: cversion " + text);
}

void ADController::OnDebugChanged(bool on) {
  reward::SDKConfig::Instance().loginConfig.isDebug = on;
  platform::Log::Info(std::string("ADController: isDebug ") + (on ? "true" : "false"));
}

void ADController::OnNewAccountChanged(bool on) {
  bridge::PlatformUtilDefault::IsNewUser = on;
}

void ADController::OnLanguageChanged(int index) {
  if (index < 0 || index >= static_cast<int>(kLanguageOptions.size())) return;
  frame::LanguageManager::Ins().ChangeLanguages(static_cast<frame::ECountryCode>(index));
}

void ADController::SDKInit() {
  reward::QnSDKCommon::ShowLoading();
  platform::Ref<ADController> self(this);
  reward::QnSDK::SDKInit(
      [self](const reward::LoginInfo&) {
        if (ADController* c = self.Get()) {
          c->OnLogin();
        } else {
          reward::QnSDKCommon::HideLoading();
        }
      },
      [] { reward::QnSDKCommon::HideLoading(); }, true);
}

void ADController::OnLogin() {
  bridge::PlatformUtilDefault::IsNewUser = false;
  if (platform::Toggle* t = newAccountToggle.Get()) t->SetIsOnWithoutNotify(false);
  reward::QnSDKCommon::HideLoading();
  Invoke(kAfterLoginMethod, 0);
  if (platform::GameObject* a = AchievementEntrance.Get())
    a->SetActive(SwitchOn(reward::SceneType::Achievement));
  if (platform::Text* t = userIdText.Get()) {
    const reward::AccountDto& account = reward::FrameConst::loginInfo->accountDto;
    t->SetText(
        platform::text::StringFormat(kUserIdFormat, std::to_string(account.userId), account.countryCode));
  }
  for (auto& e : entrances)
    if (reward::QnEntrance* entrance = e.Get()) entrance->FlushUI();
  reward::QnPopUpAdModel::Instance().Show(nullptr);
  reward::QnAnnounceModel::Instance().Show(nullptr);
  reward::QnWeMediaAdModel::Instance().Show(nullptr);
  if (platform::RectTransform* f = feature.Get()) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(f);
}

void ADController::InitExtends() {
  for (auto& e : extendsEntrances)
    if (reward::QnExtendsEntrance* entrance = e.Get()) entrance->FlushUI();
  if (auto* e = NewcomerWelfareEntrance.Get()) e->FlushUI();
  if (auto* e = ChristmasTaskEntrance.Get()) e->FlushUI();
  if (auto* e = BonusPoolEntrance.Get()) e->FlushUI();
  if (auto* e = DailyBonusEntrance.Get()) e->FlushUI();
  if (auto* e = OldInvitedEntrance.Get()) e->FlushUI();
  if (auto* e = creditCardEntrance.Get()) e->FlushUI();
  if (auto* e = onlineShopEntrance.Get()) e->FlushUI();
  reward::cashout::SignInModel::Instance().Show(
      std::make_shared<NamedViewListener>(std::string(kSignInViewName)));
}

void ADController::OpenFloatBox() {
  reward::cashout::FloatModel::Instance().Show(
      {{-4, 0, 0}, {-1.5F, 2, 0}, {0.5F, 0, 0}, {2.24F, 1, 0}, {4, 0, 0}}, nullptr);
}

void ADController::OpenBubbleBox() {
  reward::cashout::BubbleModel::Instance().Show(platform::Vector3{0, 1, 0}, nullptr);
}

void ADController::OpenOfflineBox() {
  reward::cashout::OfflineBoxModel::Instance().Show(nullptr);
}

void ADController::OpenPopupBox() {
  reward::cashout::PopupBoxModel::Instance().ShowWithoutLoading(Logger(kPopupBoxTag));
}

void ADController::OpenScratchCard() {
  reward::cashout::ScratchCardModel::Instance().Show(Logger(kScratchCardTag));
}

void ADController::OpenSlot() {
  reward::cashout::SlotModel::Instance().Show(Logger(kSlotTag));
}

void ADController::OpenTurntable() {
  reward::cashout::TurntableModel::Instance().Show(Logger(kTurntableTag));
}

void ADController::OpenSignInView() {
  reward::cashout::SignInModel::Instance().Show(false, nullptr);
}

void ADController::OpenNoviceTask() {
  reward::NoviceTaskModel::Instance().Show(
      std::make_shared<NamedViewListener>(std::string(kNoviceTaskViewName)));
}

void ADController::OpenEnvelopeBox() {
  reward::NoviceTaskModel::Instance().Show(
      std::make_shared<NamedViewListener>(std::string(kNoviceTaskViewName)));
  reward::NoviceTaskModel::Instance().ShowBox();
}

void ADController::OpenNewcomerGuide() {
  reward::QnNewcomerWelfareModel::Instance().Show(Logger(kNewcomerTag));
}

void ADController::WithdrawPageBtn() {
  reward::QnLuckyDrawPhoneModel::Instance().Show(nullptr);
}

void ADController::OpenRateGuide() {
  reward::RateGuideModel::OpenRateGuide();
}

void ADController::OpenAchievement() {
  platform::Ref<ADController> self(this);
  reward::AchievementModel::Instance().GetData(
      false,
      [self](const std::shared_ptr<reward::OvData_Achievement>& data) {
        reward::AchievementModel::Instance().AdClick();
        platform::Log::Info("ADController: achievement position " +
                            std::to_string(AchievementStep(*data) + 1));
        ADController* c = self.Get();
        if (platform::Transform* view = c ? c->AchievementView.Get() : nullptr)
          platform::DOScale(*view, 1.0F, 0.1F);
      },
      [](const std::string&) {});
}

void ADController::ReachAchievement() {
  reward::AchievementModel::Instance().AdSuccess();
  platform::Ref<ADController> self(this);
  reward::AchievementModel::Instance().ReachReward(
      false,
      [self](const std::shared_ptr<reward::OvData_Achievement>& data) {
        std::int32_t step = AchievementStep(*data);
        if (step == 0 && !data->config.scores.empty())
          step = static_cast<std::int32_t>(data->config.scores.size());
        platform::Log::Info("ADController: achievement reached at " + std::to_string(step));
        ADController* c = self.Get();
        if (platform::Transform* view = c ? c->AchievementView.Get() : nullptr)
          platform::DOScale(*view, 0.0F, 0.1F);
        reward::cashout::SettlementModel::Show(data, reward::SceneType::Achievement, Logger(kAchievementTag));
      },
      [](const std::string&) {});
}

void ADController::AdPlay() {
  using reward::adCallbackType;
  reward::AdModel::Play(std::string(kAdPlacement), reward::AdType::Interstitial,
                        reward::BannerType::size_smart,
                        {{adCallbackType::loadShow, [] {}},
                         {adCallbackType::loadFail, [] {}},
                         {adCallbackType::close, [] {}},
                         {adCallbackType::playFinish, [] {}}});
}

void ADController::ShowApplovinAdConfig() {
  bridge::PlatformUtil::GetInstance().ShowMediationDebugger();
  const platform::DateTime now = reward::TimeMgr::Instance().NowTime();
  platform::Log::Info("ADController: now " + reward::FrameConst::WriteInvariantDate(now) + ", local " +
                      reward::FrameConst::WriteInvariantDate(now.ToLocalTime()));
}

void ADController::RequireATT() {
  reward::QnSDK::RequestIDFA([](const std::string&) {});
}

std::optional<std::string> ADController::SysCodeAt(std::int32_t index, std::string_view caller) {
  const auto& rows = reward::SDKConfig::Instance().currencyConfig;
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) {
    platform::Log::Error("ADController: " + std::string(caller) + " has no currency at row " +
                         std::to_string(index) + " of " + std::to_string(rows.size()));
    return std::nullopt;
  }
  return rows[static_cast<std::size_t>(index)].sysCode;
}

void ADController::GetCoinConfigList() {
  reward::ScoreSysModel::GetCoinConfigList(
      [](const std::vector<reward::CoinSysConfig>& list) {
        for (const auto& config : list)
          platform::Log::Info("ADController: coin system " + config.sysCode + " " + config.configName);
      },
      [] {});
}

void ADController::GetUserCoinInfo() {
  const auto& rows = reward::SDKConfig::Instance().currencyConfig;
  platform::Ref<ADController> self(this);
  // The first currency's balance is the coin text, the second's the cash text; only the rows present.
  for (std::size_t i = 0; i < rows.size() && i < 2; ++i) {
    reward::ScoreSysModel::GetUserCoinInfo(
        rows[i].sysCode,
        [self, i](const reward::CoinSysModel& info) {
          ADController* c = self.Get();
          if (!c) return;
          c->SetText(i == 0 ? c->coinTxt : c->cashTxt, info.coin);
        },
        [] {});
  }
}

void ADController::GetUserCoinInfoSysCode() {
  const std::optional<std::string> sysCode = SysCodeAt(0, "GetUserCoinInfoSysCode");
  if (!sysCode) return;
  reward::ScoreSysModel::GetUserCoinInfoSysCode(
      *sysCode, std::string(kFirstCoinCode),
      [](const std::string& reply) { platform::Log::Info("ADController: coin code info " + reply); }, [] {});
}

void ADController::GenerateCoinSysCode() {
  const std::optional<std::string> sysCode = SysCodeAt(0, "GenerateCoinSysCode");
  if (!sysCode) return;
  reward::ScoreSysModel::GenerateCoinSysCode(
      *sysCode, [](const reward::CoinSysConfig&) {}, [] {});
}

void ADController::AddUserScore() {
  const std::optional<std::string> sysCode = SysCodeAt(0, "AddUserScore");
  if (!sysCode) return;
  reward::ScoreSysModel::AddUserScore(
      *sysCode, std::string(kFirstCoinCode), std::string(kScoreBackup), kScoreAmount,
      [](const reward::CoinSysCreditsModel&) {}, [] {});
}

void ADController::SubUserScore() {
  const std::optional<std::string> sysCode = SysCodeAt(0, "SubUserScore");
  if (!sysCode) return;
  // An addition under the second coin code: the test of a second rule.
  reward::ScoreSysModel::AddUserScore(
      *sysCode, std::string(kSecondCoinCode), std::string(kScoreBackup), kScoreAmount,
      [](const reward::CoinSysCreditsModel&) {}, [] {});
}

void ADController::AddCurrencyCoin() {
  reward::EnterSDKConfigManager::Instance().GetConfig(
      [](const std::optional<reward::QnEnterSdkConfig>& config) {
        if (config && config->needCustomCoin == 1) {
          reward::QnSDKCommon::ShowLoading();
          reward::CustomCoinModel::ReqAddCoin([](double) { reward::QnSDKCommon::HideLoading(); });
          return;
        }
        reward::QnCurrencyMallModel::SetGameCoin(reward::QnCurrencyMallModel::GameCoin() +
                                                 reward::QnCurrencyMallModel::GameCoinRate());
      });
}

void ADController::AddLevel() {
  reward::QnChristmasTaskModel::Instance().AddChristmasTaskLevel();
  reward::UserScoreInfo::AddNewcomerWelfareData(reward::UserScoreInfo::NewcomerWelfareTaskType::game_level,
                                                1);
  reward::UserScoreInfo::SetGameLevel(reward::UserScoreInfo::GameLevel() + 1);
}

void ADController::ReportEvent() {
  const std::string name(kReportEventName);
  reward::TrackModel::ReportEvent(
      name, {{name, name}}, [] { platform::Log::Info("ADController: report sent"); },
      [] { platform::Log::Info("ADController: report failed"); });
}

void ADController::ReportUserProfile() {
  reward::TrackModel::ReportUserProfile(
      {{std::string(kProfileKey), std::string(kProfileValue)}},
      [] { platform::Log::Info("ADController: user profile sent"); },
      [] { platform::Log::Info("ADController: user profile failed"); });
}

void ADController::Withdraw(std::int32_t configIndex) {
  if (configIndex == kNoWithdrawIndex || !SwitchOn(reward::SceneType::Balance)) return;
  const std::optional<std::string> sysCode = SysCodeAt(configIndex, "Withdraw");
  if (!sysCode) return;
  withdrawTest(*sysCode);
  reward::cashout::WithdrawModel::OpenWithdraw(*sysCode, [](const std::string&) {});
}

void ADController::WithdrawAt(const std::string& configIndex) {
  const std::optional<std::int64_t> index = ParseInteger(configIndex);
  if (!index || *index < INT32_MIN || *index > INT32_MAX) {
    platform::Log::Error("ADController: Withdraw needs a row number, not '" + configIndex + "'");
    return;
  }
  Withdraw(static_cast<std::int32_t>(*index));
}

void ADController::withdrawTest(const std::string& sysCode) {
  platform::json::Value body = {{std::string(kWrapperKey), {{std::string(kSysCodeKey), sysCode}}}};
  frame::StartRequest(frame::NetUtils::SendPostRequest(
                          reward::FrameConst::PayServerHost() + std::string(kWithdrawTestPath), body.dump(),
                          [](const std::string& text) {
                            const frame::envelope::Parts parts = frame::envelope::Split(text);
                            if (parts.code != 0)
                              platform::Log::Info("ADController: withdraw test refused: " +
                                                  (parts.error.empty() ? parts.msg : parts.error));
                          },
                          [](const std::string& error) {
                            platform::Log::Info("ADController: withdraw test failed: " + error);
                          }),
                      "ADController: withdraw test: ");
}

void ADController::withdrawAccountTest() {
  frame::StartRequest(frame::NetUtils::SendPostRequest(
                          reward::FrameConst::PayServerHost() + std::string(kAccountTestPath),
                          std::string(reward::LoginConfig::kCommonDefault), [](const std::string&) {},
                          [](const std::string& error) {
                            platform::Log::Info("ADController: account test failed: " + error);
                          }),
                      "ADController: account test: ");
}

std::string ADController::AttributionBody() {
  const platform::json::Value inner = {
      {std::string(kAttributionEventKey), std::string(kAttributionEventValue)},
      {std::string(kAttributionValueKey), std::string(kAttributionValue)}};
  const platform::json::Value outer = {
      {std::string(kAttributionInfoKey), inner.dump()},
      {std::string(kAttributionSourceKey), std::string(kAttributionOrigin)},
      {std::string(kAttributionChannelKey), std::string(kAttributionOrigin)}};
  return std::string(kAttributionPrefix) + outer.dump() + std::string(kAttributionSuffix);
}

void ADController::OnAttributionReply(const std::string& text) {
  const frame::envelope::Parts parts = frame::envelope::Split(text);
  if (parts.code != 0) {
    platform::Log::Info(std::string(kAttributionFailPrefix) +
                        (parts.error.empty() ? parts.msg : parts.error));
    return;
  }
  const reward::AccountDto account =
      reward::FrameConst::loginInfo ? reward::FrameConst::loginInfo->accountDto : reward::AccountDto{};
  platform::Log::Info("ADController: attribution uploaded for device " + account.deviceId + ", user " +
                      std::to_string(account.userId));
}

void ADController::OnAttributionFailure(const std::string& error) {
  platform::Log::Info(std::string(kAttributionFailPrefix) + error);
}

void ADController::UploadTransformInfo() {
  UploadTransformInfoAdjust();
}

void ADController::UploadTransformInfoAdjust() {
  frame::StartRequest(
      frame::NetUtils::SendPostRequest(
          reward::FrameConst::AttributionServerHost() + std::string(kAttributionPath), AttributionBody(),
          &ADController::OnAttributionReply, &ADController::OnAttributionFailure),
      "ADController: attribution upload: ");
}

void ADController::ChangeCountryCode() {
  const std::int64_t userId =
      reward::FrameConst::loginInfo ? reward::FrameConst::loginInfo->accountDto.userId : 0;
  if (userId < 1 || newCountryCode.empty()) {
    platform::Log::Info("ADController: no country change without a login and a country code");
    return;
  }
  using reward::RewardBridge;
  frame::ServerRequestOptions options;
  options.get = true;
  options.query =
      frame::QueryPairs{{std::string(RewardBridge::kCountrySourceKey), std::string(kCountrySourceValue)},
                        {std::string(RewardBridge::kUserIdKey), std::to_string(userId)},
                        {std::string(RewardBridge::kCountryKey), newCountryCode}};
  platform::Ref<ADController> self(this);
  const std::string country = newCountryCode;
  frame::StartRequest(
      frame::SendServerRequest<CountryReply>(
          reward::FrameConst::AccountServerHost() + std::string(RewardBridge::kAccountServerPath),
          std::string(),
          [self, country](const CountryReply&) {
            if (reward::FrameConst::loginInfo)
              reward::FrameConst::loginInfo->accountDto.countryCode = country;
            platform::Log::Info("ADController: country changed to " + country);
            if (ADController* c = self.Get()) c->SDKInit();
          },
          [](std::int64_t code, const std::string& msg) {
            if (code == frame::kNoReplyCode) {
              platform::Log::Info("ADController: country change failed: " + msg);
              return;
            }
            reward::QnSDKCommon::HideLoading();
            platform::Log::Info("ADController: country change refused: " + msg);
          },
          options),
      "ADController: country change: ");
}

}  // namespace devtools
