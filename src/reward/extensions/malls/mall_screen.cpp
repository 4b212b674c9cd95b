/*
 * Runs one mall screen for either mall, with the differences read from variant_: the page's
 * withdrawal items are split into three tab lists, the chosen tab is drawn as a grid of slots, and
 * the selected slot's conditions open in a panel below its row. Start fills the lists, then a tab
 * change builds the grid and selects the first slot. The lists hold copies of the page's items, so
 * a sign-in or an exchange has to update both. A selection is two numbers, infoIndex into the tab
 * list and _showIndex into the visible slots, which differ once used-up items are skipped. An
 * exchange runs from ConvertBtnClick through a confirming view to OnExchanged and RefreshConvert.
 */
#include "reward/extensions/malls/mall_screen.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "platform/data/stored.h"
#include "platform/system/screen.h"
#include "platform/text/ascii.h"
#include "platform/text/number_format.h"
#include "platform/text/string_format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/cashout/qn_novice_task_reward_view.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/ad_model.h"
#include "reward/core/base_mall_task_group_item.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_guide_view_button_click.h"
#include "reward/core/qn_guide_view_points_mall.h"
#include "reward/core/qn_guide_view_points_mall_new_user.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/mall_constants.h"
#include "reward/extensions/malls/mall_texts.h"
#include "reward/extensions/malls/points_mall_task_info_item.h"
#include "reward/extensions/malls/qn_confirm_information_model.h"
#include "reward/extensions/malls/qn_points_mall_model.h"
#include "reward/extensions/malls/qn_points_mall_record_model.h"
#include "reward/extensions/malls/qn_points_mall_record_view.h"
#include "reward/extensions/malls/qn_points_mall_rule_view_model.h"

namespace reward {

namespace {

using Event = SDKExtendsReportEvent;

std::string Text(std::string_view key) {
  return frame::LanguageManager::Ins().GetTextByKey(key);
}

// A reference that yields no object is skipped, so callers pass scene references without checking
// them first. SetText below keeps the same rule.
void SetActive(const platform::Ref<platform::GameObject>& go, bool on) {
  if (platform::GameObject* g = go.Get()) g->SetActive(on);
}

// A missing object counts as inactive, so Start treats a screen with no mask object like one whose
// mask is hidden.
bool IsActive(const platform::Ref<platform::GameObject>& go) {
  platform::GameObject* g = go.Get();
  return g && g->activeSelf();
}

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
  if (platform::Text* t = text.Get()) t->SetText(std::move(value));
}

// The handler checks at click time, not at binding time, that the screen still exists and is not
// locked. `f` gets the screen as an argument and so needs no pointer of its own.
template <class F>
void OnClick(const platform::Ref<platform::Button>& button, platform::Ref<MallScreen> self, F f) {
  platform::Button* b = button.Get();
  if (!b) return;
  b->onClick.AddListener([self, f] {
    if (self && !self->isLockView) f(*self);
  });
}

// Gives an empty reference when the button or its mark child is missing, which SetActive later
// ignores.
platform::Ref<platform::GameObject> SelectMark(const platform::Ref<platform::Button>& button) {
  platform::Button* b = button.Get();
  platform::Transform* mark = b ? b->transform().Find(MallScreen::kSelectMarkChild) : nullptr;
  return platform::Ref<platform::GameObject>(mark ? &mark->gameObject() : nullptr);
}

// The two flags are read differently. For the novice guide the stored value counts, with 1 meaning
// already shown; for the record guide CheckShowRecordGuide asks only whether the key exists, so
// storing a value is what ends that hint.
platform::Stored<int> noviceGuideShown{std::string(MallScreen::kNoviceGuideKey), 0};
platform::Stored<int> recordGuideFlag{std::string(MallScreen::kRecordGuideKey), 0};

// Each callback is empty because nothing waits for this advertisement: both callers start it after
// the withdrawal has already succeeded.
void PlayNoviceAd() {
  AdModel::Play(ValueName(ExtendsSceneType::NoviceTask), AdType::reward, BannerType::size_smart,
                {{adCallbackType::loadShow, [] {}},
                 {adCallbackType::loadFail, [] {}},
                 {adCallbackType::willShowFail, [] {}},
                 {adCallbackType::playFinish, [] {}},
                 {adCallbackType::rewardFinish, [] {}},
                 {adCallbackType::close, [] {}}});
}

void OpenFeature(ExtendsSceneType type) {
  ports::ExtendsModelShow(type)(nullptr);
}

}  // namespace

// The page is fetched again at each use instead of being kept, and can be null, so each caller
// tests it before reading balances or items.
QnWithdrawPage* MallScreen::Page() const {
  return variant_.page ? variant_.page() : nullptr;
}

// Points at the list itself, not a copy, so progress that RefreshTaskInfo writes stays with the
// tab. A value outside the three tabs gives null.
std::vector<WithdrawItems>* MallScreen::TabDatas() {
  switch (_pointsMallEnum) {
    case PointsMallEnum::Money:
      return &moneyDatas;
    case PointsMallEnum::GiftCard:
      return &cardDatas;
    case PointsMallEnum::Goods:
      return &goodsDatas;
    default:
      return nullptr;
  }
}

// The rows already made for a tab. They are hidden and used again rather than destroyed, so a list
// only grows when a tab needs more rows than before.
std::vector<platform::Ref<platform::GameObject>>* MallScreen::TabRows(PointsMallEnum tab) {
  switch (tab) {
    case PointsMallEnum::Money:
      return &moneyGroupList;
    case PointsMallEnum::GiftCard:
      return &cardGroupList;
    case PointsMallEnum::Goods:
      return &goodsGroupList;
    default:
      return nullptr;
  }
}

