/*
 * Writes JSON templates, materials, sprite sheets and a font into a temporary assets folder, loads
 * or builds them, and checks the resulting UI objects field by field. Events bound in the JSON
 * call a small component that appends a line to a log, so the tests compare the exact text and
 * order of those lines. That log is reached through a static pointer which the fixture sets on
 * construction and clears on destruction. A typical test instantiates a template, steps a frame,
 * sends taps or sets values, then reads the log. The later tests feed in malformed assets and
 * check both the defaults that remain and the warnings logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/methods.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "platform/media/image_codec.h"
#include "platform/render/sprite_loader.h"
#include "platform/render/sprite_sheet.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_templates.h"
#include "support/temp_dir.h"
#include "ui_fixture.h"

namespace {

using namespace platform;

// The component the templates bind to; every call lands in one shared log as "<object>:<what>".
class ShopView : public Component {
 public:
  // Static because instances are created by the template code, which has no way to hand them the
  // test's log. While it is null, calls are dropped.
  static std::vector<std::string>* log;
  // The bound calls come in two shapes: this one and OnValue take a string, OnScrolled takes
  // nothing. The string is the authored "arg" or, when a control's binding has none, the control's
  // new value as text.
  void OnBuy(const std::string& arg) { Add("buy " + arg); }
  void OnScrolled() { Add("scrolled"); }
  void OnValue(const std::string& arg) { Add("value " + arg); }

 private:
  // Reads the object's name at call time, so a copy renamed after instantiation logs under its new
  // name. EachCopyBindsToItsOwnComponent depends on this to tell the copies apart.
  void Add(const std::string& what) {
    if (log) log->push_back(gameObject().name() + ":" + what);
  }
};
std::vector<std::string>* ShopView::log = nullptr;

// The expectations and tap points below are tied to these numbers. The reference resolution equals
// the 1080 x 1920 screen, so one canvas unit is one pixel: Buy sits around (540, 960) and Badge,
// moved by 300, around (840, 960). Buy ends at x 740 and Badge starts at 790, so a tap reaches one
// or the other. A "ref" is a path from the template's root, and an empty one means the root
// itself, where ShopView lives.
constexpr const char* kShop = R"({
  "name": "Shop", "rect": true,
  "components": [
    {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 5}},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                        "matchWidthOrHeight": 0.5}},
    {"type": "GraphicRaycaster"},
    {"type": "ShopView"}
  ],
  "children": [
    {"name": "Panel", "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image", "fields": {"sprite": "art/panel", "type": "Sliced", "color": "#20202080",
                                                 "raycastTarget": false, "material": "materials/grey"}}]},
    {"name": "Buy", "transform": {"sizeDelta": [400, 200]},
     "components": [
       {"type": "Image", "fields": {"fillMethod": "Horizontal", "fillOrigin": "Right", "fillAmount": 0.5}},
       {"type": "Button", "fields": {"targetGraphic": {"ref": "Buy", "component": "Image"}, "transition": "Scale",
          "onClick": [{"target": {"ref": "", "component": "ShopView"}, "method": "OnBuy", "arg": "gold"}]}},
       {"type": "Outline", "fields": {"effectDistance": [2, -2], "effectColor": "black"}}
     ],
     "children": [
       {"name": "Label", "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Text", "fields": {"text": "Buy", "font": "fonts/Body", "fontSize": 40,
            "fontStyle": "Bold", "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "richText": false}}]}
     ]},
    {"name": "Badge", "transform": {"anchoredPosition": [300, 0], "sizeDelta": [100, 100]},
     "components": [{"type": "Image"}, {"type": "EventTrigger", "fields": {"triggers": [
        {"eventID": "PointerDown", "callback": [{"target": {"ref": "", "component": "ShopView"}, "method": "OnBuy",
                                                 "arg": "badge"}]}]}}]},
    {"name": "Row", "transform": {"anchoredPosition": [0, 600], "sizeDelta": [600, 100]},
     "components": [{"type": "HorizontalLayoutGroup", "fields": {
        "padding": {"left": 10, "right": 10, "top": 5, "bottom": 5}, "spacing": 20, "childAlignment": "MiddleCenter",
        "childControlWidth": true, "childControlHeight": true, "childForceExpandWidth": false}}],
     "children": [
       {"name": "A", "components": [{"type": "LayoutElement", "fields": {"preferredWidth": 100}}]},
       {"name": "B", "components": [{"type": "LayoutElement", "fields": {"preferredWidth": 200, "flexibleWidth": 1}}]},
       {"name": "Loose", "transform": {"sizeDelta": [7, 7]},
        "components": [{"type": "LayoutElement", "fields": {"ignoreLayout": true}}]}
     ]},
    {"name": "Scroll", "transform": {"anchoredPosition": [0, -600], "sizeDelta": [600, 400]},
     "components": [
       {"type": "Image"}, {"type": "RectMask2D"},
       {"type": "ScrollRect", "fields": {"content": {"ref": "Scroll/Content"}, "horizontal": false,
          "movementType": "Clamped", "inertia": false,
          "onValueChanged": [{"target": {"ref": "", "component": "ShopView"}, "method": "OnScrolled"}]}}
     ],
     "children": [
       {"name": "Content", "transform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
        "components": [
          {"type": "VerticalLayoutGroup", "fields": {"spacing": 10, "childForceExpandHeight": false}},
          {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}
        ],
        "children": [{"name": "Item1", "transform": {"sizeDelta": [0, 300]}},
                     {"name": "Item2", "transform": {"sizeDelta": [0, 300]}}]}
     ]}
  ]
})";

// Adds an assets folder, the loaders and registrations the JSON needs, and the call log to the UI
// fixture. The base constructor has already set up the engine and its own canvas when this one
// runs, and the members are destroyed before the engine is.
class UiTemplateTest : public uitest::UiTest {
 protected:
  // Only prepares registrations and files and loads nothing, so the assets may be written in any
  // order even where one names another. ASSERT macros cannot be used in a constructor because they
  // return a value, hence the EXPECT at the end.
  UiTemplateTest() {
    Files::SetAssetsPath(dir.path() / "assets");
    RegisterSpriteLoader();
    // Lets a PNG be loaded as a Texture, which the grey material needs for its "art/dots" entry. A
    // file that cannot be decoded gives null instead of a texture.
    Resources::RegisterLoader<Texture>({".png"}, [](const std::filesystem::path& p) {
      auto tex = LoadImageFile(p);
      return tex ? std::make_shared<Texture>(std::move(tex).Value()) : nullptr;
    });
    RegisterUiComponents();
    // The registered name must match the "type" text in the JSON, as the method names below must
    // match the "method" texts. "Missing", which one of the tests binds to, has no registration
    // here.
    ComponentRegistry::Register<ShopView>("ShopView");
    Methods::Register<ShopView>("OnBuy", &ShopView::OnBuy);
    Methods::Register<ShopView>("OnScrolled", &ShopView::OnScrolled);
    Methods::Register<ShopView>("OnValue", &ShopView::OnValue);
    // The members are constructed before this body runs, so the address is already valid.
    ShopView::log = &calls;

    dir.Write("assets/ui/Shop.json", kShop);
    dir.Write(
        "assets/art/panel.json",
        R"({"shape": "roundedRect", "width": 64, "height": 64, "cornerRadius": 16, "fill": "#FFFFFF"})");
    // Covers one entry of each kind: a float, a vector given with two of its four parts, a colour
    // with alpha, and a texture named by its resource path without an extension.
    dir.Write("assets/materials/grey.json", R"({"shader": "Greyscale", "floats": {"_Flow": 0.25},
      "vectors": {"_Center": [10, 20]}, "colors": {"_Tint": "#FF000080"}, "textures": {"_MainTex": "art/dots"}})");
    // copy_file does not create parent directories, so the folder has to exist first. It throws
    // when the source font is not installed, which fails any test that uses this fixture.
    std::filesystem::create_directories(dir.path() / "assets/fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               dir.path() / "assets/fonts/Body.ttf");
    EXPECT_TRUE(SavePng(Texture(2, 2, Rgba{10, 20, 30, 255}), dir.path() / "assets/art/dots.png"));
  }
  // The static pointer outlives the fixture. Clearing it here, before the call list is destroyed,
  // keeps a later call from writing into a dead vector.
  ~UiTemplateTest() override { ShopView::log = nullptr; }

  // Gives null when the path leads nowhere. Several tests dereference the result at once, so the
  // paths they pass must exist in the template.
  static GameObject* Child(GameObject* root, const char* path) {
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // Returns a new live copy on each call, or null after a recorded failure. ASSERT needs a void
  // function, so callers assert on the result themselves before using it.
  GameObject* InstantiateShop() {
    const GameObject* tpl = Resources::LoadTemplate("ui/Shop");
    EXPECT_NE(tpl, nullptr);
    return tpl ? Instantiate(*tpl) : nullptr;
  }

  // The calls other than the scroll view's (which reports every change of its bounds).
  std::vector<std::string> Taps() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.find(":scrolled") == std::string::npos) out.push_back(c);
    return out;
  }

  testsupport::ScopedTempDir dir;
  std::vector<std::string> calls;
};

// Checks the whole path from JSON text through the template to a live copy, for at least one field
// of each kind: numbers, enum names, colours, resource paths, object references and bound calls.
TEST_F(UiTemplateTest, ShopTemplateCarriesTheAuthoredFieldsAndLaysOut) {
  GameObject* shop = InstantiateShop();
  ASSERT_NE(shop, nullptr);
  // The layout group and the size fitter set the sizes read further down, so a frame has to pass
  // first.
  Step();

  auto* canvas = shop->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 5);
  auto* scaler = shop->GetComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
  EXPECT_NE(shop->GetComponent<GraphicRaycaster>(), nullptr);

  auto* panel = Child(shop, "Panel")->GetComponent<Image>();
  ASSERT_TRUE(panel && panel->sprite());
  EXPECT_EQ(panel->sprite()->size(), (Vector2{64, 64}));
  EXPECT_EQ(panel->type, ImageType::Sliced);
  EXPECT_FALSE(panel->raycastTarget);
  // The authored "#20202080" ends in the alpha byte 0x80, which is 128, or about 0.502 once
  // divided by 255.
  EXPECT_NEAR(panel->color.a, 128 / 255.0f, 1e-3f);
  ASSERT_NE(panel->material, nullptr);
  EXPECT_EQ(panel->material->shader, ShaderKind::Greyscale);
  EXPECT_FLOAT_EQ(panel->material->GetFloat("_Flow"), 0.25f);
  // The file gives two numbers, and the parts left out read as zero.
  EXPECT_EQ(panel->material->GetVector("_Center"), (Vector4{10, 20, 0, 0}));
  EXPECT_EQ(panel->material->GetColor("_Tint").r, 1.0f);
  ASSERT_NE(panel->material->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(panel->material->GetTexture("_MainTex")->Width(), 2);

  GameObject* buy = Child(shop, "Buy");
  auto* buyImage = buy->GetComponent<Image>();
  EXPECT_EQ(buyImage->fillMethod, FillMethod::Horizontal);
  // The field is a plain integer whose meaning follows the fill method, so the name "Right" has to
  // be looked up among the horizontal origins.
  EXPECT_EQ(buyImage->fillOrigin, static_cast<int>(OriginHorizontal::Right));
  EXPECT_FLOAT_EQ(buyImage->fillAmount, 0.5f);
  auto* button = buy->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->transition, Selectable::Transition::Scale);
  // The reference must lead to the Image in this copy, not to the one in the template it was
  // copied from.
  EXPECT_EQ(button->targetGraphic.Get(), buyImage);
  auto* outline = buy->GetComponent<Outline>();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->effectDistance, (Vector2{2, -2}));
  EXPECT_EQ(outline->effectColor, (Color{0, 0, 0, 1}));

  auto* label = Child(shop, "Buy/Label")->GetComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Buy");
  EXPECT_EQ(label->fontSize(), 40);
  EXPECT_EQ(label->fontStyle(), FontStyle::Bold);
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(label->horizontalOverflow(), HorizontalWrapMode::Overflow);
  EXPECT_FALSE(label->supportRichText());
  ASSERT_NE(label->font(), nullptr);
  EXPECT_NE(label->font()->File().find("Body.ttf"), std::string::npos) << label->font()->File();
  auto font = Resources::Load<Font>("fonts/Body");  // the same file as a resource of its own
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->File(), label->font()->File());

  // Row: 580 inside the padding, less the spacing and the preferred widths, leaves 260 for the
  // flexible child; heights fill the 90 inside the padding; the ignoring child keeps its size.
  EXPECT_FLOAT_EQ(Child(shop, "Row/A")->rectTransform()->rect().width, 100);
  // A has no flexible width and forced expansion is off, so B takes all of the spare width: its
  // preferred 200 plus 260.
  EXPECT_FLOAT_EQ(Child(shop, "Row/B")->rectTransform()->rect().width, 460);
  EXPECT_FLOAT_EQ(Child(shop, "Row/A")->rectTransform()->rect().height, 90);
  EXPECT_FLOAT_EQ(Child(shop, "Row/Loose")->rectTransform()->rect().width, 7);

  auto* scroll = Child(shop, "Scroll")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
  EXPECT_FALSE(scroll->inertia);
  ASSERT_EQ(scroll->content.Get(), Child(shop, "Scroll/Content")->rectTransform());
  // Two items of 300 and the spacing: the fitter sizes the content to 610.
  EXPECT_FLOAT_EQ(scroll->content->rect().height, 610);
  EXPECT_NE(Child(shop, "Scroll")->GetComponent<RectMask2D>(), nullptr);

  // The first frame's layout may already have reported scrolling, so the log is emptied to count
  // just the move below. The content is 610 high in a 400 high view, which leaves 210 to scroll,
  // and the jump to the end must be reported exactly once.
  calls.clear();
  scroll->SetVerticalNormalizedPosition(0);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"Shop(Clone):scrolled"}));
}

// Separates the two sorts of listener on an event: calls bound in the asset, which belong to the
// event's data, and those added by code, which RemoveAllListeners discards.
TEST_F(UiTemplateTest, TapRunsTheBoundCallBeforeRunTimeListenersAndRemoveAllKeepsIt) {
  GameObject* shop = InstantiateShop();
  ASSERT_NE(shop, nullptr);
  Step();
  auto* button = Child(shop, "Buy")->GetComponent<Button>();
  button->onClick.AddListener([this] { calls.push_back("runtime"); });

  Tap({540, 960});
  EXPECT_EQ(Taps(), (std::vector<std::string>{"Shop(Clone):buy gold", "runtime"}));

  calls.clear();
  button->onClick.RemoveAllListeners();
  // The count covers run-time listeners alone: it is zero here although the bound call still fires
  // on the next tap.
  EXPECT_EQ(button->onClick.ListenerCount(), 0u);
  Tap({540, 960});
  EXPECT_EQ(Taps(), (std::vector<std::string>{"Shop(Clone):buy gold"}));

  // Replacing the event with an empty one drops the binding too, and putting it back restores it.
  calls.clear();
  // Copying the event copies its bound calls along with their targets, which is why assigning this
  // copy back later makes the button work again.
  Button::ButtonClickedEvent saved = button->onClick;
  button->onClick = {};
  Tap({540, 960});
  EXPECT_TRUE(Taps().empty());
  button->onClick = saved;
  Tap({540, 960});
  EXPECT_EQ(Taps(), (std::vector<std::string>{"Shop(Clone):buy gold"}));

  // An event trigger's bound entry fires on its event.
  calls.clear();
  Tap({840, 960});
  EXPECT_EQ(Taps(), (std::vector<std::string>{"Shop(Clone):buy badge"}));
}

// A binding authored against the template's root has to be re-pointed on each copy. Otherwise
// tapping one shop would call the ShopView of another, or of the template.
TEST_F(UiTemplateTest, EachCopyBindsToItsOwnComponent) {
  GameObject* first = InstantiateShop();
  GameObject* second = InstantiateShop();
  ASSERT_TRUE(first && second);
  first->SetName("First");
  second->SetName("Second");
  // Copied before the first frame and from an object that is itself a copy, so the target has to
  // move from Second's component to Third's.
  GameObject* third = Instantiate(*second);  // a copy of a live object re-points as well
  third->SetName("Third");
  Step();

  for (GameObject* copy : {first, second, third}) {
    auto* button = Child(copy, "Buy")->GetComponent<Button>();
    ASSERT_EQ(button->onClick.persistentCalls().size(), 1u);
    EXPECT_EQ(button->onClick.persistentCalls()[0].target.Get(), copy->GetComponent<ShopView>())
        << copy->name();
  }
  const GameObject* tpl = Resources::LoadTemplate("ui/Shop");
  // Child takes a non-const object while templates are handed out as const. The cast only serves
  // to read, and the check shows that making copies left the template's own binding pointing at
  // itself.
  auto* tplButton = Child(const_cast<GameObject*>(tpl), "Buy")->GetComponent<Button>();
  EXPECT_EQ(tplButton->onClick.persistentCalls()[0].target.Get(), tpl->GetComponent<ShopView>());

  // Only the copy on top takes the tap; hide it and the next one does.
  Tap({540, 960});
  third->SetActive(false);
  Step();
  Tap({540, 960});
  second->SetActive(false);
  Step();
  Tap({540, 960});
  // Three taps give three lines, so a tap never also reaches a copy underneath. The canvases share
  // sorting order 5, and among equals the one made last is on top.
  EXPECT_EQ(Taps(), (std::vector<std::string>{"Third:buy gold", "Second:buy gold", "First:buy gold"}));
}

// Covers controls whose events carry a value, and the rule for what the bound method receives: the
// authored "arg" if there is one, otherwise the new value as text.
TEST_F(UiTemplateTest, ControlsReadTheirFieldsAndPassTheirValueToBoundCalls) {
  auto doc = json::Parse(R"({"name": "Form", "rect": true, "components": [{"type": "ShopView"}], "children": [
    {"name": "Group", "components": [{"type": "ToggleGroup", "fields": {"allowSwitchOff": true}}]},
    {"name": "Check", "components": [{"type": "Image"}, {"type": "Toggle", "fields": {
        "isOn": false, "group": {"ref": "Group", "component": "ToggleGroup"}, "graphic": {"ref": "Check", "component": "Image"},
        "onValueChanged": [{"target": {"ref": "", "component": "ShopView"}, "method": "OnValue"}]}}]},
    {"name": "Volume", "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true,
        "value": 20, "direction": "BottomToTop", "interactable": false,
        "onValueChanged": [{"target": {"ref": "", "component": "ShopView"}, "method": "OnValue"}]}}]},
    {"name": "Pick", "components": [{"type": "Dropdown", "fields": {"options": ["Red", {"text": "Blue"}], "value": 0,
        "onValueChanged": [{"target": {"ref": "", "component": "ShopView"}, "method": "OnValue", "arg": "fixed"}]}}]},
    {"name": "Age", "components": [{"type": "InputField", "fields": {"contentType": "IntegerNumber",
        "characterLimit": 3, "text": "12345",
        "onEndEdit": [{"target": {"ref": "", "component": "ShopView"}, "method": "OnValue"}],
        "onValueChanged": [{"target": {"ref": "", "component": "ShopView"}, "method": "Missing"}]}}]}
  ]})");
  ASSERT_TRUE(doc);
  auto tpl = Templates::Build(*doc, "Form");
  ASSERT_TRUE(tpl);
  // Form has no canvas of its own, so it is placed under the fixture's.
  GameObject* form = Instantiate(*tpl, &canvasGo->transform());
  Step();

  auto* toggle = Child(form, "Check")->GetComponent<Toggle>();
  EXPECT_EQ(toggle->group(), Child(form, "Group")->GetComponent<ToggleGroup>());
  EXPECT_TRUE(toggle->group()->allowSwitchOff);
  EXPECT_EQ(toggle->graphic.Get(), Child(form, "Check")->GetComponent<Image>());
  auto* slider = Child(form, "Volume")->GetComponent<Slider>();
  // The authored value is 20 and the maximum is 10.
  EXPECT_FLOAT_EQ(slider->value(), 10);  // clamped to the authored range
  EXPECT_TRUE(slider->wholeNumbers());
  EXPECT_EQ(slider->direction, Slider::Direction::BottomToTop);
  EXPECT_FALSE(slider->interactable());
  auto* dropdown = Child(form, "Pick")->GetComponent<Dropdown>();
  ASSERT_EQ(dropdown->options().size(), 2u);
  EXPECT_EQ(dropdown->options()[1].text, "Blue");
  auto* input = Child(form, "Age")->GetComponent<InputField>();
  EXPECT_EQ(input->contentType, InputField::ContentType::IntegerNumber);
  EXPECT_EQ(input->text(), "123");  // trimmed to the limit
  EXPECT_TRUE(calls.empty());       // loading notifies nobody

  // Each call below changes the current value: the toggle starts off, the slider at 10, the
  // dropdown at 0. The slider is not interactable, yet setting it from code still notifies.
  toggle->SetIsOn(true);
  slider->SetValue(4);
  dropdown->SetValue(1);
  // The end-edit call is reached by activating, changing and deactivating the field. Its
  // value-changed event is bound to the unregistered "Missing", so the edit itself adds no line to
  // the log.
  input->ActivateInputField();
  input->SetText("42");
  input->DeactivateInputField();
  // The dropdown logs "fixed" instead of its new index 1 because its binding has an "arg". The
  // other three pass their values.
  EXPECT_EQ(calls, (std::vector<std::string>{"Form(Clone):value true", "Form(Clone):value 4",
                                             "Form(Clone):value fixed", "Form(Clone):value 42"}));
  // An unregistered method costs one warning and does not stop the field's other event from
  // reaching its target.
  EXPECT_EQ(logs.Count(LogType::Warning, "no registered method 'Missing'"), 1u);
}

// The checks read the built template directly, as no live copy is needed to see which fields were
// taken.
TEST_F(UiTemplateTest, MalformedFieldsWarnAndKeepDefaults) {
  auto doc = json::Parse(R"({"name": "Bad", "rect": true, "children": [
    {"name": "B", "components": [{"type": "Image", "fields": {"type": "Wobbly", "fillOrigin": "Sideways"}},
                                 {"type": "Button", "fields": {"onClick": [{"method": "OnBuy"}, 7]}}]},
    {"name": "T", "components": [{"type": "Text", "fields": {"alignment": "Diagonal", "fontSize": 22}}]}
  ]})");
  ASSERT_TRUE(doc);
  auto tpl = Templates::Build(*doc, "Bad");
  ASSERT_TRUE(tpl);
  auto* image = Child(tpl.get(), "B")->GetComponent<Image>();
  EXPECT_EQ(image->type, ImageType::Simple);
  EXPECT_EQ(image->fillOrigin, 0);
  // Both entries are dropped: the first has no target and the second is a number, not an object.
  EXPECT_TRUE(Child(tpl.get(), "B")->GetComponent<Button>()->onClick.persistentCalls().empty());
  auto* text = Child(tpl.get(), "T")->GetComponent<Text>();
  EXPECT_EQ(text->alignment(), TextAnchor::UpperLeft);
  // The good size next to the bad alignment is still applied, so one refused field does not
  // discard the rest of its component.
  EXPECT_EQ(text->fontSize(), 22);
  EXPECT_TRUE(logs.Contains("fillOrigin"));
  EXPECT_TRUE(logs.Contains("alignment"));
  EXPECT_TRUE(logs.Contains("bound call"));
}

// Members whose kind the library would throw on: each keeps its default with a warning, and the
// asset still loads.
TEST_F(UiTemplateTest, AssetMembersOfTheWrongKindKeepTheirDefaults) {
  auto doc = json::Parse(R"({"name": "Form", "rect": true, "children": [
    {"name": "Pick", "components": [{"type": "Dropdown", "fields": {"options": [{"text": 5}, {"text": "Blue"}]}}]}
  ]})");
  ASSERT_TRUE(doc);
  auto tpl = Templates::Build(*doc, "Form");
  ASSERT_TRUE(tpl);
  auto* dropdown = Child(tpl.get(), "Pick")->GetComponent<Dropdown>();
  // The option with the numeric text stays in the list with an empty label. Dropping it would
  // shift the index of the option after it.
  ASSERT_EQ(dropdown->options().size(), 2u);
  EXPECT_EQ(dropdown->options()[0].text, "");
  EXPECT_EQ(dropdown->options()[1].text, "Blue");
  EXPECT_EQ(logs.Count(LogType::Warning, "member 'text'"), 1u);

  dir.Write("assets/art/pic.json", R"({"shape": "rect", "width": 64, "height": 64, "fill": "#FF0000"})");
  dir.Write("assets/art/odd.json", R"({"image": "pic.json", "pixelsPerUnit": "big", "sprites": [
    {"name": 7, "rect": [0, 0, 32, 32], "pivot": "middle", "border": [1, 2], "pixelsPerUnit": [1]},
    {"name": "fine", "rect": [32, 0, 32, 32]}]})");
  auto sprites = LoadSpriteSheet("art/odd");
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name, "");
  // Neither level offers a usable number, "big" on the sheet and a list on the sprite, so the
  // value falls back to 100.
  EXPECT_FLOAT_EQ(sprites[0]->pixelsPerUnit, 100);
  EXPECT_EQ(sprites[0]->pivot, (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(sprites[1]->name, "fine");
  // At least one, not exactly one, since pixelsPerUnit is wrong in two places and may warn for
  // both.
  for (const char* member : {"'pixelsPerUnit'", "'name'", "'pivot'", "'border'"})
    EXPECT_GE(logs.Count(LogType::Warning, member), 1u) << member;

  dir.Write("assets/materials/named.json", R"({"name": ["x"], "floats": {"_Ok": 2, "_Big": 1e300}})");
  auto m = Resources::Load<Material>("materials/named");
  ASSERT_NE(m, nullptr);
  // With a list where the name should be, the material is named after its file.
  EXPECT_EQ(m->name, "named");
  EXPECT_FLOAT_EQ(m->GetFloat("_Ok"), 2);
  // 1e300 is above the largest float, about 3.4e38, so the entry is left unset and the lookup
  // returns the fallback given here, -1.
  EXPECT_FLOAT_EQ(m->GetFloat("_Big", -1), -1);
  EXPECT_TRUE(logs.Contains("'_Big'"));

  // Numbers past the int or float range, where a cast is undefined, keep the defaults; fractions
  // within it are cut as before.
  auto far = json::Parse(R"({"name": "Far", "rect": true, "children": [
    {"name": "Row", "components": [{"type": "HorizontalLayoutGroup", "fields": {"padding": [1e300, 1, 2, 3]}}]},
    {"name": "Col", "components": [{"type": "VerticalLayoutGroup", "fields": {"padding": {"left": 2.5, "top": 4}}}]},
    {"name": "Wide", "components": [{"type": "VerticalLayoutGroup", "fields": {"padding": {"left": -1e12}}}]},
    {"name": "Press", "components": [{"type": "Image"},
      {"type": "Button", "fields": {"colors": {"fadeDuration": 1e300, "colorMultiplier": 2}}}]}]})");
  ASSERT_TRUE(far);
  // The warning counts at the end of this part must cover this build alone.
  logs.Clear();
  auto farTpl = Templates::Build(*far, "Far");
  ASSERT_TRUE(farTpl);
  EXPECT_EQ(Child(farTpl.get(), "Row")->GetComponent<HorizontalLayoutGroup>()->padding().left, 0);
  // The other three numbers in the list are valid and not zero, so a zero here shows that one bad
  // number refuses the whole list.
  EXPECT_EQ(Child(farTpl.get(), "Row")->GetComponent<HorizontalLayoutGroup>()->padding().right, 0);
  const RectOffset col = Child(farTpl.get(), "Col")->GetComponent<VerticalLayoutGroup>()->padding();
  // 2.5 loses its fraction in the conversion to int.
  EXPECT_EQ(col.left, 2);
  EXPECT_EQ(col.top, 4);
  // -1e12 is far below the smallest 32-bit int, about -2.1e9.
  EXPECT_EQ(Child(farTpl.get(), "Wide")->GetComponent<VerticalLayoutGroup>()->padding().left, 0);
  const ColorBlock colors = Child(farTpl.get(), "Press")->GetComponent<Button>()->colors;
  EXPECT_FLOAT_EQ(colors.fadeDuration, ColorBlock{}.fadeDuration);
  EXPECT_FLOAT_EQ(colors.colorMultiplier, 2);
  // One for Row and one for Wide. Col's fraction is accepted without a warning.
  EXPECT_EQ(logs.Count(LogType::Warning, "padding"), 2u);
  EXPECT_EQ(logs.Count(LogType::Warning, "fadeDuration"), 1u);

  // A sprite descriptor refuses a shape of the wrong kind with its reason.
  dir.Write("assets/art/shape.json", R"({"shape": 5, "width": 8, "height": 8})");
  EXPECT_EQ(Resources::Load<Sprite>("art/shape"), nullptr);
  EXPECT_TRUE(logs.Contains("'shape' is not a text"));
}

// The names are out of alphabetical order on purpose of the check: the result must follow the
// file, so "b" comes before "a".
TEST_F(UiTemplateTest, SpriteSheetLoadsItsSpritesInSheetOrder) {
  dir.Write("assets/art/sheet_pic.json",
            R"({"shape": "rect", "width": 128, "height": 64, "fill": "#FF0000"})");
  dir.Write("assets/art/icons.json", R"({"image": "sheet_pic.json", "pixelsPerUnit": 50, "sprites": [
    {"name": "b", "rect": [64, 0, 64, 64]},
    {"name": "a", "rect": [0, 0, 64, 64], "pivot": [0, 0], "border": [1, 2, 3, 4], "pixelsPerUnit": 200},
    {"name": "outside", "rect": [200, 0, 10, 10]},
    {"name": "edge", "rect": [100, 32, 64, 64]}
  ]})");
  dir.Write("assets/art/escape.json", R"({"image": "../ui/Shop.json", "sprites": []})");

  auto sprites = LoadSpriteSheet("art/icons");
  // Four sprites are listed and three remain. "outside" starts at x 200 in a picture 128 wide, so
  // nothing of it is left after clamping.
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites[0]->name, "b");
  EXPECT_EQ(sprites[1]->name, "a");
  EXPECT_EQ(sprites[2]->name, "edge");
  EXPECT_EQ(sprites[0]->rect.x, 64);
  // "b" takes the sheet's 50, while "a" has its own 200, which wins.
  EXPECT_FLOAT_EQ(sprites[0]->pixelsPerUnit, 50);
  EXPECT_FLOAT_EQ(sprites[1]->pixelsPerUnit, 200);
  EXPECT_EQ(sprites[1]->pivot, (Vector2{0, 0}));
  EXPECT_EQ(sprites[1]->border, (Vector4{1, 2, 3, 4}));
  // The edge sprite asks for x 100 to 164 and y 32 to 96 in a 128 x 64 picture, which leaves 128 -
  // 100 = 28 across and 64 - 32 = 32 down.
  EXPECT_EQ(sprites[2]->rect.width, 28);  // clamped to the picture
  EXPECT_EQ(sprites[2]->rect.height, 32);
  // Sprites of one sheet share a single texture object instead of each loading the picture.
  EXPECT_EQ(sprites[0]->texture, sprites[1]->texture);
  EXPECT_EQ(sprites[0]->texture->Width(), 128);
  EXPECT_TRUE(logs.Contains("'outside' is empty"));

  EXPECT_EQ(LoadSpriteSheet("art/icons")[0], sprites[0]);  // cached
  EXPECT_TRUE(LoadSpriteSheet("art/escape").empty());
  EXPECT_TRUE(LoadSpriteSheet("art/none").empty());
  // A second request for the absent sheet must not repeat the warning, so the count stays at one
  // over both calls.
  LoadSpriteSheet("art/none");
  EXPECT_EQ(logs.Count(LogType::Warning, "art/none"), 1u);
}

// An unknown shader name does not make the load fail: the material arrives with the default shader
// and its valid floats, and a warning records the name.
TEST_F(UiTemplateTest, MaterialWithAnUnknownShaderDrawsWithTheDefault) {
  dir.Write("assets/materials/odd.json", R"({"shader": "Plasma", "floats": {"_Radius": "wide", "_Ok": 2}})");
  auto m = Resources::Load<Material>("materials/odd");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "odd");
  EXPECT_EQ(m->shader, ShaderKind::Default);
  EXPECT_FLOAT_EQ(m->GetFloat("_Ok"), 2);
  // "wide" is not a number, so the entry is never stored and the fallback comes back.
  EXPECT_FLOAT_EQ(m->GetFloat("_Radius", -1), -1);
  EXPECT_TRUE(logs.Contains("unknown shader"));
  EXPECT_TRUE(logs.Contains("_Radius"));
}

}  // namespace
