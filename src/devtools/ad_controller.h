#pragma once
// The developer scene's test bench: logs the reward layer in by hand, opens every reward feature
// from a button, runs the advertisement, coin-system, report, cash-out and attribution tests,
// moves the account to a typed country, and changes the login settings in memory before the next
// login. Its live texts follow the balances. Nothing else calls it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class Dropdown;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace platform

namespace reward {
class QnBonusPoolEntrance;
class QnChristmasTaskEntrance;
class QnDailyBonusEntrance;
class QnEntrance;
class QnExtendsEntrance;
class QnNewcomerWelfareEntrance;
class QnOldInvitedEntrance;
class QnOnlineShopEntrance;
namespace cashout {
class QnCreditCardEntrance;
}  // namespace cashout
}  // namespace reward

namespace devtools {

class ADController : public platform::Component {
 public:
  static void Bind(platform::Binding<ADController>& b);

  // One option per language of the reward layer, NONE to TR.
  static constexpr std::array<std::string_view, 17> kLanguageOptions = {
      "None",    "Русский", "Filipino",  "한국어",     "Melayu", "Português", "日本語",  "ไทย",   "Español",
      "Español", "Español", "Indonesia", "Tiếng Việt", "中文",   "हिन्दी",     "English", "Türkçe"};
  static constexpr std::int32_t kStartGameLevel = 100;
  // The login step runs this operation by name in the next frame.
  static constexpr std::string_view kAfterLoginMethod = "InitExtends";
  static constexpr std::string_view kUserIdFormat = "userId: {0}  country: {1}";
  static constexpr std::string_view kOfflineToast = "Not a number";
  static constexpr float kOfflineToastSeconds = 2;
  // Listener tags and fixed texts of the tests.
  static constexpr std::string_view kPopupBoxTag = "PopupBox";
  static constexpr std::string_view kScratchCardTag = "ScratchCard";
  static constexpr std::string_view kSlotTag = "Slot";
  static constexpr std::string_view kTurntableTag = "Turntable";
  static constexpr std::string_view kNewcomerTag = "NewcomerWelfare";
  static constexpr std::string_view kAchievementTag = "Achievement";
  static constexpr std::string_view kAdPlacement = "devtools";
  static constexpr std::string_view kFirstCoinCode = "COIN";
  static constexpr std::string_view kSecondCoinCode = "COIN_SUB";
  static constexpr std::string_view kScoreBackup = "devtools";
  static constexpr double kScoreAmount = 1000;
  static constexpr std::string_view kReportEventName = "devtools_event";
  static constexpr std::string_view kProfileKey = "devtools";
  static constexpr std::string_view kProfileValue = "profile";
  // Withdraw's index that does nothing.
  static constexpr std::int32_t kNoWithdrawIndex = 3;
  static constexpr std::string_view kAttributionFailPrefix = "ADController: attribution upload failed: ";

  // Editor-set fields.
  platform::Ref<platform::InputField> offlineInternal;
  platform::Ref<platform::InputField> prdidInput;
  platform::Ref<platform::InputField> versionInput;
  platform::Ref<platform::InputField> countryInput;
  platform::Ref<platform::Toggle> debugToggle;
  platform::Ref<platform::Toggle> newAccountToggle;
  platform::Ref<platform::Dropdown> languagesDropdown;
  platform::Ref<platform::Text> userIdText;
  platform::Ref<platform::GameObject> AchievementEntrance;
  std::vector<platform::Ref<reward::QnEntrance>> entrances;
  std::vector<platform::Ref<reward::QnExtendsEntrance>> extendsEntrances;
  platform::Ref<reward::QnNewcomerWelfareEntrance> NewcomerWelfareEntrance;
  platform::Ref<reward::QnChristmasTaskEntrance> ChristmasTaskEntrance;
  platform::Ref<reward::QnBonusPoolEntrance> BonusPoolEntrance;
  platform::Ref<reward::QnDailyBonusEntrance> DailyBonusEntrance;
  platform::Ref<reward::QnOldInvitedEntrance> OldInvitedEntrance;
  platform::Ref<reward::cashout::QnCreditCardEntrance> creditCardEntrance;
  platform::Ref<reward::QnOnlineShopEntrance> onlineShopEntrance;
  platform::Ref<platform::RectTransform> feature;
  platform::Ref<platform::Transform> AchievementView;
  platform::Ref<platform::Text> cashTxt;
  platform::Ref<platform::Text> coinTxt;
  platform::Ref<platform::Text> diamondTxt;
  platform::Ref<platform::Text> currentCoinTxt;

  // The text typed into the country input.
  std::string newCountryCode;

  void Start() override;
  void OnDestroy() override;
  // A copy holds no handlers of its own yet.
  void OnCloned(const platform::CloneMap&) override { tokens_ = {}; }

  // The operations of the buttons.
  void SDKInit();
  void InitExtends();
  void OpenFloatBox();
  void OpenBubbleBox();
  void OpenOfflineBox();
  void OpenPopupBox();
  void OpenScratchCard();
  void OpenSlot();
  void OpenTurntable();
  void OpenSignInView();
  void OpenNoviceTask();
  void OpenEnvelopeBox();
  void OpenNewcomerGuide();
  void WithdrawPageBtn();
  void OpenRateGuide();
  void OpenAchievement();
  void ReachAchievement();
  void AdPlay();
  void ShowApplovinAdConfig();
  void RequireATT();
  void GetCoinConfigList();
  void GetUserCoinInfo();
  void GetUserCoinInfoSysCode();
  void GenerateCoinSysCode();
  void AddUserScore();
  void SubUserScore();
  void AddCurrencyCoin();
  void AddLevel();
  void ReportEvent();
  void ReportUserProfile();
  void Withdraw(std::int32_t configIndex);
  // The button form: the index as text; a text that is not an integer sends nothing.
  void WithdrawAt(const std::string& configIndex);
  void withdrawTest(const std::string& sysCode);
  void withdrawAccountTest();
  void UploadTransformInfo();
  void UploadTransformInfoAdjust();
  void ChangeCountryCode();

  // The inputs' steps.
  void OnOfflineEdited(const std::string& text);
  void OnPrdidEdited(const std::string& text);
  void OnVersionEdited(const std::string& text);
  void OnCountryEdited(const std::string& text) { newCountryCode = text; }
  void OnDebugChanged(bool on);
  void OnNewAccountChanged(bool on);
  void OnLanguageChanged(int index);

  // The attribution upload's body, and what its reply does.
  static std::string AttributionBody();
  static void OnAttributionReply(const std::string& text);
  static void OnAttributionFailure(const std::string& error);
  // The sys code of the currency row, or none after one error line.
  static std::optional<std::string> SysCodeAt(std::int32_t index, std::string_view caller);

 private:
  void OnLogin();
  void SetText(platform::Ref<platform::Text>& text, double value);

  struct Tokens {
    platform::ActionToken score = 0;
    platform::ActionToken balance = 0;
    platform::ActionToken gameCoin = 0;
  };
  Tokens tokens_;
};

}  // namespace devtools
