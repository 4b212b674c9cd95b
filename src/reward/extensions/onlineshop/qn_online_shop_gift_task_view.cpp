/*
 * Runs the gift-task screen: task rows, overall progress, two countdowns, and the panels for
 * rules, address and reward. Start copies the model's state, sorts the tasks into slots by kind,
 * collects the row parts and ends with Init, which draws everything through UpdateBar and
 * UpdateTask. Claim and sign-in replies redraw their row from then on. Once progress reaches 1,
 * openRewardView leads to the address form or straight to OpenRewardView, which submits the
 * receiver details and shows the panel. Server, ad and picture callbacks hold references, because
 * the screen may close before they run.
 */
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "frame/locale/language_manager.h"
#include "frame/net/download_cache.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/data/random.h"
#include "platform/data/template.h"
#include "platform/text/culture.h"
#include "platform/text/date_format.h"
#include "platform/text/number_format.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/settlement_model.h"
#include "reward/core/ad_model.h"
#include "reward/core/ports.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/reward_audio.h"
#include "reward/core/sdk_config.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/onlineshop/online_shop_protocol.h"
#include "reward/extensions/onlineshop/online_shop_report.h"
#include "reward/extensions/onlineshop/online_shop_requests.h"
#include "reward/extensions/onlineshop/qn_online_shop_entrance.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_model.h"

namespace reward {

namespace {

namespace shop = onlineshop;
using Self = platform::Ref<QnOnlineShopGiftTaskView>;

// Numbers as the engine writes them by default: 7 significant digits for single precision, 15 for
// double, so that binary noise (0.15 * 100) does not show.
std::string Invariant(float value) {
  return platform::text::FormatNumber(value, "G7");
}
std::string Invariant(double value) {
  return platform::text::FormatNumber(value, "G15");
}
std::string Lang(std::string_view key) {
  return frame::LanguageManager::Ins().GetTextByKey(key);
}
// True when the text equals kCommonDefault, which this screen reads as no value, both for the
// stored receiver name and for a form field.
bool IsDefault(const std::string& text) {
  return text == LoginConfig::kCommonDefault;
}

// Null when the path or the component is absent, so a row may lack a part; the code that uses the
// part checks for it.
template <class T>
T* Child(platform::Transform& row, std::string_view path) {
  platform::Transform* found = row.Find(path);
  return found ? found->gameObject().GetComponent<T>() : nullptr;
}

// Skips a null component, so callers can pass the result of Get() unchecked.
void SetActive(platform::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

}  // namespace

void QnOnlineShopGiftTaskView::Bind(platform::Binding<QnOnlineShopGiftTaskView>& b) {
  using V = QnOnlineShopGiftTaskView;
  b.Field("closeBtn", &V::closeBtn)
      .Field("infoBtn", &V::infoBtn)
      .Field("ruleBtn", &V::ruleBtn)
      .Field("countDown", &V::countDown)
      .Field("giftName", &V::giftName)
      .Field("giftIcons", &V::giftIcons)
      .Field("barValue", &V::barValue)
      .Field("bar", &V::bar)
      .Field("head", &V::head)
      .Field("task", &V::task)
      .Field("progress", &V::progress)
      .Field("ruleView", &V::ruleView)
      .Field("ruleSR", &V::ruleSR)
      .Field("rule", &V::rule)
      .Field("ruleOKBtn", &V::ruleOKBtn)
      .Field("addressView", &V::addressView)
      .Field("addressCloseBtn", &V::addressCloseBtn)
      .Field("addressOkBtn", &V::addressOkBtn)
      .Field("nameIF", &V::nameIF)
      .Field("phoneIF", &V::phoneIF)
      .Field("addressIF", &V::addressIF)
      .Field("rewardView", &V::rewardView)
      .Field("rewardIcon", &V::rewardIcon)
      .Field("_rewardName", &V::_rewardName)
      .Field("rewardCloseBtn", &V::rewardCloseBtn)
      .Field("rewardName", &V::rewardName)
      .Field("rewardPhone", &V::rewardPhone)
      .Field("rewardAddress", &V::rewardAddress)
      .Field("green", &V::green)
      .Field("tragetTime", &V::tragetTime);
}
BG_REGISTER_COMPONENT(QnOnlineShopGiftTaskView);

// The sign-in ad is placed under the name of the settlement scene type that is current when Go is
// called.
std::string QnOnlineShopGiftTaskView::SignInPlacement() {
  return ValueName(cashout::SettlementModel::sceneType);
}

std::string QnOnlineShopGiftTaskView::GiftId() const {
  return wTOnlineShop.goods ? OnlineShopReport::Gift(wTOnlineShop.goods->id)
                            : std::string(LoginConfig::kCommonDefault);
}

void QnOnlineShopGiftTaskView::Start() {
  // A copy: clearing or refetching the model's state does not change what this screen works with.
  if (const QnOnlineShop* kept = QnOnlineShopGiftTaskModel::Instance().Shop()) wTOnlineShop = *kept;
  // A gift already claimed shows its panel at once. The later openRewardView call in Init then
  // does nothing, because taked is not 0.
  if (wTOnlineShop.taked == 1) OpenRewardView();
  OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kShow, OnlineShopReport::kTaskPage,
                           Invariant(wTOnlineShop.curProgress), GiftId());
  platform::Log::Info(
      "QnOnlineShopGiftTaskView: " + platform::json::Write(platform::json::ToValue(wTOnlineShop)) +
      ", tasks " + std::to_string(wTOnlineShop.taskList.size()));

