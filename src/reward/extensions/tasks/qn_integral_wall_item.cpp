/*
 * Builds the task rows of one offer and pays out the finished ones. ShowContent gives each row a
 * state, which decides its look and whether a tap opens the game or claims. A claim may first play
 * an advertisement; OnClaim then posts it as money or points according to isWithdraw, and the
 * answer either marks the row received or fetches the wall again. takedNumber is shared by
 * building and claiming: once it reaches the task count, the whole item hides.
 */
#include "reward/extensions/tasks/qn_integral_wall_item.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "frame/locale/language_manager.h"
#include "frame/net/download_cache.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/ad_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/offer_wall_constants.h"
#include "reward/extensions/tasks/offer_wall_links.h"
#include "reward/extensions/tasks/qn_integral_wall_model.h"
#include "reward/extensions/tasks/qn_integral_wall_view.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnIntegralWallItem: ";

// Null when either the child or the component is missing, so callers test the result and a row
// that lacks a part goes without just that part.
template <class T>
T* ChildComponent(platform::GameObject& row, std::string_view path) {
  platform::Transform* child = row.transform().Find(path);
  return child ? child->gameObject().GetComponent<T>() : nullptr;
}

// A number, or a text that is one finite decimal number.
std::optional<double> Number(const platform::json::Value& data, std::string_view key) {
  if (!data.is_object()) return std::nullopt;
  auto it = data.find(std::string(key));
  if (it == data.end()) return std::nullopt;
  if (it->is_number()) return it->get<double>();
  if (!it->is_string()) return std::nullopt;
  const std::string& text = it->get_ref<const std::string&>();
  double value = 0;
  // from_chars ignores the locale and stops at the first character that does not fit, so the end
  // is compared with the end of the text: "12.5" is read, "12.5x" and " 12.5" are not. It also
  // accepts "inf" and "nan", which the isfinite test turns away.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Sends one claim as an object with the product and task ids inside a wrapper object. onData gets
// the reply; fail runs when the request fails or cannot be started.
void Post(std::string_view path, const std::string& prdid, std::int32_t taskId,
          std::function<void(const platform::json::Value&)> onData, std::function<void()> fail) {
  platform::json::Value body = platform::json::Value::object();
  body[std::string(offerwall::kWrapperKey)] = {{std::string(offerwall::kPrdIdKey), prdid},
                                               {std::string(offerwall::kTaskIdKey), taskId}};
  // Captures its own copy of fail, which leaves the parameter usable below.
  auto failed = [fail](std::int64_t code, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) + "claim failed " + std::to_string(code) + ": " + msg);
    if (fail) fail();
  };
  if (!frame::StartRequest(frame::SendServerRequest<platform::json::Value>(
                               FrameConst::ServerHost() + std::string(path), platform::json::Write(body),
                               std::move(onData), failed),
                           kLogPrefix)) {
    // Needed for a request that never starts: OnClaim has already raised the loading overlay and
    // depends on one of its two handlers to take it down.
    if (fail) fail();
  }
}

}  // namespace

void QnIntegralWallItem::Bind(platform::Binding<QnIntegralWallItem>& b) {
  b.Field("task_content", &QnIntegralWallItem::task_content)
      .Field("taskItem", &QnIntegralWallItem::taskItem)
      .Field("icon", &QnIntegralWallItem::icon)
      .Field("installColor", &QnIntegralWallItem::installColor)
      .Field("claimColor", &QnIntegralWallItem::claimColor)
      .Field("goColor", &QnIntegralWallItem::goColor)
      .Field("receivedColor", &QnIntegralWallItem::receivedColor)
      .Field("installBg", &QnIntegralWallItem::installBg)
      .Field("claimBg", &QnIntegralWallItem::claimBg)
      .Field("goBg", &QnIntegralWallItem::goBg)
      .Field("receivedBg", &QnIntegralWallItem::receivedBg)
      .Field("coinIcon", &QnIntegralWallItem::coinIcon)
      .Field("moneyIcon", &QnIntegralWallItem::moneyIcon);
}
BG_REGISTER_COMPONENT(QnIntegralWallItem);

