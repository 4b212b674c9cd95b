/*
 * Checks where layout puts rectangles, using hand-computed numbers on a 1080 by 1920 canvas whose
 * centre is (540, 960). Most tests follow one pattern: build a small tree with MakeRect, add a
 * layout group and perhaps a ContentSizeFitter, run Step so that pending layout is rebuilt, then
 * read sizeDelta, anchoredPosition or rect. Reading before Step shows the old values, and some
 * tests rely on exactly that. The scaler tests change the global screen size instead and check how
 * canvas units map to pixels.
 */
#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_util.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;

namespace {

class UiLayoutTest : public UiTest {
 protected:
  // Corner 0 is the bottom left and corner 2 the top right, so these two fix an unrotated
  // rectangle completely. The name is streamed so that a failure tells which rectangle is off.
  static void ExpectCorners(const RectTransform& rt, Vector2 min, Vector2 max) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, min.x, 1e-3f) << rt.name();
    EXPECT_NEAR(c[0].y, min.y, 1e-3f) << rt.name();
    EXPECT_NEAR(c[2].x, max.x, 1e-3f) << rt.name();
    EXPECT_NEAR(c[2].y, max.y, 1e-3f) << rt.name();
  }
  // Callers pass -1 for an axis on which the element states no preference; the size there then
  // comes from the group or from another source. The element is returned so that a caller can go
  // on to set a minimum, a flexible size or the ignore flag.
  LayoutElement* Element(RectTransform* rt, float prefW, float prefH) {
    auto* e = rt->gameObject().AddComponent<LayoutElement>();
    e->SetPreferredWidth(prefW);
    e->SetPreferredHeight(prefH);
    return e;
  }
};

TEST_F(UiLayoutTest, AnchoredAndStretchedChildrenFollowTheParentRect) {
  RectTransform* panel = MakeRect("Panel", {0, 0}, {400, 300});
  // Centred on (540, 960): 540 ± 200 gives 340 and 740, and 960 ± 150 gives 810 and 1110.
  ExpectCorners(*panel, {340, 810}, {740, 1110});

  RectTransform* corner = MakeRect("Corner", panel, {10, -20}, {100, 50}, {0, 1}, {0, 1});
  // With the pivot at its own top left, the position is the offset of that corner from the panel's
  // top left (340, 1110). This puts it at (350, 1090), and the 100 by 50 size extends right and
  // down from there.
  corner->pivot = {0, 1};
  ExpectCorners(*corner, {350, 1040}, {450, 1090});

  RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {100, 100}, {0, 0}, {1, 1});
  fill->SetOffsetMin({10, 20});
  // With anchors on opposite corners the offsets are insets from the parent's edges, and a
  // negative maximum lies inside. The width is 400 - 10 - 30 = 360 and the height 300 - 20 - 40 =
  // 240.
  fill->SetOffsetMax({-30, -40});
  EXPECT_EQ(fill->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(fill->offsetMax(), (Vector2{-30, -40}));
  EXPECT_EQ(fill->rect().size(), (Vector2{360, 240}));
  ExpectCorners(*fill, {350, 830}, {710, 1070});

  // The stretched child follows the parent's size; the anchored one keeps its size.
  panel->sizeDelta = {600, 300};
  EXPECT_EQ(fill->rect().size(), (Vector2{560, 240}));
  // The panel grows about its centre, so its left edge moves from 340 to 240 and takes the
  // anchored corner along to 250. No Step is needed, since rectangles are worked out from the
  // current anchors and sizes.
  ExpectCorners(*corner, {250, 1040}, {350, 1090});

  Vector2 local;
  // Local points are measured from the panel's pivot, which is at (540, 960) on screen, so the
  // added (25, -5) comes back unchanged.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {540 + 25, 960 - 5}, nullptr, local));
  EXPECT_EQ(local, (Vector2{25, -5}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*corner, {300, 1050}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*corner, {360, 1050}));
}