  Self self(this);
  // The server's order does not matter, since the kind picks the slot. An unknown kind is dropped,
  // and of two tasks of one kind the first stays.
  for (const OnlineShopTaskList& item : wTOnlineShop.taskList) {
    const std::optional<std::size_t> slot = shop::SlotOfKind(item.gameCode);
    if (!slot) continue;
    if (onlineShopTaskLists[*slot]) {
      platform::Log::Warning("QnOnlineShopGiftTaskView: a second " + item.gameCode + " task is ignored");
      continue;
    }
    onlineShopTaskLists[*slot] = item;
  }
  for (std::size_t j = 0; j < rows.size(); ++j) {
    platform::Transform* row = task ? task->Find(std::string(kRowPrefix) + std::to_string(j)) : nullptr;
    // A slot whose row is missing from the layout keeps its references empty, and the methods
    // below check each one before use.
    if (!row) continue;
    rows[j] = &row->gameObject();
    dess[j] = Child<platform::Text>(*row, kDesName);
    bars[j] = Child<platform::Image>(*row, kBarName);
    values[j] = Child<platform::Text>(*row, kValueName);
    claimBtns[j] = Child<platform::Button>(*row, kClaimName);
    goBtns[j] = Child<platform::Button>(*row, kGoName);
    finishedBtns[j] = Child<platform::Button>(*row, kFinishedName);
    if (platform::Transform* cd = row->Find(kCountDownName)) countDowns[j] = &cd->gameObject();
    countDownTexts[j] = Child<platform::Text>(*row, kCountDownTextName);
    addValues[j] = Child<platform::Text>(*row, kAddValueName);
    // A row without a task is hidden, and Init does not touch it.
    row->gameObject().SetActive(onlineShopTaskLists[j].has_value());
    // The handlers capture the slot number, not the task, so a later click acts on whatever task a
    // claim reply has put into the slot.
    const int n = static_cast<int>(j);
    if (platform::Button* claim = claimBtns[j].Get()) {
      claim->onClick.AddListener([self, n] {
        if (QnOnlineShopGiftTaskView* view = self.Get()) view->Claim(n);
      });
    }
    if (platform::Button* go = goBtns[j].Get()) {
      go->onClick.AddListener([self, n] {
        if (QnOnlineShopGiftTaskView* view = self.Get()) view->Go(n);
      });
    }
  }

