#pragma once
// The phone lottery's model: fetches the activity from the main server, fetches the coupon
// advertisement when the activity wants one, sends the coupon's impression ping, keeps the
// combined reply and opens the lottery screen; it also keeps the player's stored counters.
//
// No coupon is asked for when the activity's coupon switch is missing or not 1, when a visit to
// the coupon shop was confirmed today (`lazadaCount`), or without an advertising id (none, empty
// or the common default text). A found coupon's links get the device's tracking macro appended;
// when the macro call fails they stay as they are.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "reward/core/extends_view_model.h"
#include "reward/extensions/malls/lottery/lucky_draw_records.h"

namespace reward {

class QnLuckyDrawPhoneModel : public extends::ViewModel<QnLuckyDrawPhoneModel> {
 public:
  static constexpr std::string_view kLogPrefix = "QnLuckyDrawPhoneModel: ";

  // The prize names, set by the screen from the activity when it opens.
  std::string title1;
  std::string title2;

  QnLuckyDrawPhoneModel() { sceneType = ExtendsSceneType::LuckyDrawPhone; }

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  static void Lazada(bool isShowLazada, std::function<void(const LazadaBean&)> finish);

  // The last reply, when one came.
  const LuckyDrawData* Data() const;

  // The stored counters; each setter stores at once.
  static std::int32_t keyCount();
  static void SetKeyCount(std::int32_t value);
  static std::int32_t phonekey();
  static void SetPhonekey(std::int32_t value);
  static std::int32_t lazadakey();
  static void SetLazadakey(std::int32_t value);
  static std::int32_t lazadaCount();
  static void SetLazadaCount(std::int32_t value);
  static std::int32_t signCount();
  static void SetSignCount(std::int32_t value);
  static std::int32_t EveryDayDrawCount();
  static void SetEveryDayDrawCount(std::int32_t value);
  static std::int32_t _Year();
  static void Set_Year(std::int32_t value);
  static std::int32_t _Month();
  static void Set_Month(std::int32_t value);
  static std::int32_t _Day();
  static void Set_Day(std::int32_t value);
  static std::int32_t ActivityStartYear();
  static void SetActivityStartYear(std::int32_t value);
  static std::int32_t ActivityStartMonth();
  static void SetActivityStartMonth(std::int32_t value);
  static std::int32_t ActivityStartDay();
  static void SetActivityStartDay(std::int32_t value);
  static std::int32_t ActivityOverYear();
  static void SetActivityOverYear(std::int32_t value);
  static std::int32_t ActivityOverMonth();
  static void SetActivityOverMonth(std::int32_t value);
  static std::int32_t ActivityOverDay();
  static void SetActivityOverDay(std::int32_t value);

 private:
  void Fail();
};

}  // namespace reward