platform::GameObject* MallScreen::TabTemplate(PointsMallEnum tab) {
  switch (tab) {
    case PointsMallEnum::Money:
      return moneyGroup.Get();
    case PointsMallEnum::GiftCard:
      return cardGroup.Get();
    case PointsMallEnum::Goods:
      return goodsGroup.Get();
    default:
      return nullptr;
  }
}

void MallScreen::Start() {
  // This has to come first: it shows or hides maskObj, and the guide choice near the end of Start
  // depends on that.
  if (variant_.pointsMall) NoviceStart();
  const platform::Rect safe = platform::Screen::SafeArea();
  // The gap above the safe area is cut to whole pixels before the test. A height of 2400 with a
  // safe top of 2300 gives 100 and moves the child; a gap of 0.4 becomes 0 and leaves it. The
  // offset used is fixed and does not grow with the gap.
  if (static_cast<int>(static_cast<float>(platform::Screen::Height()) - safe.max().y) != 0) {
    platform::Transform* child = transform().Find(variant_.safeAreaChild);
    platform::RectTransform* rect = child ? child->gameObject().rectTransform() : nullptr;
    if (rect) rect->SetOffsetMax({0, kSafeAreaTop});
  }
  // The level is read once here and then used by the condition rows and the exchange check.
  // Without a getter it is 0, so a condition above level 0 stays unmet.
  GameLevel = variant_.gameLevel ? variant_.gameLevel() : 0;
  moneyDatas.clear();
  cardDatas.clear();
  goodsDatas.clear();
  std::vector<WithdrawItems>* newUserItems = variant_.newUserItems ? variant_.newUserItems() : nullptr;
  // The list belongs to the variant and can outlive this screen, so it is emptied before filling;
  // otherwise a second opening would add the same items again.
  if (newUserItems) newUserItems->clear();
  if (const QnWithdrawPage* page = Page()) {
    // Used-up items still enter their tab list and are skipped only when drawn, so a list index
    // keeps pointing at the same item after an exchange. A new-user item can be in the variant's
    // list and in a tab list at once; a type other than 1, 2 or 3 gets no tab.
    for (const WithdrawItems& item : page->withdrawItems) {
      if (item.IsNewUser() && !item.IsExhausted() && newUserItems) newUserItems->push_back(item);
      if (item.type == 3) goodsDatas.push_back(item);
      if (item.type == 2) cardDatas.push_back(item);
      if (item.type == 1) moneyDatas.push_back(item);
    }
  } else {
    platform::Log::Warning("MallScreen: no page to show");
  }
  platform::Ref<MallScreen> self(this);
  OnClick(close, self, [](MallScreen& s) { s.CloseView(); });
  OnClick(recordBtn, self, [](MallScreen& s) { s.CatatanBtnClick(); });
  OnClick(convertBtn, self, [](MallScreen& s) { s.ConvertBtnClick(); });
  OnClick(question, self, [](MallScreen& s) { s.QuestionClick(); });
  OnClick(creditCardBtn, self, [](MallScreen& s) { s.OnCreditClick(); });
  OnClick(sendEmailBtn, self, [](MallScreen& s) { s.OnSendEmail(); });
  OnClick(MoneyBtn, self, [](MallScreen& s) {
    SDKExtendsReport::Report(Event::Points_Mall_money_click);
    s.TapsBtnClick(PointsMallEnum::Money);
  });
  if (platform::Button* b = GiftBtn.Get()) b->gameObject().SetActive(!cardDatas.empty());
  OnClick(GiftBtn, self, [](MallScreen& s) {
    SDKExtendsReport::Report(Event::Points_Mall_giftcard_click);
    s.TapsBtnClick(PointsMallEnum::GiftCard);
  });
  if (platform::Button* b = GoodsBtn.Get()) b->gameObject().SetActive(!goodsDatas.empty());
  OnClick(GoodsBtn, self, [](MallScreen& s) {
    SDKExtendsReport::Report(Event::Points_Mall_goods_click);
    s.TapsBtnClick(PointsMallEnum::Goods);
  });
  // The marks must be found before the first TapsBtnClick, which switches them.
  MoneyBtnSelect = SelectMark(MoneyBtn);
  GiftBtnSelect = SelectMark(GiftBtn);
  GoodsBtnSelect = SelectMark(GoodsBtn);
  ShowCreditCard();
  RefreshHead();
  // _pointsMallEnum must not hold Money yet, or TapsBtnClick returns at once and no grid is built.
  TapsBtnClick(PointsMallEnum::Money);
  if (!variant_.pointsMall) return;
  // While the novice mask is up neither guide opens; Withdraw opens the points guide later, after
  // the novice withdrawal. Otherwise a coin balance above 0 picks the new-user guide.
  if (!IsActive(maskObj)) {
    const QnWithdrawPage* page = Page();
    if (page && page->coin > 0) {
      QnGuideView_PointsMall_NewUser::ShowView(this);
    } else {
      QnGuideView_PointsMall::ShowView(this);
    }
  }
  // The count is raised before it is tested, and only the value 2 matches. From a stored 0, the
  // first opening writes 1, the second writes 2 and opens the announcement, and the third writes 3
  // and does not.
  const std::int32_t shown = QnPointsMallModel::showTime() + 1;
  QnPointsMallModel::SetShowTime(shown);
  if (shown == 2) OpenFeature(ExtendsSceneType::Announce);
  CheckShowRecordGuide();
}

// Only the points mall follows the reward balance. The connection is held just while the screen is
// enabled, and OnDisable drops it so that a disabled screen stops rewriting the page.
void MallScreen::OnEnable() {
  QnExtendsView::OnEnable();
  if (!variant_.pointsMall) return;
  platform::Ref<MallScreen> self(this);
  balanceConnection_.held = UserScoreInfo::balanceChanged.Connect([self](double amount, double bonus) {
    if (self) self->DiamondCurrencyUpdate(amount, bonus);
  });
}