  platform::WireClick(closeBtn, *this, &QnOnlineShopGiftTaskView::OnCloseClick);
  platform::WireClick(infoBtn, *this, &QnOnlineShopGiftTaskView::OnInfoClick);
  platform::WireClick(addressCloseBtn, *this, &QnOnlineShopGiftTaskView::OnAddressClose);
  platform::WireClick(addressOkBtn, *this, &QnOnlineShopGiftTaskView::OnAddressOk);
  platform::WireClick(ruleBtn, *this, &QnOnlineShopGiftTaskView::OnRuleClick);
  platform::WireClick(ruleOKBtn, *this, &QnOnlineShopGiftTaskView::OnRuleOk);
  if (platform::Text* text = rule.Get()) {
    std::string joined;
    // The rule texts have keys numbered 1 to 5, and the separator goes between texts, not before
    // the first.
    for (int i = 1; i <= 5; ++i) {
      if (i > 1) joined += kRuleSeparator;
      joined += Lang(std::string(kRuleKeyPrefix) + std::to_string(i));
    }
    text->SetText(joined);
  }

  const std::string image = wTOnlineShop.goods ? wTOnlineShop.goods->image : std::string();
  for (const platform::Ref<platform::Image>& icon : giftIcons) {
    platform::Ref<platform::Image> picture = icon;
    frame::RemoteImageLoader::SetImage(image, picture.Get(), LoginConfig::kCommonDefault, [picture] {
      if (platform::Image* p = picture.Get()) p->gameObject().SetActive(true);
    });
  }
  // Seeds the count that Update lowers. The text is written here once because Update writes
  // nothing until its first full step has passed.
  updateTime = static_cast<float>(wTOnlineShop.leftTime);
  TimingEvent(wTOnlineShop.leftTime);