// The order of the tests matters. A taken task is received whatever its levels say, and a missing
// install comes before progress. After that, level 3 of 5 gives go and 5 of 5 gives claim.
QnIntegralWallItem::TaskState QnIntegralWallItem::StateOf(const QnIntegralItemTask& task, bool install) {
  if (task.taked == 1) return TaskState::received;
  if (install) return TaskState::install;
  if (task.currentLevel < task.levels) return TaskState::go;
  return TaskState::claim;
}

// Only go shows the real level. Install always starts from 0, and the finished states print the
// target twice, so a currentLevel of 7 with 5 levels reads (5/5) and not (7/5).
std::string QnIntegralWallItem::ProgressText(TaskState state, const QnIntegralItemTask& task) {
  switch (state) {
    case TaskState::install:
      return "(0/" + std::to_string(task.levels) + ")";
    case TaskState::go:
      return "(" + std::to_string(task.currentLevel) + "/" + std::to_string(task.levels) + ")";
    default:
      return "(" + std::to_string(task.levels) + "/" + std::to_string(task.levels) + ")";
  }
}

// Can be called again on the same item: it drops the old rows and restarts the count before
// building. A null offer leaves the item without task rows.
void QnIntegralWallItem::ShowContent(QnIntegralWallView* wallView,
                                     std::shared_ptr<const QnIntegralItem> offer) {
  _wallView = platform::Ref<QnIntegralWallView>(wallView);
  integralItem = std::move(offer);
  takedNumber = 0;
  platform::Transform* content = task_content.Get();
  if (content) {
    // Runs backwards because DestroyImmediate removes the child at once and shifts those after it.
    // The first kFixedChildren children are kept.
    for (int i = content->childCount() - 1; i >= kFixedChildren; --i)
      platform::DestroyImmediate(&content->GetChild(i)->gameObject());
  }
  if (!integralItem) return;
  offerwall::LoadPicture(icon.Get(), integralItem->image, LoginConfig::kCommonDefault, kLogPrefix);
  const auto& config = QnIntegralWallModel::Instance().integralWallConfig;
  // Kept in a member because OnClaim later picks the endpoint by it. Without a config the tasks
  // count as paying coins.
  isWithdraw = config && config->rewardType == 1;
  // Stands in for a missing task list. It is a named local because the reference below must not
  // outlive what it refers to.
  const std::vector<QnIntegralItemTask> none;
  const std::vector<QnIntegralItemTask>& tasks = integralItem->tasks ? *integralItem->tasks : none;
  platform::GameObject* tmpl = taskItem.Get();
  for (std::size_t k = 0; k < tasks.size(); ++k) {
    const QnIntegralItemTask& task = tasks[k];
    bool install = false;
    if (task.gameCode == offerwall::kInstallGameCode) {
      // An install task with invitedType 2 gets no row but still counts as taken, to keep the
      // total at the end right. With 0 it shows as install; with other values its levels decide.
      if (integralItem->invitedType == 2) {
        ++takedNumber;
        continue;
      }
      install = integralItem->invitedType == 0;
    }
    if (!tmpl || !content) continue;
    platform::GameObject* row = platform::Instantiate(*tmpl, content);
    row->SetActive(true);
    if (auto* amount = ChildComponent<platform::Text>(*row, kAmountName))
      amount->SetText(std::string(kAmountPrefix) + DoubleExtensions::ToCurrencyString(task.amount, true));
    if (auto* title = ChildComponent<platform::Text>(*row, kTitleName))
      title->SetText(task.title.empty() ? std::string(LoginConfig::kCommonDefault) : task.title);
    // Coin rows keep the icon of the template. A money icon is also turned to the angle of the
    // amount text beside it.
    if (isWithdraw) {
      if (auto* rewardIcon = ChildComponent<platform::Image>(*row, kIconName)) {
        rewardIcon->SetSprite(moneyIcon);
        if (platform::Transform* amountObj = row->transform().Find(kAmountName))
          rewardIcon->transform().SetLocalEulerAngles(amountObj->rawLocalEulerAngles());
      }
    }
    const TaskState state = StateOf(task, install);
    SetState(*row, state);
    if (auto* progress = ChildComponent<platform::Text>(*row, kProgressName))
      progress->SetText(ProgressText(state, task));
    auto* button = ChildComponent<platform::Button>(*row, kButtonName);
    if (!button) continue;
    platform::Ref<QnIntegralWallItem> self(this);
    // Copied because the listeners outlive the loop and may run after the offer has been replaced.
    const std::string code = task.gameCode;
    const std::int32_t id = task.id;
    switch (state) {
      case TaskState::received:
        ++takedNumber;
        break;
      case TaskState::install:
      case TaskState::go:
        // Install and go share one action; OpenGame passes the task's code and id on to the click
        // report.
        button->onClick.AddListener([self, code, id] {
          if (QnIntegralWallItem* item = self.Get()) item->OpenGame(code, id);
        });
        break;
      case TaskState::claim: {
        // The row is held by Ref because a rebuild may destroy it while the listener is still
        // around.
        platform::Ref<platform::GameObject> rowRef(row);
        // This is the position in the full task list, not among the visible rows. If task 0 is a
        // skipped install, the first row on screen carries index 1.
        const auto index = static_cast<std::int32_t>(k);
        button->onClick.AddListener([self, rowRef, index] {
          QnIntegralWallItem* item = self.Get();
          if (item && rowRef) item->Claim(index, rowRef.Get());
        });
        break;
      }
    }
  }
  // Compares with all tasks, skipped installs included. Of three tasks, one skipped and one
  // received give 2, so the item stays; claiming the third makes 3 and OnClaim hides it. An offer
  // without tasks hides at once, as 0 >= 0.
  if (takedNumber >= static_cast<std::int32_t>(tasks.size())) gameObject().SetActive(false);
}