void MallScreen::OnDisable() {
  balanceConnection_.held.Disconnect();
  QnExtendsView::OnDisable();
}

// Writes the new balance into the page and derives the money value from it: 5000 coins at a rate
// of 1000 become 5. The bonus argument is not used.
void MallScreen::DiamondCurrencyUpdate(double amount, double) {
  QnWithdrawPage* page = Page();
  if (!page) return;
  page->coin = amount;
  // A rate of zero or less cannot divide, so the coins still change but the money value stays as
  // it was.
  if (page->rate > 0) {
    page->amount = amount / page->rate;
  } else {
    platform::Log::Warning("MallScreen: the page's rate cannot divide, the money balance stays");
  }
  RefreshHead();
}

// The variant may supply its own points figure for the head; without one the page's coins are
// shown. Call this after a change to the page's coin or amount, since the texts do not follow by
// themselves.
void MallScreen::RefreshHead() {
  const QnWithdrawPage* page = Page();
  if (!page) return;
  const double points = variant_.headPoints ? variant_.headPoints(*page) : page->coin;
  SetText(money, std::string(kPointsPrefix) + DoubleExtensions::ToCurrencyString(points, true));
  SetText(cash, mall::MoneyText(page->amount));
}

void MallScreen::TapsBtnClick(PointsMallEnum tab) {
  // Tapping the open tab again keeps the current selection and scroll position.
  if (tab == _pointsMallEnum) return;
  // The old selection must be cleared before the first slot is clicked below. If item 0 was open
  // on one tab, item 0 of the next tab would look like a second tap on the same item and close the
  // panel.
  infoIndex = -1;
  isShowInfo = false;
  SetActive(MoneyBtnSelect, tab == PointsMallEnum::Money);
  SetActive(GiftBtnSelect, tab == PointsMallEnum::GiftCard);
  SetActive(GoodsBtnSelect, tab == PointsMallEnum::Goods);
  _pointsMallEnum = tab;
  InitPointsMallContent(tab);
  // An empty tab has nothing to select, so the panel is hidden. Otherwise the first slot's click
  // is run in code, so the tab opens with a selection.
  if (GroupItemList.empty()) {
    SetActive(taskInfo, false);
  } else if (BaseMallTaskGroupItem* first = GroupItemList.front().Get(); first && first->clickAction) {
    first->clickAction();
  }
  if (platform::ScrollRect* scroll = body.Get()) scroll->SetVerticalNormalizedPosition(1);
  // This reads _pointsMallEnum, so it has to follow the assignment above.
  ShowCreditCard();
}

// Unlike TapsBtnClick this rebuilds even when the tab is unchanged, and it leaves infoIndex and
// isShowInfo alone.
void MallScreen::RefreshPointsMallContent(PointsMallEnum tab) {
  _pointsMallEnum = tab;
  InitPointsMallContent(tab);
}

// Rebuilds the grid from the kept rows. With three slots in a row and four items to show, item 0
// takes the first row and its three slots, item 3 takes a second row, and the last two slots stay
// hidden. No slot is selected afterwards; the caller does that.
void MallScreen::InitPointsMallContent(PointsMallEnum tab) {
  for (auto* rows : {&moneyGroupList, &cardGroupList, &goodsGroupList}) {
    for (const auto& row : *rows) SetActive(row, false);
  }
  GroupItemList.clear();
  std::vector<WithdrawItems>* items = tab == PointsMallEnum::Money      ? &moneyDatas
                                      : tab == PointsMallEnum::GiftCard ? &cardDatas
                                      : tab == PointsMallEnum::Goods    ? &goodsDatas
                                                                        : nullptr;
  std::vector<platform::Ref<platform::GameObject>>* rows = TabRows(tab);
  platform::GameObject* rowTemplate = TabTemplate(tab);
  if (!items || !rows) return;
  platform::Transform* content = Content.Get();
  std::size_t rowsTaken = 0;
  // `shown` counts drawn items while k counts list items. With item 1 of three used up, item 2 is
  // drawn in slot 1 but keeps list index 2, and the slot's click carries both numbers.
  std::int32_t shown = 0;
  platform::Ref<MallScreen> self(this);
  for (std::size_t k = 0; k < items->size(); ++k) {
    const WithdrawItems& item = (*items)[k];
    if (item.IsExhausted()) continue;
    const std::int32_t s = shown++;
    // A further row is taken only when the slots gathered so far are full.
    if (static_cast<std::size_t>(s) >= GroupItemList.size()) {
      platform::GameObject* row = rowsTaken < rows->size() ? (*rows)[rowsTaken].Get() : nullptr;
      if (!row) {
        row = rowTemplate && content ? platform::Instantiate(*rowTemplate, content) : nullptr;
        if (!row) {
          platform::Log::Warning("MallScreen: no row template for the tab");
          return;
        }
        rows->push_back(platform::Ref<platform::GameObject>(row));
      }
      row->SetActive(true);
      for (int c = 0; c < row->transform().childCount(); ++c) {
        auto* slot = row->transform().GetChild(c)->gameObject().GetComponent<BaseMallTaskGroupItem>();
        if (!slot) continue;
        // Slots start hidden and are shown one by one as items reach them, so a kept row does not
        // show items of an earlier build. Children without a slot component are passed over.
        slot->gameObject().SetActive(false);
        GroupItemList.emplace_back(slot);
      }
      // Puts the tab's rows first among the children of the content, in order. TaskItemInit counts
      // on this when it places the panel by row number.
      row->transform().SetSiblingIndex(static_cast<int>(rowsTaken));
      ++rowsTaken;
      // A row that brought no slots would leave s outside GroupItemList, so the build ends here.
      if (static_cast<std::size_t>(s) >= GroupItemList.size()) return;
    }
    BaseMallTaskGroupItem* slot = GroupItemList[static_cast<std::size_t>(s)].Get();
    if (!slot) continue;
    slot->gameObject().SetActive(true);
    slot->data = item;
    slot->itemIndex = static_cast<std::int32_t>(k);
    const auto index = static_cast<std::int32_t>(k);
    slot->Init([self, s, index] {
      if (self) self->SelectSlot(s, index);
    });
    slot->ButtonState(false);
  }
}