  const std::string title = wTOnlineShop.goods ? wTOnlineShop.goods->title : std::string();
  if (platform::Text* name = giftName.Get()) name->SetText(title);
  if (platform::Text* name = _rewardName.Get()) name->SetText(title);
  frame::RemoteImageLoader::SetImage(image, rewardIcon.Get(), LoginConfig::kCommonDefault, {});
  platform::WireClick(rewardCloseBtn, *this, &QnOnlineShopGiftTaskView::OnRewardClose);
  // Comes last because UpdateTask draws through the row references and slots gathered above.
  Init();
}

void QnOnlineShopGiftTaskView::Init() {
  UpdateBar(wTOnlineShop.curProgress, wTOnlineShop.progressGrade);
  // Besides checking for a full bar, this records the progress that OnAddressOk reads later.
  openRewardView(wTOnlineShop.curProgress, wTOnlineShop.taked);
  for (std::size_t j = 0; j < onlineShopTaskLists.size(); ++j) {
    if (onlineShopTaskLists[j]) UpdateTask(*onlineShopTaskLists[j], static_cast<int>(j));
  }
}

// value is a fraction of the whole, so 0.15 fills 15 percent of the bar and reads as 15 before the
// suffix.
void QnOnlineShopGiftTaskView::UpdateBar(float value, std::int32_t progressGrade) {
  if (platform::Image* fill = bar.Get()) fill->fillAmount = value;
  if (platform::Text* text = barValue.Get())
    text->SetText(Invariant(value * 100) + std::string(kPercentSuffix));
  // The marker moves in a straight line with the bar: x is -kHeadStart at 0 and kHeadSpan -
  // kHeadStart at 1. Green uses it as the sprites' goal.
  if (platform::Transform* marker = head.Get())
    marker->SetLocalPosition({value * kHeadSpan - kHeadStart, kHeadY, 0});
  if (platform::Text* text = progress.Get()) {
    // The grade's language key is the prefix followed by the grade plus 10, so grade 2 looks up
    // number 12.
    text->SetText(Lang(kGradeKey) + std::string(kGradeSeparator) +
                  Lang(std::string(kGradeKeyPrefix) + std::to_string(progressGrade + 10)) +
                  std::string(kGradeClose));
  }
}

// Draws one task into row j and, on the way, updates what other methods share: inviteIndex,
// signInIndex, signInLevel and the list of finished kinds. Start's slots and claim replies both
// come through here, so it must stand being called again for the same kind.
void QnOnlineShopGiftTaskView::UpdateTask(const OnlineShopTaskList& item, int j) {
  if (j < 0 || j >= static_cast<int>(rows.size())) return;
  const auto at = static_cast<std::size_t>(j);
  if (platform::Text* des = dess[at].Get()) des->SetText(item.title);
  // The level task is measured against the player's live game level; the other kinds use the count
  // the server sent.
  const bool isLevel = item.gameCode == shop::kTaskKinds[shop::kGameLevelSlot];
  const std::int32_t current = isLevel ? UserScoreInfo::GameLevel() : item.currentLevel;
  // A zero target would divide by zero, so the bar stays empty.
  const float fill = item.levels != 0 ? static_cast<float>(current) / static_cast<float>(item.levels) : 0.0F;
  if (platform::Image* rowBar = bars[at].Get()) rowBar->fillAmount = fill;
  if (platform::Text* value = values[at].Get()) {
    value->SetText(Invariant(static_cast<float>(current)) + std::string(kProgressSeparator) +
                   Invariant(static_cast<float>(item.levels)));
  }
  // Go tells the invite and sign-in rows from the others by these indexes, and the sign-in
  // countdown finds its row the same way.
  if (item.gameCode == shop::kTaskKinds[shop::kInviteSlot]) inviteIndex = j;
  if (item.gameCode == shop::kTaskKinds[shop::kSignInSlot]) {
    signInIndex = j;
    signInLevel = item.levels;
  }
  if (platform::Text* add = addValues[at].Get()) {
    add->SetText(std::string(kAddPrefix) + Invariant(item.addProgress * 100) + std::string(kPercentSuffix));
  }
  // At 7 of 10 the row offers Go; from 10 of 10 it offers Claim.
  const bool complete = current >= item.levels;
  platform::Button* claim = claimBtns[at].Get();
  platform::Button* go = goBtns[at].Get();
  platform::Button* finished = finishedBtns[at].Get();
  platform::Text* add = addValues[at].Get();
  // The row is finished only when no step follows (next is -1) and this one is taken. A task with
  // a further step keeps offering Claim or Go even if taked is 1.
  if (item.next == -1 && item.taked == 1) {
    SetActive(claim, false);
    SetActive(go, false);
    SetActive(finished, true);
    SetActive(add, false);
    // Counts each finished kind once, however often its row is redrawn. The invite task is left
    // out because its own visibility depends on this count.
    if (item.gameCode != shop::kTaskKinds[shop::kInviteSlot] &&
        std::find(typeList.begin(), typeList.end(), item.gameCode) == typeList.end()) {
      typeList.push_back(item.gameCode);
    }
  } else {
    SetActive(claim, complete);
    SetActive(go, !complete);
    SetActive(finished, false);
    if (item.next == -1) SetActive(add, true);
  }

  if (wTOnlineShop.signLeftTime >= 1) signInTotalTime = static_cast<float>(wTOnlineShop.signLeftTime);
  platform::GameObject* cd = countDowns[at].Get();
  // The countdown belongs to the sign-in row, and shows there only while time is left and the
  // target is not reached; it is hidden in the other rows.
  if (signInTotalTime > 0 && item.gameCode == shop::kTaskKinds[shop::kSignInSlot]) {
    if (cd) cd->SetActive(!complete);
    SignInTimingEvent(static_cast<int>(signInTotalTime));
  } else if (cd) {
    cd->SetActive(false);
  }
  // The invite row appears once three other kinds are finished; with two it stays hidden. The
  // check runs on every redraw because the third finish can come from a different row.
  if (inviteIndex != -1) {
    if (platform::GameObject* inviteRow = rows[static_cast<std::size_t>(inviteIndex)].Get())
      inviteRow->SetActive(typeList.size() == 3);
  }
}

// Sends the claim for the task now in slot n. The row, the overall progress and a possible reward
// step all follow from the reply; nothing changes on screen before it.
void QnOnlineShopGiftTaskView::Claim(int n) {
  if (n < 0 || n >= static_cast<int>(onlineShopTaskLists.size())) return;
  const std::optional<OnlineShopTaskList>& item = onlineShopTaskLists[static_cast<std::size_t>(n)];
  if (!item) return;
  // A claim reply can leave an unknown kind in the first slot; such a task is still claimed but
  // not reported.
  if (shop::SlotOfKind(item->gameCode)) {
    OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kClick,
                             OnlineShopReport::TaskElement(item->gameCode), OnlineShopReport::kClaim,
                             GiftId());
  }
  Self self(this);
  OnlineShopRequests::ReqUpdateTask(item->id, [self, n](const OnlineShopUpdateTask& reply) {
    QnOnlineShopGiftTaskView* view = self.Get();
    if (!view) return;
    // A kind the client does not know takes the first slot.
    const std::size_t slot = shop::SlotOfKind(reply.onlineShopTask.gameCode).value_or(0);
    view->onlineShopTaskLists[slot] = reply.onlineShopTask;
    view->UpdateTask(reply.onlineShopTask, static_cast<int>(slot));
    // Kept in step with the bar so that the screen's copy does not go on holding the progress from
    // before the claim.
    view->wTOnlineShop.curProgress = reply.curProgress;
    view->wTOnlineShop.progressGrade = reply.progressGrade;
    view->UpdateBar(reply.curProgress, reply.progressGrade);
    // The 0 leaves the decision to the progress alone: a claim that brings it to 1 goes straight
    // on to the address form or the submission.
    view->openRewardView(reply.curProgress, 0);
    // The sprites start from the button that was tapped, which is row n even if the reply was put
    // into another slot. UpdateBar has run by now, so they fly to the marker's new place.
    if (platform::Button* button = view->claimBtns[static_cast<std::size_t>(n)].Get())
      view->Green(button->transform());
  });
}

