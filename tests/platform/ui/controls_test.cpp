/*
 * Drives buttons, toggles, a slider, a text field and a dropdown with simulated pointer and key
 * input, and checks the events, values and colours that result. Down, Move, Up, Type and Key are
 * followed by a Step before their outcome is read, while the effect of a Tap shows as soon as it
 * returns. Listeners write into local counters or lists, which are cleared between phases so that
 * an expectation covers just the latest action. Positions are in pixels on a 1080 x 1920 screen
 * centred at (540, 960); an object made under a parent is placed by an offset instead.
 */
#include <gtest/gtest.h>

#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;

namespace {

// A derived button that adds its own press scaling on top of the base handling.
class PunchButton : public Button {
 public:
  int presses = 0;
  void OnPointerDown(PointerEventData& d) override {
    Button::OnPointerDown(d);
    // The base handler runs first, so the scale set here is the one that remains after a press.
    ++presses;
    transform().SetLocalScale({1.2f, 1.2f, 1});
  }
  void OnPointerUp(PointerEventData& d) override {
    Button::OnPointerUp(d);
    // Puts back full scale, not the scale from before the press, so this button suits objects
    // whose resting scale is 1.
    transform().SetLocalScale({1, 1, 1});
  }
};

class UiControlsTest : public UiTest {
 protected:
  void Type(const std::string& s) { Input::Push(InputEvent::TextInput(s)); }
  void Key(KeyCode k) {
    // Down and up are queued as a pair, so the key does not stay held into the next part of a
    // test.
    Input::Push(InputEvent::Key(InputEvent::Kind::KeyDown, k));
    Input::Push(InputEvent::Key(InputEvent::Kind::KeyUp, k));
  }
};

// Checks that the click event can be copied, replaced and put back like a plain value, then the
// conditions under which a tap raises it.
TEST_F(UiControlsTest, ButtonClickEventIsAValue) {
  Image* img = MakeImage("Button", {540, 960}, {200, 100});
  auto* button = img->gameObject().AddComponent<Button>();
  int a = 0, b = 0;
  button->onClick.AddListener([&] { ++a; });
  // Only this listener's token is kept, because it is the one removed on its own later.
  ActionToken tb = button->onClick.AddListener([&] { ++b; });
  Tap({540, 960});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);

  // The copy carries both listeners, so emptying the button's event on the next line does not
  // touch them.
  Button::ButtonClickedEvent saved = button->onClick;  // read out
  button->onClick = {};                                // replaced by an empty one
  Tap({540, 960});
  EXPECT_EQ(a, 1);
  button->onClick = saved;  // restored
  // The token was issued before the event was copied and put back, yet it still finds its
  // listener: Invoke then raises a to 2 and leaves b at 1.
  button->onClick.RemoveListener(tb);
  button->onClick.Invoke();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  Tap({540, 960});
  EXPECT_EQ(a, 3);
  button->onClick.RemoveAllListeners();
  Tap({540, 960});
  EXPECT_EQ(a, 3);

  // Not interactable (itself, or through a canvas group): no click, disabled tint.
  button->onClick.AddListener([&] { ++a; });
  button->SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(a, 3);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(img->rendererColor(), button->colors.disabledColor);
  button->SetInteractable(true);
  // The group sits on the canvas, an ancestor of the button, so it blocks the click although the
  // button's own flag is true again.
  auto* group = canvasGo->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(a, 3);
  group->interactable = true;
  Tap({540, 960});
  EXPECT_EQ(a, 4);

  // A listener that destroys the button is safe.
  button->onClick.AddListener([&] { Destroy(&img->gameObject()); });
  Tap({540, 960});
  Step();
  EXPECT_EQ(a, 5);
  EXPECT_TRUE(HitNamesEmpty());
}

