#pragma once
// The rating dialog: the server decides whether it may appear and what it says, local counters
// limit it per day and in all, and once confirmed it never comes back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/data/json.h"
#include "reward/core/qn_common_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace platform

namespace reward {

struct QnRateModel {
  std::string prdId;
  std::string appleId;
  std::string title;
  std::string content;
  std::string versionLimit;
  std::int32_t dayLimit = 0;
  std::int32_t totalLimit = 0;
  std::int32_t status = 0;
  BG_RECORD(QnRateModel, prdId, appleId, title, content, versionLimit, dayLimit, totalLimit, status)
};

class QnRateView : public QnCommonView {
 public:
  static void Bind(platform::Binding<QnRateView>& b);

  static constexpr std::string_view kRatePath = "/app/rate/config";
  static constexpr std::string_view kRateBody = "{}";
  static constexpr std::string_view kStoreLinkPrefix = "https://play.google.com/store/apps/details?id=";
  static constexpr std::string_view kToastKey = "rate_thanks";
  static constexpr float kToastSeconds = 2.0f;
  static constexpr std::string_view kRatedKey = "QnRateView.rated";
  static constexpr std::string_view kDayKey = "QnRateView.day";
  static constexpr std::string_view kDayCountKey = "QnRateView.dayCount";
  static constexpr std::string_view kTotalCountKey = "QnRateView.totalCount";

  static std::optional<QnRateModel> rateModel;
  static std::int32_t dayCount;
  static std::int32_t totalCount;

  platform::Ref<platform::Button> btn_close;
  platform::Ref<platform::Button> btn_ok;
  std::vector<platform::Ref<platform::Image>> img_stars;
  std::shared_ptr<platform::Sprite> img_star;
  std::shared_ptr<platform::Sprite> img_star_grey;
  platform::Ref<platform::Text> titleText;
  platform::Ref<platform::Text> contentText;
  std::int32_t rateStar = 5;

  // Asks the server and opens the dialog when it and the local limits allow; every refusal is
  // quiet.
  static void ShowView();
  // The store id escaped for the link: letters, digits, '.' and '_' stay, the rest is %XX.
  static std::string EscapeStoreId(std::string_view id);

  void OnStartClick(std::int32_t num);
  // The star buttons' bound call: the star number as text.
  void OnStarTapped(const std::string& num);
  void OnOKClick();

  void Awake() override;
  void Start() override;

 private:
  static void OnRateModel(const QnRateModel& model);
};

// The entry the game and the bridge use: the device's rating guide, which answers by opening the
// dialog.
class RateGuideModel {
 public:
  static void OpenRateGuide();
};

}  // namespace reward