// Sends the player to where the task is done. The sign-in row plays a reward ad, the invite row
// asks two other scenes to show and leaves this one open, and the remaining rows close this
// screen.
void QnOnlineShopGiftTaskView::Go(int n) {
  if (n < 0 || n >= static_cast<int>(onlineShopTaskLists.size())) return;
  const std::optional<OnlineShopTaskList>& item = onlineShopTaskLists[static_cast<std::size_t>(n)];
  if (item && shop::SlotOfKind(item->gameCode)) {
    OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kClick,
                             OnlineShopReport::TaskElement(item->gameCode), OnlineShopReport::kGo, GiftId());
  }
  if (n == signInIndex) {
    Self self(this);
    // Shared by the three callbacks, which outlive this call. Either finish event sets it, and the
    // close event asks for the sign-in only if it is set, so an ad closed early earns no sign-in.
    auto rewarded = std::make_shared<bool>(false);
    AdModel::Callbacks callbacks;
    callbacks[adCallbackType::playFinish] = [rewarded] { *rewarded = true; };
    callbacks[adCallbackType::rewardFinish] = [rewarded] { *rewarded = true; };
    callbacks[adCallbackType::close] = [self, rewarded] {
      if (!*rewarded) return;
      OnlineShopRequests::ReqSignIn([self](const OnlinesShopSignIn& signIn) {
        QnOnlineShopGiftTaskView* view = self.Get();
        if (!view) return;
        // Stored first because SignInUpdateData draws from this member and not from an argument.
        view->onlinesShopSignIn = signIn;
        view->SignInUpdateData();
        view->signInTotalTime = static_cast<float>(signIn.signLeftTime);
      });
    };
    AdModel::Play(SignInPlacement(), AdType::reward, BannerType::size_smart, std::move(callbacks));
  } else if (n != inviteIndex) {
    CloseView();
  } else {
    ports::ExtendsModelShow(ExtendsSceneType::FriendRebate)(nullptr);
    ports::ExtendsModelShow(ExtendsSceneType::OldInvited)(nullptr);
  }
}

// Redraws the sign-in row from a sign-in reply. It needs signInIndex and signInLevel, which
// UpdateTask sets, and does nothing while the index is out of range.
void QnOnlineShopGiftTaskView::SignInUpdateData() {
  if (signInIndex < 0 || signInIndex >= static_cast<int>(rows.size())) return;
  const auto at = static_cast<std::size_t>(signInIndex);
  // Capped at exactly 1, which the equality tests below rely on: 3 of 7 days gives about 0.43 and
  // offers Go, while 7 or 8 of 7 gives 1 and offers Claim. A zero target counts as reached.
  const float fill =
      signInLevel != 0
          ? std::min(static_cast<float>(onlinesShopSignIn.signDays) / static_cast<float>(signInLevel), 1.0F)
          : 1.0F;
  if (platform::Image* rowBar = bars[at].Get()) rowBar->fillAmount = fill;
  if (platform::Text* value = values[at].Get()) {
    value->SetText(std::to_string(onlinesShopSignIn.signDays) + std::string(kProgressSeparator) +
                   Invariant(static_cast<float>(signInLevel)));
  }
  SetActive(claimBtns[at].Get(), fill == 1.0F);
  SetActive(goBtns[at].Get(), fill != 1.0F);
}