TEST_F(UiControlsTest, PressFeedbackTintsOrScales) {
  Image* img = MakeImage("Tint", {300, 300}, {100, 100});
  auto* tint = img->gameObject().AddComponent<Button>();
  // With no fade the pressed tint is complete after a single Step; otherwise the exact colour
  // comparison could meet a blend.
  tint->colors.fadeDuration = 0;
  Down({300, 300});
  Step();
  EXPECT_EQ(tint->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(img->rendererColor(), tint->colors.pressedColor);
  Up({300, 300});
  Step();
  // Only the loss of the pressed tint is checked, which leaves open which unpressed state the
  // button settles in under the resting pointer.
  EXPECT_NE(img->rendererColor(), tint->colors.pressedColor);
  EXPECT_EQ(img->color, Color::white);  // the authored colour is left alone

  Image* img2 = MakeImage("Scale", {700, 300}, {100, 100});
  auto* scale = img2->gameObject().AddComponent<Button>();
  scale->transition = Selectable::Transition::Scale;
  scale->pressedScale = 0.9f;
  Down({700, 300});
  Step();
  EXPECT_NEAR(img2->transform().localScale().x, 0.9f, 1e-5f);
  Up({700, 300});
  Step();
  EXPECT_NEAR(img2->transform().localScale().x, 1.0f, 1e-5f);

  // Covers a subclass that overrides the handlers: its own 1.2 scale must show, and the click must
  // still come through the base class.
  Image* img3 = MakeImage("Punch", {540, 1500}, {100, 100});
  auto* punch = img3->gameObject().AddComponent<PunchButton>();
  int clicks = 0;
  punch->onClick.AddListener([&] { ++clicks; });
  Down({540, 1500});
  Step();
  EXPECT_EQ(punch->presses, 1);
  EXPECT_NEAR(img3->transform().localScale().x, 1.2f, 1e-5f);
  Up({540, 1500});
  Step();
  EXPECT_NEAR(img3->transform().localScale().x, 1.0f, 1e-5f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiControlsTest, TogglesAndGroupsFireOnlyOnChange) {
  auto* groupGo = MakeRect("Group", {0, 0}, {1080, 1920});
  auto* group = groupGo->gameObject().AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The x is an offset from the group's centre at 540: for i = 1 it is 200 + 300 - 540 = -40,
    // screen x 500. The three toggles are thus centred at 200, 500 and 800.
    Image* img = MakeImage("T" + std::to_string(i), {200.0f + 300.0f * static_cast<float>(i) - 540, 0},
                           {100, 100}, groupGo);
    auto* t = img->gameObject().AddComponent<Toggle>();
    // The state is set silently, and before the listener exists, so building the group leaves the
    // log empty. Toggle 0 starts as the one that is on.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    t->onValueChanged.AddListener(
        [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  Step();
  EXPECT_TRUE(log.empty());
  Tap({500, 960});
  // The toggle that loses its place reports before the one that was tapped.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
  log.clear();
  Tap({500, 960});  // the only one on cannot switch off
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(toggles[1]->isOn());
  group->allowSwitchOff = true;
  Tap({500, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"1-"}));
  log.clear();
  // The silent call already turned the toggle on, so SetIsOn(true) finds no change and raises
  // nothing.
  toggles[2]->SetIsOnWithoutNotify(true);
  toggles[2]->SetIsOn(true);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
  // The false argument suppresses the events: toggle 2 goes off without an entry in the log.
  group->SetAllTogglesOff(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_TRUE(log.empty());
}

TEST_F(UiControlsTest, SliderFollowsTheDragAndNotifiesChanges) {
  RectTransform* sliderRt = MakeRect("Slider", {0, 0}, {400, 40});  // x 340..740
  sliderRt->gameObject().AddComponent<Image>();
  auto* slider = sliderRt->gameObject().AddComponent<Slider>();
  // Anchors from (0, 0) to (1, 1) with no extra size stretch the area over the whole slider, so
  // the fill's anchorMax.x is the filled fraction.
  RectTransform* area = MakeRect("FillArea", sliderRt, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  RectTransform* fill = MakeRect("Fill", area, {0, 0}, {0, 0});
  slider->fillRect = fill;
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  std::vector<float> got;
  slider->onValueChanged.AddListener([&](float v) { got.push_back(v); });
  // Only the first call is reported: the second repeats the value and the third is silent. The
  // silent one still moves the fill, to 3 / 10 = 0.3.
  slider->SetValue(2.5f);
  slider->SetValue(2.5f);
  slider->SetValueWithoutNotify(3);
  EXPECT_EQ(got, (std::vector<float>{2.5f}));
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.3f);
  got.clear();
  // A press on the track sets the value from its position: (440 - 340) / 400 of the range 0..10 is
  // 2.5, a change from 3 and so reported. The move to 640 gives 300 / 400, or 7.5.
  Down({440, 960});
  Step();
  Move({640, 960});
  Step();
  Up({640, 960});
  Step();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0], 2.5f, 1e-4f);
  EXPECT_NEAR(got[1], 7.5f, 1e-4f);
  // Grabbing the handle off its centre does not make the value jump; dragging moves it by the drag.
  RectTransform* handleArea = MakeRect("HandleArea", sliderRt, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  RectTransform* handle = MakeRect("Handle", handleArea, {0, 0}, {20, 40});
  slider->handleRect = handle;
  slider->SetValue(5);  // handle centred at x 540
  got.clear();
  // The handle covers x 530..550, so this press lands on it, 8 px right of its centre. The 40 px
  // drag that follows is a tenth of the 400 px track, which adds 1 to the value and gives 6.
  Down({548, 960});
  Step();
  EXPECT_TRUE(got.empty());
  Move({588, 960});
  Step();
  Up({588, 960});
  Step();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0], 6, 1e-4f);

  slider->SetValue(7.5f);
  // Switching to whole numbers rounds the value already held, 7.5 to 8, with no new SetValue.
  slider->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 8);
  // Values beyond the range are clamped to the maximum, here 10, so the normalised value is 1.
  slider->SetValue(100);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