void MallScreen::SelectSlot(std::int32_t showIndex, std::int32_t itemIndex) {
  // Set before TaskItemInit, which changes it to -1 when the tap closes the panel. RefreshTaskInfo
  // comes after both because it reads the infoIndex chosen there.
  _showIndex = showIndex;
  TaskItemInit(showIndex, itemIndex);
  RefreshTaskInfo(showIndex);
  RefreshTaskBtnState(showIndex);
}

// Opens the panel for an item, or closes it when that item is already open. Callers that want it
// open in either case, such as the sign-in reply and RefreshConvert, clear isShowInfo first.
void MallScreen::TaskItemInit(std::int32_t showIndex, std::int32_t index) {
  if (showIndex < 0 || static_cast<std::size_t>(showIndex) >= GroupItemList.size()) return;
  BaseMallTaskGroupItem* slot = GroupItemList[static_cast<std::size_t>(showIndex)].Get();
  platform::Button* convert = convertBtn.Get();
  // A first tap on item 2 stores 2 and opens the panel, and a second tap finds the same index and
  // closes it. infoIndex keeps its 2, but with isShowInfo false a third tap opens the panel again.
  if (index == infoIndex && isShowInfo) {
    isShowInfo = false;
    _showIndex = -1;
    if (convert) convert->SetInteractable(false);
    SetActive(taskInfo, false);
    if (slot) slot->ButtonState(false);
    return;
  }
  isShowInfo = true;
  if (convert) convert->SetInteractable(true);
  if (slot) slot->ButtonState(true);
  infoIndex = index;
  ShowTaskInfo();
  // The arrow follows the column in a row of three: slot 4 gives 4 % 3 = 1, the middle arrow.
  for (std::size_t i = 0; i < arrows.size() && i < 3; ++i) {
    SetActive(arrows[i], static_cast<std::size_t>(showIndex % 3) == i);
  }
  if (platform::GameObject* panel = taskInfo.Get()) {
    // The panel goes straight after the slot's row: slot 4 is in row 1, so 4 / 3 + 1 = 2 puts it
    // behind rows 0 and 1.
    const int position = showIndex / 3 + 1;
    if (panel->transform().GetSiblingIndex() != position) panel->transform().SetSiblingIndex(position);
  }
}

void MallScreen::ShowTaskInfo() {
  SetActive(taskInfo, true);
}

// Fills the panel with the selected item's conditions, up to and including the first unmet one. It
// also writes current progress into the tab list, so it changes data as well as the view.
void MallScreen::RefreshTaskInfo(std::int32_t showIndex) {
  std::vector<WithdrawItems>* items = TabDatas();
  WithdrawItems* item = items && infoIndex >= 0 && static_cast<std::size_t>(infoIndex) < items->size()
                            ? &(*items)[static_cast<std::size_t>(infoIndex)]
                            : nullptr;
  // The rows of the last item are hidden first, since the new item may have fewer conditions than
  // there are kept rows.
  for (const auto& row : taskInfoItemList) {
    if (PointsMallTaskInfoItem* r = row.Get(); r && r->gameObject().activeSelf())
      r->gameObject().SetActive(false);
  }
  // An item without conditions shows no panel but stays selected, so it can still be exchanged.
  if (!item || item->tasks.empty()) {
    SetActive(taskInfo, false);
    return;
  }
  const QnWithdrawPage* page = Page();
  const bool sign = page && page->sign;
  // The same balance rule as in ConvertBtnClick: unCheck 1 waives it. A short balance ends the
  // list after its first condition, even if that one is met.
  const bool shortBalance = item->unCheck != 1 && page && page->amount < item->amount;
  platform::Ref<MallScreen> self(this);
  for (std::size_t i = 0; i < item->tasks.size(); ++i) {
    Tasks& task = item->tasks[i];
    PointsMallTaskInfoItem* row = i < taskInfoItemList.size() ? taskInfoItemList[i].Get() : nullptr;
    // A row is created only past the end of the kept ones, and then joins them for later items.
    if (i >= taskInfoItemList.size()) {
      platform::GameObject* made = taskInfoItem.Get() && taskGroupContent.Get()
                                       ? platform::Instantiate(*taskInfoItem.Get(), taskGroupContent.Get())
                                       : nullptr;
      row = made ? made->GetComponent<PointsMallTaskInfoItem>() : nullptr;
      if (!row) {
        platform::Log::Warning("MallScreen: no condition row template");
        break;
      }
      taskInfoItemList.emplace_back(row);
    }
    if (!row) continue;
    row->gameObject().SetActive(true);
    bool complete = task.currentLevel >= task.levels;
    if (task.gameCode == mall::kGameLevelCode) {
      // The progress is written through the reference into the tab list, so the row drawn below
      // shows the screen's level and not the one the page came with.
      task.currentLevel = GameLevel;
      complete = GameLevel >= task.levels;
    } else if (task.gameCode == mall::kDailyAdCode) {
      // -1 means no count has been taken yet, so the first daily-advertisement condition met
      // supplies it. Later ones take the shared count instead of their own: with 5 read here and
      // an exchange that costs 3, the next item that needs 4 shows 2.
      if (adNumDaily == -1) {
        adNumDaily = task.currentLevel;
      } else {
        task.currentLevel = adNumDaily;
      }
      complete = adNumDaily >= task.levels;
    }
    // The click can come after the list element has changed, so the handler holds its own copy,
    // taken once the progress above is up to date.
    const Tasks copy = task;
    row->Init(task, sign, [self, copy, showIndex] {
      if (self && !self->isLockView) self->ConditionAction(copy, showIndex);
    });
    // Conditions are revealed step by step. With 5 of 5 on the first and 1 of 3 on the second, the
    // third is not shown.
    if (shortBalance || !complete) break;
  }
  if (variant_.deferredLayout) {
    // A layout run still waiting for its frame is stopped, so quick changes of selection do not
    // leave several runs sizing the same panel.
    if (layoutTask_) platform::StopTask(layoutTask_);
    layoutTask_ = platform::StartTask(*this, De());
  } else {
    LayoutTaskInfo();
  }
}