void QnOnlineShopGiftTaskView::Update() {
  // No time is added while this is false, so both counts stand still and do not catch up
  // afterwards.
  if (!QnOnlineShopGiftTaskModel::Instance().isStar) return;
  // Every frame counts and a step keeps what lies past it, so both counts keep to the clock.
  const float dt = platform::Time::deltaTime();
  _time += dt;
  // The step must be above zero, or the loop would never end. With a step of 0.5, a frame of 1.2
  // seconds starting from 0 takes two steps and leaves 0.2 for the next frame.
  while (tragetTime > 0 && _time >= tragetTime) {
    _time -= tragetTime;
    updateTime -= tragetTime;
    // The cast drops the fraction, so 59.5 seconds left reads as 59.
    TimingEvent(static_cast<int>(updateTime));
  }
  // Without a sign-in row the index stays negative and its clock does not run. This count moves in
  // whole seconds, whatever the event's step is.
  if (signInIndex >= 0) {
    signInTime += dt;
    while (signInTime >= 1) {
      signInTime -= 1;
      signInTotalTime -= 1;
      SignInTimingEvent(static_cast<int>(signInTotalTime));
    }
  }
}

void QnOnlineShopGiftTaskView::TimingEvent(int time) {
  if (platform::Text* text = countDown.Get()) text->SetText(Lang(kCountDownKey) + TimeText(time, false));
}

// The text belongs to the sign-in row, so until UpdateTask has found that row there is nowhere to
// write it.
void QnOnlineShopGiftTaskView::SignInTimingEvent(int time) {
  if (signInIndex < 0 || signInIndex >= static_cast<int>(rows.size())) return;
  if (platform::Text* text = countDownTexts[static_cast<std::size_t>(signInIndex)].Get())
    text->SetText(TimeText(time, true));
}

// flag picks the sign-in format; otherwise the event's format is used.
std::string QnOnlineShopGiftTaskView::TimeText(int time, bool flag) {
  _str = std::string(flag ? kSignInFormat : kEventFormat);
  // A count past zero reads as zero.
  const platform::TimeSpan span = platform::TimeSpan::FromSeconds(std::max(time, 0));
  return platform::text::FormatTimeSpan(span, _str);
}

// Sends kGreenCount sprites from origin to the progress marker and reuses those that have landed.
// Without the template or the marker it does nothing.
void QnOnlineShopGiftTaskView::Green(const platform::Transform& origin) {
  platform::GameObject* tmpl = green.Get();
  platform::Transform* target = head.Get();
  if (!tmpl || !target) return;
  Self self(this);
  platform::Random& random = platform::Random::Current();
  for (int i = 0; i < kGreenCount; ++i) {
    platform::GameObject* sprite = nullptr;
    // Takes landed sprites from the back and passes over destroyed ones. The last entry is never
    // taken: with three live ones in the pool, two are reused, one stays, and the rest are
    // created.
    while (greens.size() >= 2 && !sprite) {
      sprite = greens.back().Get();
      greens.pop_back();
    }
    // A new sprite goes under the template's own parent, next to it.
    if (!sprite) sprite = platform::Instantiate(*tmpl, tmpl->transform().parent());
    if (!sprite) continue;
    sprite->SetActive(true);
    platform::Transform& t = sprite->transform();
    const platform::Vector3 from = origin.position();
    t.SetPosition(from);
    const platform::Vector3 spread{random.Range(-1.0F, 1.0F), random.Range(-1.0F, 1.0F), 0};
    platform::Ref<platform::GameObject> flying(sprite);
    platform::Sequence seq = platform::Tweening::Sequence();
    // Each sprite scatters by up to 1 on both axes, waits 0.1 seconds and flies to the marker, 0.4
    // to 0.7 seconds in all. The goal is read now, so a marker that moves later is not followed.
    // The random times keep the sprites from landing together.
    seq.Append(platform::DOMove(t, from + spread, random.Range(0.1F, 0.2F)).SetEase(platform::Ease::Linear))
        .AppendInterval(0.1F)
        .Append(
            platform::DOMove(t, target->position(), random.Range(0.2F, 0.4F)).SetEase(platform::Ease::Linear))
        .SetTarget(&t)
        .OnComplete([self, flying] {
          // A sprite joins the pool only here, after it has landed and been hidden, so Green does
          // not pick one that is still flying.
          QnOnlineShopGiftTaskView* view = self.Get();
          platform::GameObject* done = flying.Get();
          if (!view || !done) return;
          if (AudioManager* audio = AudioManager::Instance.Get())
            audio->SoundPlay(SoundNameText(SoundName::OnlineShopReward), 1);
          done->SetActive(false);
          view->greens.push_back(flying);
        });
  }
}

