/*
 * Checks a vertical grid that shows a long list with a small set of reused cells, and two input
 * components beside it: one reports a drag that ends at the bottom, the other hands its click to
 * the object beneath. The grid is set up from a hidden template when the first count arrives, then
 * rebinds its cells to other records as the content scrolls. Its listeners fill a cell each time
 * it takes a new index. The tests move the content or the pointer and then run a frame, since the
 * components act on the next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_fixture.h"
#include "reward/core/qn_pass_click_button.h"
#include "reward/core/qn_scroll_grid_vertical.h"
#include "reward/core/qn_scroll_rect_control.h"

using namespace platform;
using reward::QnScrollGridCell;
using reward::QnScrollGridVertical;

namespace {

class GridTest : public uitest::UiTest {
 protected:
  // A grid of `size` at the screen's centre with a template of `cell`; the template lies under the
  // grid's object, as a view template authors it.
  QnScrollGridVertical* MakeGrid(Vector2 size, Vector2 cell, float spacing, bool withTemplate = true) {
    RectTransform* rt = MakeRect("Grid", {0, 0}, size);
    // Clamped keeps the content within its ends. The scroll rect is added before the grid, which
    // refers to it through scrollRect.
    rt->gameObject().AddComponent<ScrollRect>()->movementType = ScrollRect::MovementType::Clamped;
    auto* grid = rt->gameObject().AddComponent<QnScrollGridVertical>();
    grid->spacing = spacing;
    if (withTemplate) {
      RectTransform* temp = MakeRect("Cell", rt, {0, 0}, cell);
      temp->gameObject().AddComponent<Image>();
      grid->tempCell = &temp->gameObject();
    }
    return grid;
  }
  // Counts active objects, because surplus cells are hidden and stay in cellList.
  static int Shown(const QnScrollGridVertical& grid) {
    int n = 0;
    for (const auto& c : grid.cellList) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  static RectTransform* Content(const QnScrollGridVertical& grid) { return grid.scrollRect->content.Get(); }
};

TEST_F(GridTest, GeometryFollowsTheTemplateAndBoundsTheCells) {
  struct Case {
    Vector2 size, cell;
    float spacing;
    int count;
    int col, row, allRow, objects;
    float cellHeight;
  };
  // In the first case 300 / 100 gives 3 columns, the cell height is 90 + 10 = 100, and 500 / 100
  // gives 5 visible rows. 100 records need 34 rows, the last one partly filled. One row more than
  // is visible bounds the objects: (5 + 1) * 3 = 18, or the record count if that is smaller, as
  // with 7. Spacing adds to the height only, not to the width.
  const Case cases[] = {
      {{300, 500}, {100, 90}, 10, 100, 3, 5, 34, 18, 100},
      {{300, 500}, {100, 90}, 10, 7, 3, 5, 3, 7, 100},
      {{80, 500}, {100, 90}, 10, 4, 1, 5, 4, 4, 100},       // narrower than a cell: one column
      {{350, 450}, {100, 140}, 10, 40, 3, 3, 14, 12, 150},  // width truncated, height rounded up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " count " << c.count);
    QnScrollGridVertical* grid = MakeGrid(c.size, c.cell, c.spacing);
    grid->SetCellCount(c.count);
    EXPECT_EQ(grid->col, c.col);
    EXPECT_EQ(grid->row, c.row);
    EXPECT_FLOAT_EQ(grid->cellHeight, c.cellHeight);
    EXPECT_EQ(grid->allRow(), c.allRow);
    EXPECT_EQ(static_cast<int>(grid->cellList.size()), c.objects);
    EXPECT_EQ(Shown(*grid), c.objects);
    // The template itself is never shown as a cell; it stays hidden in every case.
    EXPECT_FALSE(grid->tempCell->activeSelf());
    // The content is as tall as the rows or the viewport, its top where it was.
    EXPECT_NEAR(Content(*grid)->rect().height,
                std::max(c.size.y, c.cellHeight * static_cast<float>(c.allRow)), 0.01f);
    EXPECT_NEAR(Content(*grid)->offsetMax().y, 0, 0.01f);
    // The grid is removed and a frame is run before the next case builds another one in the same
    // place.
    Destroy(grid->gameObject());
    Step();
  }
}

TEST_F(GridTest, CountChangesAddCellsUpToTheBoundAndHideTheRest) {
  QnScrollGridVertical* grid = MakeGrid({300, 500}, {100, 90}, 10);
  grid->SetCellCount(20);
  EXPECT_EQ(grid->cellList.size(), 18u);
  grid->SetCellCount(0);
  // Going down to zero keeps all 18 objects for later use and only hides them.
  EXPECT_EQ(grid->cellList.size(), 18u);
  EXPECT_EQ(Shown(*grid), 0);
  EXPECT_NEAR(Content(*grid)->rect().height, 500, 0.01f);
  // A negative count is stored as 0.
  grid->SetCellCount(-3);
  EXPECT_EQ(grid->cellCount, 0);
  EXPECT_EQ(Shown(*grid), 0);
  grid->SetCellCount(5);
  EXPECT_EQ(Shown(*grid), 5);
  grid->SetCellCount(100);
  EXPECT_EQ(grid->cellList.size(), 18u);
  EXPECT_EQ(Shown(*grid), 18);
  // 34 rows of 100 each.
  EXPECT_NEAR(Content(*grid)->rect().height, 3400, 0.01f);
}

TEST_F(GridTest, WithoutTemplateNothingIsShownAndTheNextCountTriesAgain) {
  QnScrollGridVertical* grid = MakeGrid({300, 500}, {100, 90}, 10, false);
  grid->SetCellCount(10);
  // Without a template the grid stays uninitialised and logs one error. Because inited is still
  // false, the next SetCellCount runs the set-up again.
  EXPECT_FALSE(grid->inited);
  EXPECT_TRUE(grid->cellList.empty());
  EXPECT_EQ(logs.Count(LogType::Error, "template cell"), 1u);
  RectTransform* temp = MakeRect("Cell", grid->gameObject().rectTransform(), {0, 0}, {100, 90});
  grid->tempCell = &temp->gameObject();
  grid->SetCellCount(10);
  EXPECT_TRUE(grid->inited);
  EXPECT_EQ(Shown(*grid), 10);
}

// Scrolls 100 records to the bottom and back in small steps: every shown cell sits at its index's
// place, the listeners see every moved cell in order, and no object is made after the first count.
TEST_F(GridTest, ScrollingDownAndBackRecyclesTheSameCells) {
  QnScrollGridVertical* grid = MakeGrid({300, 500}, {100, 90}, 10);
  std::vector<std::string> calls;
  // The first fill happens before the listeners are added, and calls is cleared at every stop, so
  // only the cells moved by a single scroll are compared.
  grid->SetCellCount(100);
  grid->AddCellListener([&calls](QnScrollGridCell& c) { calls.push_back("a" + std::to_string(c.index())); });
  grid->AddCellListener([&calls](QnScrollGridCell& c) { calls.push_back("b" + std::to_string(c.index())); });
  ASSERT_EQ(grid->cellList.size(), 18u);
  // Keeps the object addresses, so the end of the test can prove that the same 18 were used
  // throughout.
  std::set<GameObject*> made;
  for (const auto& c : grid->cellList) made.insert(c.Get());
  RectTransform* content = Content(*grid);
  // 3400 - 500 = 2900, the furthest the content can travel.
  const float maxY = content->rect().height - 500;
  const float atTop = content->anchoredPosition.y;  // the content's top offset is 0 here

  auto check = [&](float y) {
    SCOPED_TRACE(testing::Message() << "content at " << y);
    std::set<int> shown;
    for (const auto& ref : grid->cellList) {
      GameObject* cell = ref.Get();
      auto* info = cell->GetComponent<QnScrollGridCell>();
      // At the bottom the 18 cells cover rows 28 to 33, but only records 84 to 99 exist there, so
      // two cells are hidden and have no place to check.
      if (!cell->activeSelf()) continue;
      EXPECT_EQ(info->index(), info->x() + info->y() * grid->col);
      EXPECT_NEAR(cell->rectTransform()->anchoredPosition.y, -100.0f * static_cast<float>(info->y()) - 50,
                  0.01f);
      EXPECT_NEAR(cell->rectTransform()->anchoredPosition.x, 100.0f * static_cast<float>(info->x()) + 50,
                  0.01f);
      EXPECT_TRUE(shown.insert(info->index()).second) << "index " << info->index() << " shown twice";
    }
    // Every record whose row shows in the viewport has a cell.
    int firstRow = static_cast<int>(std::floor(y / 100));
    // At y = 37 the viewport ends at 537, and ceil(5.37) - 1 = 5, so rows 0 to 5 are partly
    // visible: six rows, which is why one spare row is needed. At y = 0 the last row is 4. Row 33
    // is the last that exists.
    int lastRow = std::min(33, static_cast<int>(std::ceil((y + 500) / 100)) - 1);
    for (int r = firstRow; r <= lastRow; ++r) {
      for (int n = r * 3; n < std::min(100, r * 3 + 3); ++n) EXPECT_TRUE(shown.count(n)) << "record " << n;
    }
  };

  std::vector<float> stops;
  // Steps of 37 down and 41 up do not divide the row height of 100, so the stops fall at changing
  // offsets within a row. Neither reaches its end exactly, so both ends are added by hand.
  for (float y = 0; y <= maxY; y += 37) stops.push_back(y);
  stops.push_back(maxY);
  for (float y = maxY; y >= 0; y -= 41) stops.push_back(y);
  stops.push_back(0);
  for (float y : stops) {
    calls.clear();
    std::vector<int> before;
    for (const auto& c : grid->cellList) before.push_back(c->GetComponent<QnScrollGridCell>()->index());
    // The content is placed directly, without a drag, and the grid notices the new position in the
    // next Step.
    content->anchoredPosition = {content->anchoredPosition.x, atTop + y};
    ASSERT_NEAR(content->offsetMax().y, y, 0.01f);
    Step();
    check(y);
    // Each moved, shown cell was filled by a then b, in the list's order.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < grid->cellList.size(); ++i) {
      auto* info = grid->cellList[i]->GetComponent<QnScrollGridCell>();
      // A cell that took a new index but is hidden has no record, so no listener may be called for
      // it.
      if (info->index() != before[i] && grid->cellList[i]->activeSelf()) {
        expected.push_back("a" + std::to_string(info->index()));
        expected.push_back("b" + std::to_string(info->index()));
      }
    }
    EXPECT_EQ(calls, expected) << "at " << y;
  }
  EXPECT_EQ(grid->cellList.size(), 18u);
  for (const auto& c : grid->cellList) EXPECT_TRUE(made.count(c.Get()));
  // The template is not among the content's children; there are the 18 cells and nothing else.
  EXPECT_EQ(content->gameObject().children().size(), 18u);
  // After the round trip each cell in the list has its first index again, so the scrolling has
  // left no shift in the order.
  for (int i = 0; i < 18; ++i) EXPECT_EQ(grid->cellList[i]->GetComponent<QnScrollGridCell>()->index(), i);
}

class ScrollControlTest : public uitest::UiTest {};

TEST_F(ScrollControlTest, OnlyADragEndingAtTheBottomReportsIt) {
  RectTransform* view = MakeRect("List", {0, 0}, {400, 400});  // y 760..1160 on screen
  view->gameObject().AddComponent<Image>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  // Without inertia the list does not glide on after the pointer lifts, so the end of the drag
  // decides where it stands.
  scroll->inertia = false;
  RectTransform* content = MakeRect("Content", view, {0, 0}, {0, 1000}, {0, 1}, {1, 1});
  // The content hangs from its top edge. 1000 of content in a view of 400 leaves 600 to scroll.
  content->pivot = {0.5f, 1};
  scroll->content = content;
  auto* control = view->gameObject().AddComponent<reward::QnScrollRectControl>();
  int bottoms = 0;
  control->OnBottom = [&bottoms] { ++bottoms; };
  Step();
  // Moves the pointer in steps of 10 with a frame after each, so 300 takes 30 moves; copysign
  // carries the direction. The report is tied to the end of the drag, so the release gets a frame
  // of its own.
  auto drag = [this](float fromY, float dy) {
    Down({540, fromY});
    Step();
    for (int i = 1; i <= static_cast<int>(std::fabs(dy) / 10); ++i) {
      Move({540, fromY + std::copysign(10.0f * static_cast<float>(i), dy)});
      Step();
    }
    Up({540, fromY + dy});
    Step();
  };
  drag(800, 300);  // halfway down the list
  EXPECT_EQ(bottoms, 0);
  drag(800, 330);  // past the bottom end
  EXPECT_EQ(bottoms, 1);
  // Sixty frames let the list, pulled past its end, settle before the next drag.
  for (int i = 0; i < 60; ++i) Step();
  // The list is still at the bottom, so this drag would report again if an action were set. The
  // empty callback must be tolerated.
  control->OnBottom = nullptr;
  drag(800, 100);  // no owner action: nothing
  EXPECT_EQ(bottoms, 1);
}

class PassClickTest : public uitest::UiTest {};

TEST_F(PassClickTest, AClickFallsThroughToTheObjectBeneathOnce) {
  // Covers y 810 to 1110, while the overlay of 400 covers 760 to 1160. A tap at 1140 therefore
  // meets the overlay alone.
  Image* beneath = MakeImage("Beneath", {540, 960}, {300, 300});
  auto* button = beneath->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  // The overlay's own click arrives through its child's hit: the overlay is among the hits too.
  Image* overlay = MakeImage("Overlay", {540, 960}, {400, 400});
  overlay->gameObject().AddComponent<reward::QnPassClickButton>();
  // The label covers the whole overlay and takes the hit first. The overlay must then pass over
  // itself among the hits, or the click would come back to it and not reach the button.
  MakeImage("Label", {0, 0}, {400, 400}, &overlay->transform());
  Step();
  Tap({540, 960});
  // One tap gives one click, so the click is neither lost nor delivered twice.
  EXPECT_EQ(clicks, 1);
  Tap({540, 1140});  // over the overlay only
  EXPECT_EQ(clicks, 1);
}

}  // namespace