TEST_F(UiLayoutTest, VerticalGroupAndFitterRebuildOncePerFrame) {
  RectTransform* content = MakeRect("Content", &canvasGo->transform(), {0, 0}, {300, 0}, {0, 1}, {0, 1});
  content->pivot = {0, 1};
  auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
  // The expected rows below use 10 at each side and 5 at top and bottom: 300 - 20 leaves 280 for a
  // child's width, with its centre at 10 + 140 = 150.
  group->SetPadding({10, 10, 5, 5});
  group->SetSpacing(4);
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  group->SetChildForceExpandHeight(false);
  auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

  RectTransform* a = MakeRect("A", content, {}, {50, 50});
  Element(a, -1, 40);
  RectTransform* b = MakeRect("B", content, {}, {50, 50});
  LayoutElement* bElem = Element(b, -1, 60);
  RectTransform* hidden = MakeRect("Hidden", content, {}, {50, 50});
  Element(hidden, -1, 10);
  hidden->gameObject().SetActive(false);
  // The odd position (7, 7) makes it visible if the group ever moves this child. Its preferred
  // height of 500 would also show up at once in the fitted height.
  RectTransform* ignored = MakeRect("Ignored", content, {7, 7}, {50, 50});
  Element(ignored, -1, 500)->SetIgnoreLayout(true);
  RectTransform* e = MakeRect("E", content, {}, {50, 50});
  Element(e, -1, 20)->SetMinHeight(30);  // min wins over a smaller preferred
  Step();

  // Top padding, three rows with two gaps, bottom padding: 148. The inactive and the ignored child
  // add neither height nor a gap.
  EXPECT_FLOAT_EQ(content->rect().height, 5 + 40 + 4 + 60 + 4 + 30 + 5);
  struct Row {
    RectTransform* rt;
    float height, y;
  };
  // Positions are row centres measured down from the top edge. For B that is 5 + 40 + 4 + 60 / 2 =
  // 79, and for E 5 + 40 + 4 + 60 + 4 + 30 / 2 = 128, both negative because y points up.
  for (const Row& r : {Row{a, 40, -25}, Row{b, 60, -79}, Row{e, 30, -128}}) {
    EXPECT_FLOAT_EQ(r.rt->sizeDelta.y, r.height) << r.rt->name();
    EXPECT_FLOAT_EQ(r.rt->anchoredPosition.y, r.y) << r.rt->name();
    EXPECT_FLOAT_EQ(r.rt->sizeDelta.x, 280) << r.rt->name();
    EXPECT_FLOAT_EQ(r.rt->anchoredPosition.x, 150) << r.rt->name();
  }
  EXPECT_EQ(ignored->anchoredPosition, (Vector2{7, 7}));

  // A change is seen by the next rebuild, not at once.
  bElem->SetPreferredHeight(100);
  EXPECT_FLOAT_EQ(content->rect().height, 148);
  Step();
  EXPECT_FLOAT_EQ(content->rect().height, 188);

  // Activating a bare child is noticed without anyone marking the layout.
  hidden->gameObject().SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(content->rect().height, 188 + 10 + 4);
  // The newly active child is a sibling between B and E, so E moves down by its height of 10 and
  // one gap of 4.
  EXPECT_FLOAT_EQ(e->anchoredPosition.y, -(5 + 40 + 4 + 100 + 4 + 10 + 4) - 15);

  // Disabling the group stops it from placing children.
  group->SetEnabled(false);
  a->anchoredPosition = {1, 2};
  Step();
  EXPECT_EQ(a->anchoredPosition, (Vector2{1, 2}));
}

TEST_F(UiLayoutTest, ForcedRebuildAppliesAtOnce) {
  RectTransform* content = MakeRect("Content", &canvasGo->transform(), {0, 0}, {300, 0}, {0, 1}, {0, 1});
  auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
  group->SetChildControlHeight(true);
  group->SetChildForceExpandHeight(false);
  content->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);
  Element(MakeRect("A", content, {}, {50, 50}), -1, 40);
  Element(MakeRect("B", content, {}, {50, 50}), -1, 70);
  // Adding components and elements only leaves the layout pending, so the height is still the
  // initial 0. The forced call then yields 40 + 70 without a Step; no spacing or padding was set
  // here.
  EXPECT_FLOAT_EQ(content->rect().height, 0);
  LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  EXPECT_FLOAT_EQ(content->rect().height, 110);
}