// Decides whether the gift can be claimed now. It differs from OpenRewardView by its first letter
// only: this one checks and chooses, that one submits.
void QnOnlineShopGiftTaskView::openRewardView(float value, std::int32_t taked) {
  // Stored before the early return, because OnAddressOk needs the latest progress even when the
  // bar is not full.
  _value = value;
  platform::Log::Info("QnOnlineShopGiftTaskView: completion " + Invariant(value) + ", taked " +
                      std::to_string(taked));
  if (value < 1 || taked != 0) return;
  // The name alone stands for all three details, since OnAddressOk stores them together or not at
  // all.
  if (IsDefault(QnOnlineShopEntrance::ReceiverName())) {
    OpenAddressView();
  } else {
    OpenRewardView();
  }
}

void QnOnlineShopGiftTaskView::OpenAddressView() {
  if (platform::GameObject* form = addressView.Get()) form->SetActive(true);
  OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kShow,
                           OnlineShopReport::kAddressForm, LoginConfig::kCommonDefault, GiftId());
}

// A claimed gift goes to OpenRewardView, so its details cannot be edited here. Before that the
// form opens with the stored details filled in, at any progress.
void QnOnlineShopGiftTaskView::OnInfoClick() {
  if (wTOnlineShop.taked == 1) {
    OpenRewardView();
    return;
  }
  if (platform::InputField* f = nameIF.Get()) f->SetText(QnOnlineShopEntrance::ReceiverName());
  if (platform::InputField* f = phoneIF.Get()) f->SetText(QnOnlineShopEntrance::ReceiverPhoneNumber());
  if (platform::InputField* f = addressIF.Get()) f->SetText(QnOnlineShopEntrance::ReceiverAddress());
  OpenAddressView();
  OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kClick,
                           OnlineShopReport::kInfoButton, LoginConfig::kCommonDefault,
                           LoginConfig::kCommonDefault);
}

void QnOnlineShopGiftTaskView::OnAddressOk() {
  auto text = [](const platform::Ref<platform::InputField>& f) {
    return f.Get() ? f->text() : std::string(LoginConfig::kCommonDefault);
  };
  const std::string name = text(nameIF);
  const std::string phone = text(phoneIF);
  const std::string address = text(addressIF);
  // Counts the fields that hold a value. With name and phone but no address it is 2, so nothing is
  // stored and the form stays open.
  desNum = 0;
  for (const std::string* field : {&name, &phone, &address}) {
    if (!IsDefault(*field)) ++desNum;
  }
  if (desNum != 3) return;
  QnOnlineShopEntrance::SetReceiverName(name);
  QnOnlineShopEntrance::SetReceiverPhoneNumber(phone);
  QnOnlineShopEntrance::SetReceiverAddress(address);
  if (platform::GameObject* form = addressView.Get()) form->SetActive(false);
  OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kClick,
                           OnlineShopReport::kAddressForm, LoginConfig::kCommonDefault, GiftId());
  // Details may be entered long before the bar is full. They are then just stored, and
  // openRewardView submits them when progress reaches 1.
  if (_value >= 1) OpenRewardView();
}