void QnIntegralWallItem::SetState(platform::GameObject& row, TaskState state) {
  // Starts from the received look, and the other states override what differs. Install leaves the
  // progress colour as it is and changes only the outline, background and label.
  platform::Color color = receivedColor;
  platform::Color outline = receivedColor;
  std::shared_ptr<platform::Sprite> bg = receivedBg;
  std::string_view key = kReceivedKey;
  switch (state) {
    case TaskState::received:
      break;
    case TaskState::install:
      outline = installColor;
      bg = installBg;
      key = kInstallKey;
      break;
    case TaskState::go:
      color = outline = goColor;
      bg = goBg;
      key = kGoKey;
      break;
    case TaskState::claim:
      color = outline = claimColor;
      bg = claimBg;
      key = kClaimKey;
      break;
  }
  if (auto* progress = ChildComponent<platform::Text>(row, kProgressName)) progress->color = color;
  if (auto* button = ChildComponent<platform::Image>(row, kButtonName)) {
    // A state without a background picture keeps the one the button already has.
    if (bg) button->SetSprite(bg);
  }
  if (platform::Transform* label = row.transform().Find(kLabelName)) {
    if (auto* text = label->gameObject().GetComponent<platform::Text>())
      text->SetText(frame::LanguageManager::Ins().GetTextByKey(key));
    if (auto* effect = label->gameObject().GetComponent<platform::Outline>()) effect->effectColor = outline;
  }
}