TEST_F(UiLayoutTest, HorizontalGroupSharesSurplusByFlexibleSize) {
  RectTransform* row = MakeRect("Row", {0, 0}, {500, 100});
  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildControlWidth(true);
  group->SetChildForceExpandWidth(false);
  RectTransform* a = MakeRect("A", row, {}, {10, 40});
  Element(a, 100, -1)->SetFlexibleWidth(1);
  RectTransform* b = MakeRect("B", row, {}, {10, 40});
  Element(b, 100, -1)->SetFlexibleWidth(3);
  RectTransform* c = MakeRect("C", row, {}, {10, 40});
  Element(c, 50, -1);
  Step();
  // Preferred widths take 250 and the two gaps 20, which leaves 230 of the 500. Split by flexible
  // weights 1 to 3, A gets 57.5 more and B 172.5 more, while C has no weight and stays at 50.
  EXPECT_FLOAT_EQ(a->sizeDelta.x, 157.5f);
  EXPECT_FLOAT_EQ(b->sizeDelta.x, 272.5f);
  EXPECT_FLOAT_EQ(c->sizeDelta.x, 50);
  EXPECT_FLOAT_EQ(a->anchoredPosition.x, 78.75f);
  // Centres follow from the widths: B starts at 157.5 + 10 and adds half of 272.5. C starts at 450
  // and adds 25.
  EXPECT_FLOAT_EQ(b->anchoredPosition.x, 303.75f);
  EXPECT_FLOAT_EQ(c->anchoredPosition.x, 475);
  // Not controlled on y and force-expanded: centred by the middle alignment.
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  Step();
  EXPECT_FLOAT_EQ(a->sizeDelta.y, 40);
  EXPECT_FLOAT_EQ(a->anchoredPosition.y, -50);
}

TEST_F(UiLayoutTest, HorizontalGroupAlignsChildrenWithoutFlexibleSpace) {
  RectTransform* row = MakeRect("Row", {0, 0}, {500, 100});
  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->SetChildForceExpandWidth(false);
  RectTransform* a = MakeRect("A", row, {}, {100, 40});
  RectTransform* b = MakeRect("B", row, {}, {100, 40});
  struct Case {
    TextAnchor align;
    float ax, bx;
  };
  // The two children use 200 of the 500, so 300 is left over. The alignment puts none, half or all
  // of it before A, whose centre is 50 further on.
  for (const Case& k : {Case{TextAnchor::UpperLeft, 50, 150}, Case{TextAnchor::MiddleCenter, 200, 300},
                        Case{TextAnchor::LowerRight, 350, 450}}) {
    group->SetChildAlignment(k.align);
    Step();
    EXPECT_FLOAT_EQ(a->anchoredPosition.x, k.ax) << static_cast<int>(k.align);
    EXPECT_FLOAT_EQ(b->anchoredPosition.x, k.bx) << static_cast<int>(k.align);
  }
  group->SetReverseArrangement(true);
  Step();
  // The last case left the alignment at the right, so the block still starts at 300. Reversed, B
  // takes the first slot there and its centre is 350.
  EXPECT_FLOAT_EQ(b->anchoredPosition.x, 350);
}

TEST_F(UiLayoutTest, GridPlacesCellsAndFitsRows) {
  RectTransform* grid = MakeRect("Grid", &canvasGo->transform(), {0, 0}, {220, 0}, {0, 1}, {0, 1});
  grid->pivot = {0, 1};
  auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
  g->SetCellSize({100, 50});
  g->SetSpacing({20, 10});
  g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  g->SetConstraintCount(2);
  grid->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), grid, {}, {1, 1}));
  Step();
  // Five cells in two columns make three rows: 3 * 50 + 2 * 10 = 170.
  EXPECT_FLOAT_EQ(grid->rect().height, 170);
  EXPECT_EQ(cells[0]->sizeDelta, (Vector2{100, 50}));
  EXPECT_EQ(cells[0]->anchoredPosition, (Vector2{50, -25}));
  // Cell 3 is in the second row and column, so its centre is x = 100 + 20 + 50 and y = -(50 + 10 +
  // 25). Cell 4 starts the third row.
  EXPECT_EQ(cells[3]->anchoredPosition, (Vector2{170, -85}));
  EXPECT_EQ(cells[4]->anchoredPosition, (Vector2{50, -145}));
  g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  Step();
  EXPECT_EQ(cells[0]->anchoredPosition, (Vector2{170, -25}));
  cells[4]->gameObject().SetActive(false);
  cells[3]->gameObject().SetActive(false);
  Step();
  // Three active cells need two rows: 2 * 50 + 10 = 110.
  EXPECT_FLOAT_EQ(grid->rect().height, 110);
}