// Gives the panel and the list's parent the height of the filled list and keeps their widths.
// Returns the list for further rebuilding, or null when the panel or list is missing, and then
// nothing has been changed.
platform::RectTransform* MallScreen::SizeTaskInfo() {
  platform::GameObject* panel = taskInfo.Get();
  platform::RectTransform* list = taskGroupContent.Get();
  if (!panel || !list) return nullptr;
  panel->transform().SetLocalScale({0, 0, 0});
  // The list may not have been laid out since it was filled (a click outside the frame's input
  // step), so its height is taken from a fresh pass.
  platform::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  const float h = list->rect().height;
  platform::RectTransform* parent = list->parent() ? list->parent()->gameObject().rectTransform() : nullptr;
  if (parent) parent->sizeDelta = {parent->sizeDelta.x, h};
  if (platform::RectTransform* rect = panel->rectTransform()) rect->sizeDelta = {rect->sizeDelta.x, h};
  list->SetLocalPosition({0, 0, 0});
  if (parent) parent->SetLocalPosition({0, 0, 0});
  // The scale was set to zero for the measuring; without this line the panel would stay invisible.
  panel->transform().SetLocalScale({1, 1, 1});
  return list;
}

// Sizes the panel at once, then rebuilds the content, so the grid rows below move to fit the
// panel's new height.
void MallScreen::LayoutTaskInfo() {
  if (!SizeTaskInfo()) return;
  if (platform::Transform* content = Content.Get()) {
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content->gameObject().rectTransform());
  }
}

// The deferred form of LayoutTaskInfo: it waits one frame before measuring. The rebuilds go from
// the list outwards to its parent and the content, because each outer size depends on the inner
// one.
platform::Task MallScreen::De() {
  co_await platform::NextFrame();
  platform::RectTransform* list = SizeTaskInfo();
  if (!list) co_return;
  platform::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  platform::RectTransform* parent = list->parent() ? list->parent()->gameObject().rectTransform() : nullptr;
  if (parent) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  if (platform::Transform* content = Content.Get()) {
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content->gameObject().rectTransform());
  }
  // The list's layout group is switched off for one frame and then on again. Its pointer is
  // fetched anew after the wait, as the object may be gone by then.
  if (platform::VerticalLayoutGroup* vl = taskGroupContentVL.Get()) vl->SetEnabled(false);
  co_await platform::NextFrame();
  if (platform::VerticalLayoutGroup* vl = taskGroupContentVL.Get()) vl->SetEnabled(true);
}

// A sign-in condition is met without leaving the screen; each other kind reports its click and
// closes the screen.
void MallScreen::ConditionAction(const Tasks& task, std::int32_t showIndex) {
  if (task.gameCode == mall::kSignInCode) {
    platform::Ref<MallScreen> self(this);
    SignClick([self, showIndex](std::int32_t itemIndex, bool signResult) {
      // A refused sign-in changes nothing here. On success isShowInfo is cleared so that
      // TaskItemInit opens the panel instead of closing it, and page->sign is set before
      // RefreshTaskInfo passes it to the rows.
      if (!self || !signResult) return;
      self->isShowInfo = false;
      if (QnWithdrawPage* page = self->Page()) page->sign = true;
      self->TaskItemInit(showIndex, itemIndex);
      self->RefreshTaskInfo(showIndex);
    });
    return;
  }
  if (task.gameCode == mall::kInviteCode) {
    SDKExtendsReport::Report(variant_.inviteClick);
    // What follows uses nothing of this screen, so it may run after the close.
    CloseView();
    OpenFeature(ExtendsSceneType::FriendRebate);
    OpenFeature(ExtendsSceneType::OldInvited);
    return;
  }
  if (task.gameCode == mall::kGameLevelCode) {
    SDKExtendsReport::Report(variant_.goClick);
  } else if (task.gameCode == mall::kDailyAdCode) {
    SDKExtendsReport::Report(Event::Points_Mall_GO_click);
  } else {
    SDKExtendsReport::Report(variant_.otherClick);
  }
  CloseView();
}

// Clears the mark on the other slots only; the given slot's own mark was already decided by
// TaskItemInit. An index of -1 matches no slot, so all of them are cleared.
void MallScreen::RefreshTaskBtnState(std::int32_t showIndex) {
  for (std::size_t i = 0; i < GroupItemList.size(); ++i) {
    if (static_cast<std::int32_t>(i) == showIndex) continue;
    if (BaseMallTaskGroupItem* slot = GroupItemList[i].Get()) slot->ButtonState(false);
  }
}

