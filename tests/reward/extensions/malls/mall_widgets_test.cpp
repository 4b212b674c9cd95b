/*
 * Builds the mall's slot and task row widgets from their shipped templates, fills them with data
 * and reads back texts, sprites, colours and active flags. The fixture's constructor copies
 * templates, art and the language table into the test's assets first, because Make loads a
 * template by path and returns null if that fails. Slots take their input from the data field,
 * which must be filled before Init, while the task row gets its task as an Init argument. Clicks
 * are raised by invoking a button's onClick and are counted in locals captured by reference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/net/download_cache.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/text/html_color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/malls/card_group_item.h"
#include "reward/extensions/malls/goods_group_item.h"
#include "reward/extensions/malls/mall_constants.h"
#include "reward/extensions/malls/mall_fixture.h"
#include "reward/extensions/malls/money_group_item.h"
#include "reward/extensions/malls/points_mall_task_info_item.h"

namespace {

using reward::WithdrawItems;

class MallWidgetsTest : public malltest::MallTest {
 protected:
  MallWidgetsTest() {
    platform::Files::SetPersistentDataPath(data.path());
    for (const char* part : {"MoneyGroupItem", "CardGroupItem", "GoodsGroupItem", "PointsMallTaskInfoItem"}) {
      Copy(std::string("reward/extends/parts/") + part + ".json");
    }
    for (const char* art :
         {"mall_slot", "mall_slot_new", "mall_select", "mall_loading", "mall_go", "mall_row"}) {
      Copy(std::string("reward/art/") + art + ".json");
    }
    Copy("locale/OvLanguages.json");
    // The cash texts expected below, such as "$0.3", begin with this symbol, so it is set before a
    // slot is initialised.
    reward::FrameConst::loginInfo->accountDto.symbol = "$";
    reward::FrameConst::loginInfo->accountDto.currency = "USD";
    canvas = platform::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>();
  }
  // A shipped file that can't be read is written as empty text, so the failure shows only later,
  // when something uses the copy.
  void Copy(const std::string& path) {
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  // Returns null if the template can't be loaded, so callers assert on the result. The new object
  // hangs under the shared canvas and gets one step before its component is handed out.
  template <class T>
  T* Make(const std::string& part) {
    const platform::GameObject* tmpl = platform::Resources::LoadTemplate("reward/extends/parts/" + part);
    if (!tmpl) return nullptr;
    platform::GameObject* go = platform::Instantiate(*tmpl, &canvas->transform());
    Step();
    return go->GetComponent<T>();
  }
  static WithdrawItems Item(int max, int times, int resetType = 0, double amount = 1) {
    WithdrawItems item;
    item.maxWithdrawTimes = max;
    item.withdrawTimes = times;
    item.resetType = resetType;
    item.amount = amount;
    return item;
  }
  // Reads the object's own flag only; a hidden parent goes unnoticed, which is why the count below
  // is also checked with activeInHierarchy.
  static bool Active(const platform::Ref<platform::Text>& text) { return text->gameObject().activeSelf(); }
  static platform::Color Html(const char* text) {
    platform::Color c;
    platform::TryParseHtmlColor(text, c);
    return c;
  }

  platform::GameObject* canvas = nullptr;
};

TEST_F(MallWidgetsTest, MoneySlotsShowWhatIsLeftAndTheirOwnBackground) {
  struct Case {
    const char* name;
    WithdrawItems item;
    const char* count;
    const char* color;
    bool newUser;
  };
  // The count is the maximum less the times used, held at zero: 3 and 5 give "0", not "-2", and
  // zero turns the text red. The last row is the only one with a reset type, 3, and expects the
  // new-user look.
  const std::vector<Case> cases = {
      {"two left", Item(3, 1), "2", "#FFFFFF", false},
      {"one left", Item(3, 2), "1", "#FFFFFF", false},
      {"used up", Item(3, 3), "0", "red", false},
      {"over used", Item(3, 5), "0", "red", false},
      {"new user", Item(1, 0, 3, 0.3), "1", "#FFFFFF", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* slot = Make<reward::MoneyGroupItem>("MoneyGroupItem");
    ASSERT_TRUE(slot);
    slot->data = c.item;
    int clicks = 0;
    slot->Init([&clicks] { ++clicks; });
    EXPECT_EQ(slot->count->text(), c.count);
    EXPECT_EQ(slot->count->color, Html(c.color));
    EXPECT_EQ(slot->cash->text(), c.newUser ? "$0.3" : "$1");
    EXPECT_EQ(slot->bgIcon->sprite(), c.newUser ? slot->newRewardBg : slot->normalRewardBg);
    EXPECT_EQ(Active(slot->des), !c.newUser);
    EXPECT_EQ(Active(slot->des1), c.newUser);
    // A new-user slot still gets its count text, "1" here, but the text must not be visible,
    // whether hidden itself or through a parent.
    EXPECT_EQ(Active(slot->count) && slot->count->gameObject().activeInHierarchy(), !c.newUser);
    slot->bg->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    slot->ButtonState(true);
    EXPECT_TRUE(slot->select->activeSelf());
    slot->ButtonState(false);
    EXPECT_FALSE(slot->select->activeSelf());
  }
}

TEST_F(MallWidgetsTest, CardAndGoodsSlotsShowThePlaceholderThenThePicture) {
  auto* card = Make<reward::CardGroupItem>("CardGroupItem");
  auto* goods = Make<reward::GoodsGroupItem>("GoodsGroupItem");
  ASSERT_TRUE(card && goods);
  card->data = Item(5, 0, 0, 10);
  card->data.image = backend->Url("/cdn/giftcard_10.png");
  goods->data = Item(2, 0, 0, 30);
  goods->data.title = "Headphones";
  goods->data.image = backend->Url("/cdn/goods_headphones.png");
  card->Init({});
  goods->Init({});
  EXPECT_EQ(card->cash->text(), "$10");
  EXPECT_EQ(goods->cash->text(), "$30");
  EXPECT_EQ(goods->name->text(), "Headphones");
  // Checked first because a missing placeholder would equal an empty icon and let the next
  // comparison pass. These checks come before Settle, while the placeholder is still up.
  ASSERT_TRUE(card->loadSprite);
  EXPECT_EQ(card->icon->sprite(), card->loadSprite);
  EXPECT_EQ(goods->icon->sprite(), goods->loadSprite);
  Settle();
  // A null sprite would also differ from the placeholder, so the picture must exist before the
  // inequality means something.
  ASSERT_TRUE(card->icon->sprite());
  EXPECT_NE(card->icon->sprite(), card->loadSprite);
  ASSERT_TRUE(goods->icon->sprite());
  EXPECT_NE(goods->icon->sprite(), goods->loadSprite);
  EXPECT_EQ(Requests("/cdn/giftcard_10.png"), 1u);
}

TEST_F(MallWidgetsTest, ConditionRowsShowTheCountAndTheRightButton) {
  const std::string sign(reward::mall::kSignInCode);
  const std::string ad(reward::mall::kDailyAdCode);
  const std::string invite(reward::mall::kInviteCode);
  const std::string level(reward::mall::kGameLevelCode);
  struct Case {
    std::string code;
    int current;
    int levels;
    bool signedToday;
    const char* info;
    bool button;
    bool interactable;
    const char* label;  // the one label shown
  };
  // Invitations cap the shown count at the target, so 7 of 5 reads 5/5, while the daily ad shows
  // 7/5. The button goes once the count reaches the target. The signed flag matters to the sign-in
  // row only: the game level row passes true and still offers "go".
  const std::vector<Case> cases = {
      {invite, 7, 5, false, "Do it 5/5", false, true, "go"},
      {ad, 7, 5, false, "Do it 7/5", false, true, "go"},
      {ad, 2, 5, false, "Do it 2/5", true, true, "go"},
      {level, 4, 10, true, "Do it 4/10", true, true, "go"},
      {"unknown", 0, 1, false, "Do it 0/1", true, true, "go"},
      {sign, 1, 3, true, "Do it 1/3", true, false, "signed"},
      {sign, 1, 3, false, "Do it 1/3", true, true, "sign"},
      {sign, 3, 3, true, "Do it 3/3", false, false, "signed"},
  };
  auto* row = Make<reward::PointsMallTaskInfoItem>("PointsMallTaskInfoItem");
  ASSERT_TRUE(row);
  int stale = 0;
  // Gives the row an action that must never run. The same row then serves all cases, so a button
  // hidden by one case has to come back for the next that needs it.
  row->Init(reward::Tasks{}, false, [&stale] { ++stale; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + " " + std::to_string(c.current) + "/" + std::to_string(c.levels));
    reward::Tasks task;
    task.gameCode = c.code;
    task.title = "Do it";
    task.currentLevel = c.current;
    task.levels = c.levels;
    int clicks = 0;
    row->Init(task, c.signedToday, [&clicks] { ++clicks; });
    platform::Button* button = row->taskBtn.Get();
    EXPECT_EQ(row->taskInfo->text(), c.info);
    EXPECT_EQ(button->gameObject().activeSelf(), c.button);
    EXPECT_EQ(button->interactable(), c.interactable);
    for (const char* label : {"go", "sign", "signed"}) {
      EXPECT_EQ(button->transform().Find(label)->gameObject().activeSelf(), std::string(label) == c.label)
          << label;
    }
    // Invoke reaches the action even where the button is hidden or not interactable, so one click
    // is expected in each case.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
  }
  EXPECT_EQ(stale, 0) << "a new Init drops the earlier action";
}

}  // namespace