void QnOnlineShopGiftTaskView::OnAddressClose() {
  if (platform::GameObject* form = addressView.Get()) form->SetActive(false);
}

// Sends the stored receiver details and shows the reward panel. For a claimed gift the panel does
// not wait for the reply; for an unclaimed one it opens only on success, and a failure gives a
// toast instead.
void QnOnlineShopGiftTaskView::OpenRewardView() {
  const std::string name = QnOnlineShopEntrance::ReceiverName();
  const std::string phone = QnOnlineShopEntrance::ReceiverPhoneNumber();
  const std::string address = QnOnlineShopEntrance::ReceiverAddress();
  if (wTOnlineShop.taked == 1) {
    // Claimed: the server holds the address. Details not restored yet (a reinstall whose saved
    // address has not come) would overwrite it with empty ones.
    if (IsDefault(name)) {
      platform::Log::Info("QnOnlineShopGiftTaskView: no stored receiver, the address is not sent again");
    } else {
      OnlineShopRequests::ReqSaveAddress(address, name, phone, {});
    }
    ShowRewardPanel();
    return;
  }
  // The submission claims the gift: the panel shows only once the server takes it.
  Self self(this);
  OnlineShopRequests::ReqSaveAddress(
      address, name, phone,
      [self] {
        if (QnOnlineShopGiftTaskView* view = self.Get()) view->ShowRewardPanel();
      },
      [self](const OnlineShopRequests::SubmitFailure& failure) {
        // A toast about this screen's submission is dropped once the screen is gone.
        if (!self.Get()) return;
        if (failure.noReply) {
          QnToastView::ShowNetworkError();
        } else {
          QnToastView::Show(Lang(kSubmitFailedKey));
        }
      });
}

// Reads the stored details afresh, so the panel shows what is stored when it opens, which may be
// later than the submission.
void QnOnlineShopGiftTaskView::ShowRewardPanel() {
  if (platform::Text* t = rewardName.Get()) t->SetText(QnOnlineShopEntrance::ReceiverName());
  if (platform::Text* t = rewardPhone.Get()) t->SetText(QnOnlineShopEntrance::ReceiverPhoneNumber());
  if (platform::Text* t = rewardAddress.Get()) t->SetText(QnOnlineShopEntrance::ReceiverAddress());
  if (platform::GameObject* panel = rewardView.Get()) panel->SetActive(true);
  OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kShow,
                           OnlineShopReport::kRewardPanel, LoginConfig::kCommonDefault, GiftId());
}

void QnOnlineShopGiftTaskView::OnRuleClick() {
  if (platform::GameObject* panel = ruleView.Get()) panel->SetActive(true);
  // Position 1 is the top, so the rules start at the first line even if they were scrolled down
  // before.
  if (platform::ScrollRect* sr = ruleSR.Get()) sr->SetVerticalNormalizedPosition(1);
  OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kShow,
                           OnlineShopReport::kRulePanel, LoginConfig::kCommonDefault, GiftId());
  OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kClick,
                           OnlineShopReport::kRuleButton, LoginConfig::kCommonDefault,
                           LoginConfig::kCommonDefault);
}

void QnOnlineShopGiftTaskView::OnRuleOk() {
  if (platform::GameObject* panel = ruleView.Get()) panel->SetActive(false);
}

void QnOnlineShopGiftTaskView::OnRewardClose() {
  if (platform::GameObject* panel = rewardView.Get()) panel->SetActive(false);
}

void QnOnlineShopGiftTaskView::CloseView() {
  if (isLockView) return;
  // Dropping the kept state makes Shop return null until the next fetch, so nothing reads the
  // state of a closed screen. A locked view returns before this and keeps it.
  QnOnlineShopGiftTaskModel::Instance().commonData.reset();
  Destroy();
  ReportEvent_buttomClickCancel();
}

// The refresh comes after the close and lets the entrance fetch the state that claims made here
// may have changed. It runs even if a lock kept the screen open.
void QnOnlineShopGiftTaskView::OnCloseClick() {
  CloseView();
  QnOnlineShopEntrance::FlushLive();
}

}  // namespace reward