// Redraws the tab after an exchange. An item that can be exchanged again keeps both indexes; a
// used-up one drops out of the grid, and the selection moves to the first item still available.
void MallScreen::RefreshConvert(const WithdrawItems& withdrawItems,
                                const std::vector<WithdrawItems>& localDatas) {
  isShowInfo = false;
  InitPointsMallContent(_pointsMallEnum);
  if (withdrawItems.IsExhausted()) {
    auto next = std::find_if(localDatas.begin(), localDatas.end(),
                             [](const WithdrawItems& i) { return !i.IsExhausted(); });
    // With items 0, 1 and 2 and item 0 just used up, infoIndex becomes 1. That item is now drawn
    // in slot 0, so _showIndex has to be found separately below.
    if (next != localDatas.end()) infoIndex = static_cast<std::int32_t>(next - localDatas.begin());
    if (infoIndex >= 0 && static_cast<std::size_t>(infoIndex) < localDatas.size()) {
      const std::int32_t id = localDatas[static_cast<std::size_t>(infoIndex)].id;
      for (std::size_t s = 0; s < GroupItemList.size(); ++s) {
        BaseMallTaskGroupItem* slot = GroupItemList[s].Get();
        // The search goes by id because slot and list positions differ. Hidden slots are left out,
        // since they may still hold data from an earlier build.
        if (slot && slot->gameObject().activeSelf() && slot->data.id == id) {
          _showIndex = static_cast<std::int32_t>(s);
          break;
        }
      }
    }
  }
  TaskItemInit(_showIndex, infoIndex);
  RefreshTaskInfo(_showIndex);
  RefreshTaskBtnState(_showIndex);
  RefreshHead();
}

// The card button and the record button share one place: exactly one is switched on. The card
// button needs both the card currency, compared in upper case, and the Money tab, so this runs
// again at each tab change.
void MallScreen::ShowCreditCard() {
  const std::string currency =
      FrameConst::loginInfo ? platform::text::ToUpperAscii(FrameConst::loginInfo->accountDto.currency) : "";
  const bool card = currency == QnSDK::kCardCurrencyCode && _pointsMallEnum == PointsMallEnum::Money;
  if (platform::Button* b = recordBtn.Get()) b->gameObject().SetActive(!card);
  if (platform::Button* b = creditCardBtn.Get()) b->gameObject().SetActive(card);
}

void MallScreen::CheckShowRecordGuide() {
  // Once the key exists no request is sent. OnCreditClick is where this screen stores it.
  if (platform::Settings::Current().HasKey(kRecordGuideKey)) return;
  platform::Ref<MallScreen> self(this);
  cashout::QnWithdrawUtils::GetWithdrawRecords(
      {QnWithdrawType::new_user_envelope, QnWithdrawType::ad_rebate},
      [self](const QnInvitationAdWithdrawRecord& record) {
        // The reply may come after the screen has closed, so the reference is tested before any
        // member is used.
        if (!self) return;
        self->_withdrawRecord = record;
        const bool paid = std::any_of(record.beanList.begin(), record.beanList.end(),
                                      [](const auto& line) { return line.transferStatus == 2; });
        if (paid) {
          SetActive(self->withdrawRecordGuideHand, true);
          SetActive(self->withdrawRecordGuideHand_creditcard, true);
        }
      },
      {}, false);
}

void MallScreen::CatatanBtnClick() {
  SDKExtendsReport::Report(variant_.recordClick);
  if (variant_.openRecord) variant_.openRecord(*this);
}

void MallScreen::QuestionClick() {
  SDKExtendsReport::Report(Event::Points_Mall_rule_click);
  QnPointsMallRuleViewModel::Instance().Show(nullptr);
}

void MallScreen::OnSendEmail() {
  OpenFeature(ExtendsSceneType::Question);
}

void MallScreen::OnCreditClick() {
  // The flag is stored only while the hint is visible. Opening the card view before the hint has
  // appeared therefore does not suppress it later.
  if (variant_.pointsMall && IsActive(withdrawRecordGuideHand_creditcard)) {
    recordGuideFlag.Set(1);
    SetActive(withdrawRecordGuideHand_creditcard, false);
  }
  cashout::QnCreditCardView::ShowView();
}