TEST_F(UiControlsTest, InputFieldTakesTypedTextWithinItsRules) {
  Image* box = MakeImage("Input", {540, 960}, {400, 80});
  auto* field = box->gameObject().AddComponent<InputField>();
  RectTransform* labelRt = MakeRect("Label", &box->transform(), {0, 0}, {400, 80});
  auto* label = labelRt->gameObject().AddComponent<Text>();
  field->textComponent = label;
  field->contentType = InputField::ContentType::IntegerNumber;
  field->SetCharacterLimit(4);
  std::vector<std::string> changed, ended;
  field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  // Gives the later tap outside the field an object to land on.
  Image* elsewhere = MakeImage("Elsewhere", {540, 300}, {100, 100});
  (void)elsewhere;

  Type("12");  // not focused: ignored
  Step();
  EXPECT_EQ(field->text(), "");
  Tap({540, 960});
  EXPECT_TRUE(field->isFocused());
  // The filter works per character: the letter is dropped and the digits around it are kept.
  Type("-1a2");
  Step();
  EXPECT_EQ(field->text(), "-12");
  // The minus sign counts towards the limit of 4, so only the 3 still fits after "-12".
  Type("3456");
  Step();
  EXPECT_EQ(field->text(), "-123");  // the limit
  Key(8);                            // Backspace
  Step();
  EXPECT_EQ(field->text(), "-12");
  EXPECT_EQ(label->text(), "-12");
  Key(13);  // Enter ends the edit
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"-12"}));
  // One event per accepted character, none for a refused one. The final "-12" comes from the
  // Backspace; ending the edit adds no entry.
  EXPECT_EQ(changed, (std::vector<std::string>{"-", "-1", "-12", "-123", "-12"}));

  // Focus loss ends the edit too; Escape restores the text from before.
  Tap({540, 960});
  // Typing after a new tap appends to the old text, which gives "-127", exactly the limit.
  Type("7");
  Step();
  Tap({540, 300});
  EXPECT_EQ(ended.back(), "-127");
  Tap({540, 960});
  Type("8");
  Step();
  Key(27);
  Step();
  EXPECT_EQ(field->text(), "-127");
  EXPECT_FALSE(field->isFocused());

  // Text set from code passes the same integer filter as typed text, which drops the x.
  field->SetTextWithoutNotify("99x");
  EXPECT_EQ(field->text(), "99");
  field->contentType = InputField::ContentType::Standard;
  // A limit of 0 means no limit: the 11 characters below would not fit the earlier 4.
  field->SetCharacterLimit(0);
  field->SetText("héllo wörld");
  EXPECT_EQ(field->text(), "héllo wörld");
}