// Entry point of a tap on a finished task. The offer and the index are checked again because the
// listener was set up when the row was built.
void QnIntegralWallItem::Claim(std::int32_t taskIndex, platform::GameObject* row) {
  if (!integralItem || !integralItem->tasks ||
      taskIndex >= static_cast<std::int32_t>(integralItem->tasks->size()))
    return;
  const QnIntegralItemTask task = (*integralItem->tasks)[static_cast<std::size_t>(taskIndex)];
  auto* button = ChildComponent<platform::Button>(*row, kButtonName);
  auto* progress = ChildComponent<platform::Text>(*row, kProgressName);
  QnIntegralWallView* view = _wallView.Get();
  if (view) view->PrepareTakeText(button ? &button->transform() : nullptr);
  const std::string prdId = integralItem->prdId;
  // Travels along through the advertisement and the request, so the hiding test in OnClaim uses
  // the size of the list the player tapped on.
  const auto taskCount = static_cast<std::int32_t>(integralItem->tasks->size());
  // Only a video value of 1 asks for an advertisement; other tasks are claimed straight away.
  if (task.video != 1) {
    OnClaim(prdId, task.id, button, progress, taskCount);
    return;
  }
  // Raised before the advertisement starts. It is lowered by clearWatch or by whichever handler in
  // OnClaim gets the answer.
  if (view) view->watchAd = true;
  platform::Ref<QnIntegralWallItem> self(this);
  // The row's parts are held by Ref because the list may be rebuilt while the advertisement runs.
  // OnClaim accepts null for either.
  platform::Ref<platform::Button> buttonRef(button);
  platform::Ref<platform::Text> progressRef(progress);
  // Closed without the reward too: nothing is claimed, and the screen may refresh again.
  auto clearWatch = [self] {
    if (QnIntegralWallItem* item = self.Get()) {
      if (QnIntegralWallView* v = item->_wallView.Get()) v->watchAd = false;
    }
  };
  const std::int32_t id = task.id;
  AdModel::Callbacks callbacks =
      AdModel::RewardedCallbacks(clearWatch, [self, prdId, id, buttonRef, progressRef, taskCount] {
        if (QnIntegralWallItem* item = self.Get())
          item->OnClaim(prdId, id, buttonRef.Get(), progressRef.Get(), taskCount);
      });
  AdModel::Play(std::string(kAdPlacement), AdType::reward, BannerType::size_smart, std::move(callbacks));
}

// Raises the overlay and sends the claim. Both handlers lower the overlay before they check that
// the item still exists, so it cannot stay up merely because the item has gone.
void QnIntegralWallItem::OnClaim(const std::string& prdid, std::int32_t taskId, platform::Button* btn,
                                 platform::Text* progress, std::int32_t taskCount) {
  QnSDKCommon::ShowLoading();
  platform::Ref<QnIntegralWallItem> self(this);
  platform::Ref<platform::Button> buttonRef(btn);
  platform::Ref<platform::Text> progressRef(progress);
  auto success = [self, buttonRef, progressRef, taskCount, prdid, taskId] {
    QnSDKCommon::HideLoading();
    QnIntegralWallItem* item = self.Get();
    if (!item) return;
    if (QnIntegralWallView* view = item->_wallView.Get()) view->watchAd = false;
    if (platform::Button* button = buttonRef.Get()) {
      // Removing the listener keeps a second tap on this row from sending the same claim again.
      button->onClick.RemoveAllListeners();
      // SetState expects the row, so this relies on the button being its direct child.
      item->SetState(button->transform().parent()->gameObject(), TaskState::received);
    }
    if (platform::Text* text = progressRef.Get()) text->color = item->receivedColor;
    ++item->takedNumber;
    if (item->takedNumber >= taskCount) item->gameObject().SetActive(false);
    SDKExtendsReport::Report(
        SDKExtendsReportEvent::Integral_Wall_item_claim,
        bridge::TextMap{{std::string(kProductKey), prdid}, {std::string(kTaskKey), std::to_string(taskId)}});
  };
  // A failed claim fetches the wall again and rebuilds the list, so the rows follow the server's
  // state instead of a guess made here. If that fetch fails too, the rows stay as they are.
  auto fail = [self] {
    QnSDKCommon::HideLoading();
    QnIntegralWallItem* item = self.Get();
    if (!item) return;
    QnIntegralWallView* view = item->_wallView.Get();
    if (view) view->watchAd = false;
    // Held separately from the item, which may be destroyed before the new list arrives.
    platform::Ref<QnIntegralWallView> viewRef(view);
    QnIntegralWallModel::Instance().ReqStar(
        [viewRef] {
          if (QnIntegralWallView* v = viewRef.Get()) v->UpdateGames(true);
        },
        {});
  };
  if (isWithdraw) {
    OnCoinTake(prdid, taskId, success, fail);
  } else {
    OnPointTake(prdid, taskId, success, fail);
  }
}