void MallScreen::CloseView() {
  // The lock is tested here as well because some callers do not come through OnClick, such as the
  // tips button.
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

// ---- exchange, sign-in, new-user block ----

void MallScreen::ShowMessage(const std::string& text) {
  SetText(toastText, text);
  SetActive(toast, true);
  platform::Ref<MallScreen> self(this);
  // The wait can outlast the screen, so the action tests its reference before hiding the toast.
  WaitToDo(
      [self] {
        if (self) SetActive(self->toast, false);
      },
      kToastSeconds);
}

void MallScreen::WaitToDo(std::function<void()> action, float time) {
  platform::StartTask(*this, Wait(std::move(action), time));
}

// The action is taken by value so that it lives in the task through the wait; a reference could
// point to a dead object by the time it is called.
platform::Task MallScreen::Wait(std::function<void()> action, float time) {
  co_await platform::WaitForSeconds(time);
  if (action) action();
}

// Checks balance, then the exchange limit, then the conditions in order, and stops at the first
// failure with one message. Nothing is deducted here: balances and counts change only in
// OnExchanged, after the opened view reports success.
void MallScreen::ConvertBtnClick() {
  SDKExtendsReport::Report(Event::Points_Mall_claim_click);
  std::vector<WithdrawItems>* items = TabDatas();
  QnWithdrawPage* page = Page();
  if (!items || !page || infoIndex < 0 || static_cast<std::size_t>(infoIndex) >= items->size()) return;
  const WithdrawItems& item = (*items)[static_cast<std::size_t>(infoIndex)];
  if (item.unCheck != 1 && page->amount < item.amount) {
    ShowMessage(Text(kBalanceKey));
    return;
  }
  if (item.withdrawTimes >= item.maxWithdrawTimes) {
    ShowMessage(Text(kLimitKey));
    return;
  }
  for (const Tasks& task : item.tasks) {
    if (task.gameCode == mall::kDailyAdCode && task.currentLevel < task.levels) {
      // The message names the number still missing: 2 of 5 advertisements seen gives 3.
      ShowMessage(platform::text::StringFormat(Text(kAdsFormatKey), task.levels - task.currentLevel));
      return;
    }
    // The screen's level is used directly because RefreshTaskInfo stops at the first unmet
    // condition and may not have written it into this task.
    const std::int32_t reached = task.gameCode == mall::kGameLevelCode ? GameLevel : task.currentLevel;
    if (reached < task.levels) {
      ShowMessage(Text(kConditionsKey));
      return;
    }
  }
  auto info = std::make_shared<cashout::QnWithdrawInfo>();
  info->amount = item.amount;
  info->type = variant_.withdrawType;
  info->id = item.id;
  info->withdrawType = page->withdrawType;
  info->payIcon = page->withdrawTypeIcon;
  const PointsMallEnum tab = _pointsMallEnum;
  const std::int32_t id = item.id;
  platform::Ref<MallScreen> self(this);
  // Success can arrive after the tab has changed or the lists have been refilled, so the handler
  // keeps the tab and the id, not a pointer to the item, and looks the item up again.
  auto onSuccess = [self, tab, id] {
    if (!self) return;
    std::vector<WithdrawItems>* list = tab == PointsMallEnum::Money      ? &self->moneyDatas
                                       : tab == PointsMallEnum::GiftCard ? &self->cardDatas
                                                                         : &self->goodsDatas;
    auto it = std::find_if(list->begin(), list->end(), [id](const WithdrawItems& i) { return i.id == id; });
    if (it != list->end()) self->OnExchanged(*it, tab);
  };
  // Money goes straight to the withdrawal view. Gift cards and goods ask for the recipient's
  // information first, with the same info and success handler.
  if (tab == PointsMallEnum::Money) {
    cashout::QnWithdrawView::ShowView(info, onSuccess);
    return;
  }
  SDKExtendsReport::Report(Event::Points_Mall_information_click);
  QnConfirmInformationModel::Instance().SetShowType(tab, info, onSuccess);
  QnConfirmInformationModel::Instance().Show(nullptr);
}

// Books a successful exchange in this order: the advertisement count, the report, the item's own
// count, the page's balances, the page's copy of the item, and last the redraw that shows them.
void MallScreen::OnExchanged(const WithdrawItems& exchanged, PointsMallEnum tab) {
  std::vector<WithdrawItems>* list = tab == PointsMallEnum::Money      ? &moneyDatas
                                     : tab == PointsMallEnum::GiftCard ? &cardDatas
                                                                       : &goodsDatas;
  auto it =
      std::find_if(list->begin(), list->end(), [&](const WithdrawItems& i) { return i.id == exchanged.id; });
  if (it == list->end()) return;
  WithdrawItems& item = *it;
  QnWithdrawPage* page = Page();
  // The daily-advertisement condition pays its count; later rows show the lowered count.
  for (Tasks& task : item.tasks) {
    if (task.gameCode != mall::kDailyAdCode) continue;
    task.currentLevel -= task.levels;
    adNumDaily = task.currentLevel;
    // Only the item's first daily-advertisement condition is charged.
    break;
  }
  SDKExtendsReport::Report(
      Event::Points_Mall_claim_success,
      bridge::TextMap{{std::string(kReportTypeKey), std::to_string(item.type)},
                      {std::string(kReportAmountKey),
                       platform::text::FormatNumber(item.amount, {}, platform::text::Culture::Current())},
                      {std::string(kReportIdKey), std::to_string(item.id)},
                      {std::string(cashout::QnWithdrawUtils::kMethodKey), page ? page->withdrawType : ""}});
  item.withdrawTimes += 1;
  if (page) {
    // Money and coins go down together to stay in step: an item of 5 at a rate of 1000 takes 5
    // from the amount and 5000 from the coins.
    page->amount -= item.amount;
    page->coin -= item.amount * page->rate;
    // The page (shared with the model) is the mall's only balance: the points mall's coins are the
    // reward points, the currency mall's its own units, and neither is the game's balance.
    for (WithdrawItems& shared : page->withdrawItems) {
      // Copied back after withdrawTimes was raised, so a screen opened later, which fills its
      // lists from the page, sees the new count.
      if (shared.id == item.id) shared = item;
    }
  }
  isShowInfo = true;
  if (item.IsNewUser()) {
    SDKExtendsReport::Report(Event::point_novice_withdraw_success);
    SDKExtendsAFReport::Report(Event::point_novice_withdraw_success);
    const auto& envelope = cashout::QnNoviceTaskRewardView::withdrawAmount;
    if (envelope && envelope->video == 1) PlayNoviceAd();
  }
  _withdrawRecord.reset();
  // RefreshConvert reaches RefreshTaskInfo, which writes into the tab list, so it is given copies
  // that do not change under it.
  const WithdrawItems copy = item;
  const std::vector<WithdrawItems> localDatas = *list;
  RefreshConvert(copy, localDatas);
}

// Plays an advertisement and sends the sign-in only when it closes after being watched. `success`
// is therefore not called when the advertisement is left early, the variant has no sign-in, or the
// request fails.
void MallScreen::SignClick(std::function<void(std::int32_t itemIndex, bool signResult)> success) {
  SDKExtendsReport::Report(variant_.clockinClick);
  // The callbacks run at different times and share this flag, so it lives on the heap and outlasts
  // this method.
  auto watched = std::make_shared<bool>(false);
  platform::Ref<MallScreen> self(this);
  auto sign = variant_.sign;
  AdModel::Play(ValueName(ExtendsSceneType::PointsMall), AdType::reward, BannerType::size_smart,
                {{adCallbackType::loadShow, [] {}},
                 {adCallbackType::loadFail, [] {}},
                 {adCallbackType::playFinish, [watched] { *watched = true; }},
                 {adCallbackType::rewardFinish, [watched] { *watched = true; }},
                 {adCallbackType::close, [watched, self, sign, success] {
                    if (!*watched || !sign) return;
                    sign([self, success](std::int32_t day, bool signResult) {
                      if (!self) return;
                      // The day goes into the page and into all three tab lists, because the lists
                      // are copies. It is written whatever signResult says; that value is left to
                      // `success`.
                      if (QnWithdrawPage* page = self->Page()) {
                        for (WithdrawItems& item : page->withdrawItems) {
                          for (Tasks& task : item.tasks) {
                            if (task.gameCode == mall::kSignInCode) task.currentLevel = day;
                          }
                        }
                      }
                      for (auto* list : {&self->moneyDatas, &self->cardDatas, &self->goodsDatas}) {
                        for (WithdrawItems& item : *list) {
                          for (Tasks& task : item.tasks) {
                            if (task.gameCode == mall::kSignInCode) task.currentLevel = day;
                          }
                        }
                      }
                      if (success) success(self->infoIndex, signResult);
                    });
                  }}});
}

// Sets up the new-user block in one of three states: an envelope still to be withdrawn, a
// withdrawal in progress, or hidden. Start calls it and Withdraw calls it again, so old listeners
// are removed first; otherwise one click would run its handler twice.
void MallScreen::NoviceStart() {
  QnPointsMallModel& model = QnPointsMallModel::Instance();
  platform::Ref<MallScreen> self(this);
  if (platform::Button* b = lockBtn.Get()) {
    b->onClick.RemoveAllListeners();
    // This listener does not test isLockView, so the lock button can explain the lock while the
    // other buttons are held back.
    b->onClick.AddListener([self] {
      if (self) self->OnLockClick();
    });
  }
  if (platform::Button* b = tipsBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self] {
      if (self) self->CloseView();
    });
  }
  platform::Button* button = noviceWithdrawBtn.Get();
  if (button) button->onClick.RemoveAllListeners();
  if (model.newUserAmount && model.newUserAmount->rewardType == 1) {
    if (button) {
      button->onClick.AddListener([self] {
        if (self && !self->isLockView) self->OnNoviceWithdrawClick();
      });
    }
    // The flag is stored as soon as the guide is due, so the guide and its mask come up once and
    // later openings skip both.
    if (noviceGuideShown.Get() != 1) {
      noviceGuideShown.Set(1);
      if (button) QnGuideView_ButtonClick::ShowView(button, true);
      SetActive(maskObj, true);
    } else {
      SetActive(maskObj, false);
    }
    ShowNoviceObj(true);
    SetText(amountText, mall::MoneyText(model.newUserAmount->cash));
    SetText(noviceWithdrawBtnText, Text(kNoviceButtonKey));
    SetActive(tipsObj, false);
    SDKExtendsReport::Report(Event::point_novice_show);
    return;
  }
  SetActive(maskObj, false);
  const auto& rec = model.newUserRecord;
  // Without a record, or with status 2, 3 or 4, the block is hidden. Any other status keeps it
  // visible as a progress display, with no click handler on its button; 1 and 5 share one text and
  // the rest use the status 0 text.
  if (!rec || rec->transferStatus == 2 || rec->transferStatus == 3 || rec->transferStatus == 4) {
    ShowNoviceObj(false);
    return;
  }
  SetText(amountText, mall::MoneyText(DoubleExtensions::ParseToDouble(rec->amount)));
  const bool giftCardText = rec->transferStatus == 1 || rec->transferStatus == 5;
  SetText(noviceWithdrawBtnText, Text(giftCardText ? QnPointsMallRecordView::kGiftCardStatus15Key
                                                   : QnPointsMallRecordView::kStatus0Key));
  ShowNoviceObj(true);
  SetActive(tipsObj, true);
}