TEST_F(UiControlsTest, DropdownOptionsValueAndListSelection) {
  Image* ddImg = MakeImage("Dropdown", {540, 1200}, {300, 60});
  auto* dd = ddImg->gameObject().AddComponent<Dropdown>();
  RectTransform* captionRt = MakeRect("Label", &ddImg->transform(), {0, 0}, {300, 60});
  dd->captionText = captionRt->gameObject().AddComponent<Text>();
  // Template / Item (Toggle + Label), below the dropdown, inactive.
  RectTransform* tpl = MakeRect("Template", &ddImg->transform(), {0, 0}, {300, 60}, {0.5f, 0}, {0.5f, 0});
  tpl->pivot = {0.5f, 1};
  tpl->gameObject().AddComponent<Image>();
  // The offset of -30 is half the item's height, so its top edge meets the top of the template.
  RectTransform* item = MakeRect("Item", tpl, {0, -30}, {300, 60}, {0.5f, 1}, {0.5f, 1});
  item->gameObject().AddComponent<Image>();
  item->gameObject().AddComponent<Toggle>();
  MakeRect("Item Label", item, {0, 0}, {300, 60})->gameObject().AddComponent<Text>();
  tpl->gameObject().SetActive(false);
  dd->templateRect = tpl;

  std::vector<int> got;
  dd->onValueChanged.AddListener([&](int v) { got.push_back(v); });
  dd->AddOptions(std::vector<std::string>{"Red", "Green", "Blue"});
  EXPECT_EQ(dd->captionText->text(), "Red");
  // Option 0 is already selected, so this raises nothing; the silent call after it still updates
  // the caption.
  dd->SetValue(0);
  dd->SetValueWithoutNotify(1);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(dd->captionText->text(), "Green");
  dd->SetValue(7);  // clamped to the last option
  EXPECT_EQ(got, (std::vector<int>{2}));
  // This change from 2 to 0 is reported as well, hence the clear after it.
  dd->SetValue(0);
  got.clear();

  Tap({540, 1200});
  ASSERT_TRUE(dd->IsExpanded());
  // Items hang below the dropdown, 60 px each from y 1170 down; "Blue" is the third.
  std::vector<std::string> over = HitNamesAt({540, 1170 - 60 * 2 - 30});
  EXPECT_NE(std::find(over.begin(), over.end(), "Item 2: Blue"), over.end());
  Tap({540, 1170 - 60 * 2 - 30});
  Step();
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(got, (std::vector<int>{2}));
  EXPECT_EQ(dd->captionText->text(), "Blue");

  // A tap outside the open list closes it without a change.
  Tap({540, 1200});
  ASSERT_TRUE(dd->IsExpanded());
  Tap({100, 100});
  Step();
  EXPECT_FALSE(dd->IsExpanded());
  // The single entry is still the earlier choice of "Blue".
  EXPECT_EQ(got.size(), 1u);

  dd->ClearOptions();
  EXPECT_TRUE(dd->options().empty());
  EXPECT_EQ(dd->captionText->text(), "");
}

}  // namespace