TEST_F(UiLayoutTest, TextPreferredSizeFromTheFontDrivesLayout) {
  RectTransform* label = MakeRect("Label", {0, 0}, {10, 10});
  auto* text = label->gameObject().AddComponent<Text>();
  text->SetFontSize(40);
  text->SetText("Hello");
  auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Step();
  // Measured from the text's own settings rather than fixed numbers, so the test doesn't depend on
  // the font's exact metrics. The two lower bounds guard against a measurement of nearly nothing,
  // which the comparison alone would accept.
  Vector2 measured = TextLayout::PreferredSize(text->settings(), 0);
  ASSERT_GT(measured.x, 40);
  ASSERT_GT(measured.y, 20);
  EXPECT_NEAR(label->rect().width, measured.x, 0.5f);
  EXPECT_NEAR(label->rect().height, measured.y, 0.5f);

  float oneLine = label->rect().height;
  float shortWidth = label->rect().width;
  text->SetText("Hello, wider world");
  Step();
  EXPECT_GT(label->rect().width, shortWidth * 2);
  text->SetText("Hello\nworld");
  Step();
  EXPECT_GT(label->rect().height, oneLine * 1.8f);

  // In a column of fixed width, wrapped text grows in height instead.
  RectTransform* column = MakeRect("Column", {0, 0}, {200, 0});
  auto* group = column->gameObject().AddComponent<VerticalLayoutGroup>();
  group->SetChildControlHeight(true);
  group->SetChildControlWidth(true);
  group->SetChildForceExpandHeight(false);
  column->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);
  RectTransform* para = MakeRect("Para", column, {}, {10, 10});
  auto* paraText = para->gameObject().AddComponent<Text>();
  paraText->SetFontSize(40);
  paraText->SetText("several words that cannot fit on one line");
  Step();
  EXPECT_FLOAT_EQ(para->rect().width, 200);
  // More than 2.5 single-line heights means the text wrapped to at least three lines at the width
  // of 200.
  EXPECT_GT(para->rect().height, oneLine * 2.5f);
  EXPECT_FLOAT_EQ(column->rect().height, para->rect().height);
}

class UiCanvasScalerTest : public UiTest {};

TEST_F(UiCanvasScalerTest, ScalesTheDesignResolutionToTheScreen) {
  struct Case {
    int w, h;
    float match;
    float scale;
    Vector2 size;
  };
  // The design size is 1080 by 1920. Match 0 scales by width (1440 / 1080 = 4/3), match 1 by
  // height. At 0.5 the ratios 2 and 1 give their geometric mean, the square root of 2, not the
  // average 1.5. The canvas size is the screen divided by the scale.
  const Case cases[] = {
      {1080, 1920, 0, 1, {1080, 1920}},
      {540, 960, 0, 0.5f, {1080, 1920}},
      {1440, 1920, 0, 4.0f / 3.0f, {1080, 1440}},
      {1440, 1920, 1, 1, {1440, 1920}},
      {2160, 1920, 0.5f, std::sqrt(2.0f), {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
  };
  auto* scaler = canvasGo->GetComponent<CanvasScaler>();
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    scaler->matchWidthOrHeight = c.match;
    Step();
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->rectTransform()->rect().width, c.size.x, 1e-2f);
    EXPECT_NEAR(canvas->rectTransform()->rect().height, c.size.y, 1e-2f);
    // The canvas covers the screen exactly.
    Vector3 corners[4];
    canvas->rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 1e-2f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 1e-2f);
  }
  // A child anchored to the top-right corner stays there at any size.
  RectTransform* badge = MakeRect("Badge", &canvasGo->transform(), {-50, -50}, {100, 100}, {1, 1}, {1, 1});
  Screen::SetSize(540, 960);
  scaler->matchWidthOrHeight = 0;
  Step();
  // At scale 0.5 the offset of 50 units from the corner is 25 pixels.
  EXPECT_NEAR(badge->position().x, 540 - 25, 1e-3f);
  EXPECT_NEAR(badge->position().y, 960 - 25, 1e-3f);
}

TEST_F(UiCanvasScalerTest, SafeAreaDefaultsToTheScreen) {
  Screen::SetSize(800, 600);
  EXPECT_EQ(SafeArea::Get(), (Rect{0, 0, 800, 600}));
  SafeArea::Set({0, 40, 800, 520});
  EXPECT_EQ(SafeArea::Get(), (Rect{0, 40, 800, 520}));
  // The safe area is global, so the reset also keeps the override from reaching later tests.
  SafeArea::Reset();
  EXPECT_EQ(SafeArea::Get(), (Rect{0, 0, 800, 600}));
}

}  // namespace