// The mall's top edge moves together with the block, so that space is kept for it when shown and
// given back when hidden.
void MallScreen::ShowNoviceObj(bool isShow) {
  SetActive(noviceObj, isShow);
  if (platform::RectTransform* rect = pointMallRect.Get()) {
    rect->SetOffsetMax({0, isShow ? kNoviceShownTop : kNoviceHiddenTop});
  }
}

void MallScreen::OnNoviceWithdrawClick() {
  Withdraw();
}

void MallScreen::OnLockClick() {
  QnToastView::Show(Text(kLockKey), false, kLockToastSeconds);
}

void MallScreen::Withdraw() {
  SDKExtendsReport::Report(Event::point_novice_withdraw_click);
  QnPointsMallModel& model = QnPointsMallModel::Instance();
  if (!model.newUserAmount) return;
  // Copied because the success handler clears newUserAmount in the model while the envelope's
  // values are still needed.
  const QnNewUserAmount envelope = *model.newUserAmount;
  auto info = std::make_shared<cashout::QnWithdrawInfo>();
  info->amount = envelope.cash;
  info->type = QnWithdrawType::new_user_envelope;
  info->id = 1;
  info->withdrawType = std::string(LoginConfig::kCommonDefault);
  info->payIcon = std::string(LoginConfig::kCommonDefault);
  platform::Ref<MallScreen> self(this);
  cashout::QnWithdrawView::ShowView(info, [self, envelope] {
    // The model is updated before the screen is tested, so the withdrawal is recorded even if the
    // screen has closed meanwhile.
    QnPointsMallModel& m = QnPointsMallModel::Instance();
    QnInvitationAdWithdrawRecord_beanList record;
    record.transferStatus = 0;
    // The invariant shortest text reads back to the same cash; the display format may abbreviate.
    record.amount = platform::text::FormatNumber(envelope.cash);
    m.newUserRecord = record;
    SDKExtendsReport::Report(Event::point_novice_withdraw_success);
    SDKExtendsAFReport::Report(Event::point_novice_withdraw_success);
    if (envelope.video == 1) PlayNoviceAd();
    // This must come before NoviceStart, which would otherwise offer the same envelope again. With
    // it gone, the status 0 record stored above makes the block show the withdrawal in progress.
    m.newUserAmount.reset();
    if (!self) return;
    self->_withdrawRecord.reset();
    self->NoviceStart();
    QnGuideView_PointsMall::ShowView(self.Get());
  });
}

}  // namespace reward