void QnIntegralWallItem::OnPointTake(const std::string& prdid, std::int32_t taskId, Action success,
                                     Action fail) {
  Post(
      offerwall::kPointTakePath, prdid, taskId,
      [success](const platform::json::Value& data) {
        // Runs first so that the overlay is down and the row marked before the reward view opens.
        if (success) success();
        const std::optional<double> gain = Number(data, offerwall::kAddCoinKey);
        const std::optional<double> balance = Number(data, offerwall::kCoinKey);
        double shown = 0;
        // Both amounts must be readable. Otherwise the balance is left alone and the reward view
        // shows 0, although the claim itself counts as done.
        if (!gain || !balance) {
          platform::Log::Warning(std::string(kLogPrefix) + "the points reply has no readable amounts");
        } else {
          shown = *gain;
          // Passes on the total from the reply and adds nothing here: a gain of 50 with a balance
          // of 1250 hands over 1250. A gain of 0 leaves the score untouched.
          if (*gain > 0) UserScoreInfo::UpdateScore(*balance);
        }
        cashout::QnRewardView::ShowView(shown, 0, false, std::string(LoginConfig::kCommonDefault));
      },
      std::move(fail));
}

// The money counterpart of OnPointTake: the result goes to the wall's own amount text, and no
// reward view opens.
void QnIntegralWallItem::OnCoinTake(const std::string& prdid, std::int32_t taskId, Action success,
                                    Action fail) {
  platform::Ref<QnIntegralWallItem> self(this);
  Post(
      offerwall::kCoinTakePath, prdid, taskId,
      [success, self](const platform::json::Value& data) {
        if (success) success();
        // Looked up only after success has run, and again through the Ref, since the item or its
        // wall may have gone while the request was under way.
        QnIntegralWallItem* item = self.Get();
        QnIntegralWallView* view = item ? item->_wallView.Get() : nullptr;
        const std::optional<double> gain = Number(data, offerwall::kAddAmountKey);
        const std::optional<double> amount = Number(data, offerwall::kAmountKey);
        if (!gain || !amount) {
          platform::Log::Warning(std::string(kLogPrefix) + "the money reply has no readable amounts");
          const auto& config = QnIntegralWallModel::Instance().integralWallConfig;
          // Falls back to a gain of 0 and the amount last fetched, or 0 without a config, so the
          // text still gets a usable figure.
          if (view) view->UpdateWithdrawText(0, config ? config->amount : 0);
          return;
        }
        if (view) view->UpdateWithdrawText(*gain, *amount);
      },
      std::move(fail));
}

void QnIntegralWallItem::OpenGame(const std::string& entrance, std::int32_t id) {
  if (!integralItem) return;
  // Without login data the invite code is empty and the link is built all the same.
  const std::string invite =
      FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.inviteCode : std::string();
  const std::string link =
      offerwall::DeepLink(*integralItem, invite, SDKConfig::Instance().loginConfig.prdid);
  platform::Log::Info(std::string(kLogPrefix) + "open " + link);
  bridge::PlatformUtil* util = offerwall::Bridge(kLogPrefix);
  // Without a bridge nothing is opened and no click is reported, since the report is sent from the
  // callback that brings the status.
  if (!util) return;
  const std::string prdId = integralItem->prdId;
  util->OpenGame(integralItem->pkgName, integralItem->clsName, link,
                 [prdId, entrance, id](const std::string& status) {
                   SDKExtendsReport::Report(SDKExtendsReportEvent::Integral_Wall_item_click,
                                            bridge::TextMap{{std::string(kProductKey), prdId},
                                                            {std::string(kStatusKey), status},
                                                            {std::string(kEntranceKey), entrance},
                                                            {std::string(kTaskKey), std::to_string(id)}});
                 });
}

}  // namespace reward
