/*
 * Builds the scroll area in code and ties cells to records by position alone: cellUpdate works out
 * the record index from where a cell lies. SetCellCount is the entry; it runs Init once, sizes the
 * content and lets CreateCells add the cells that are lacking. Scrolling then runs OnValueChange,
 * which shifts cells and calls cellUpdate for those it moved. Init must come first, since it
 * measures the template and sets the columns and rows the rest relies on.
 */
#include "reward/core/qn_scroll_grid_vertical.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/media/texture.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"

namespace reward {

void QnScrollGridVertical::Bind(platform::Binding<QnScrollGridVertical>& b) {
  b.Field("tempCell", &QnScrollGridVertical::tempCell)
      .Field("bottom", &QnScrollGridVertical::bottom)
      .Field("spacing", &QnScrollGridVertical::spacing);
}
BG_REGISTER_COMPONENT(QnScrollGridVertical);

// A partly filled last row counts as a row: 7 records in 3 columns give 3. The casts keep the
// division from dropping the fraction.
int QnScrollGridVertical::allRow() const {
  return static_cast<int>(std::ceil(static_cast<float>(cellCount) / static_cast<float>(col)));
}

platform::RectTransform* QnScrollGridVertical::content() const {
  return scrollRect ? scrollRect->content.Get() : nullptr;
}

void QnScrollGridVertical::OnDestroy() {
  if (scrollRect) scrollRect->onValueChanged.RemoveListener(this);
}

void QnScrollGridVertical::SetCellCount(int count) {
  cellCount = std::max(0, count);
  if (!inited) Init();
  if (!inited) return;
  platform::RectTransform* c = content();
  if (!c) return;
  float rows = static_cast<float>(allRow());
  float viewHeight = scrollRect->viewport ? scrollRect->viewport->rect().height : 0;
  float top = c->offsetMax().y;
  // The content stretches with the viewport, so its height is the viewport's plus top minus this
  // offset. Viewport 400, bottom 20, 10 rows of 100 and top 50 give -570, a height of 1020. The
  // min keeps short lists at viewport height, and leaving top alone keeps the scroll position.
  c->SetOffsetMin({0, std::min(top, viewHeight - (bottom + cellHeight * rows) + top)});
  CreateCells();
}

void QnScrollGridVertical::Init() {
  platform::GameObject* temp = tempCell.Get();
  if (!temp) {
    platform::Log::Error("QnScrollGridVertical: no template cell set");
    return;
  }
  // Set only once a template is found, so a later SetCellCount tries again after a failed start.
  inited = true;
  temp->SetActive(false);

  scrollRect = gameObject().GetComponent<platform::ScrollRect>();
  if (!scrollRect) scrollRect = gameObject().AddComponent<platform::ScrollRect>();
  scrollRect->vertical = true;
  scrollRect->horizontal = false;

  platform::GameObject* viewportGo = platform::GameObject::Create(kViewportName, &transform(), true);
  viewportGo->SetLayer(gameObject().layer());
  platform::RectTransform* viewport = viewportGo->rectTransform();
  viewport->SetLocalScale({1, 1, 1});
  viewport->anchorMin = {0, 0};
  viewport->anchorMax = {1, 1};
  viewport->SetOffsetMin({0, 0});
  viewport->SetOffsetMax({0, 0});
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->texture = std::make_shared<platform::Texture>(1, 1, platform::Rgba{255, 255, 255, 255});
  sprite->rect = platform::Rect{0, 0, 1, 1};
  sprite->pivot = {0, 0};
  viewportGo->AddComponent<platform::Image>()->SetSprite(sprite);
  viewportGo->AddComponent<platform::Mask>()->showMaskGraphic = false;
  scrollRect->viewport = viewport;

  platform::GameObject* contentGo = platform::GameObject::Create(kContentName, viewport, true);
  contentGo->SetLayer(gameObject().layer());
  platform::RectTransform* c = contentGo->rectTransform();
  scrollRect->content = c;

  platform::RectTransform* tempRect = temp->rectTransform();
  platform::Rect tempSize = tempRect ? tempRect->rect() : platform::Rect{};
  cellWidth = tempSize.width;
  cellHeight = tempSize.height + spacing;
  platform::RectTransform* self = gameObject().rectTransform();
  platform::Rect selfRect = self ? self->rect() : platform::Rect{};
  // Only whole columns count: a width of 650 with cells of 200 gives 3. At least one is kept,
  // since allRow divides by col.
  col = cellWidth > 0 ? static_cast<int>(selfRect.width / cellWidth) : 1;
  col = std::max(col, 1);
  row = cellHeight > 0 ? static_cast<int>(std::ceil(selfRect.height / cellHeight)) : 0;

  c->SetLocalScale({1, 1, 1});
  c->anchorMin = {0, 0};
  c->anchorMax = {1, 1};
  c->SetOffsetMax({0, 0});
  c->SetOffsetMin({0, 0});

  // The lambda holds a bare this, so OnDestroy has to remove it, using the same pointer as its
  // key.
  scrollRect->onValueChanged.AddListener([this](platform::Vector2) { OnValueChange(); }, this);
  CreateCells();
}

void QnScrollGridVertical::CreateCells() {
  platform::GameObject* temp = tempCell.Get();
  platform::RectTransform* c = content();
  if (temp && c) {
    for (int i = 0; i <= row; ++i) {
      for (int k = 0; k < col; ++k) {
        int n = k + i * col;
        // Cells are made in index order, so the list size tells which exist: going from 4 records
        // to 10 adds from n = 4 on. Surplus cells are hidden by cellUpdate, not destroyed.
        if (n >= cellCount || n < static_cast<int>(cellList.size())) continue;
        platform::GameObject* cell = platform::Instantiate(*temp, c);
        cell->SetActive(true);
        platform::RectTransform* rt = cell->rectTransform();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {0, 1};
        rt->SetLocalScale({1, 1, 1});
        rt->anchoredPosition = {cellWidth * 0.5f + cellWidth * static_cast<float>(k),
                                -cellHeight * static_cast<float>(i) - cellHeight * 0.5f};
        cell->AddComponent<QnScrollGridCell>()->SetObjIndex(n);
        cellList.emplace_back(cell);
      }
    }
  }
  RefreshAllCells();
}

void QnScrollGridVertical::OnValueChange() {
  platform::RectTransform* c = content();
  if (!c) return;
  float window = static_cast<float>(row + 1) * cellHeight;
  float top = c->offsetMax().y;
  float contentHeight = c->rect().height;
  for (const auto& ref : cellList) {
    platform::GameObject* cell = ref.Get();
    if (!cell) continue;
    platform::RectTransform* rt = cell->rectTransform();
    float y = rt->anchoredPosition.y;
    // A cell more than half its height above the viewport's top edge moves down by one window,
    // unless that would pass the content's end. With row 5 and height 100 the window is 600: at
    // top 120 the cell at y -50 goes to -650, which is row 6. The branch below does the reverse
    // and stops at the first row.
    if (top + y > cellHeight * 0.5f) {
      float g = y - window;
      if (g > -contentHeight) {
        rt->anchoredPosition = {rt->anchoredPosition.x, g};
        cellUpdate(*cell);
      }
    } else if (top + y < cellHeight * 0.5f - window) {
      float g = y + window;
      if (g < 0) {
        rt->anchoredPosition = {rt->anchoredPosition.x, g};
        cellUpdate(*cell);
      }
    }
  }
}

void QnScrollGridVertical::cellUpdate(platform::GameObject& cell) {
  platform::RectTransform* rt = cell.rectTransform();
  auto* gridCell = cell.GetComponent<QnScrollGridCell>();
  if (!rt || !gridCell) return;
  // Undoes the placement in CreateCells: with cells 100 by 50 and 3 columns, position (150, -125)
  // gives column 1, row 2 and index 7.
  int x = static_cast<int>(std::ceil((rt->anchoredPosition.x - cellWidth * 0.5f) / cellWidth));
  int y = std::abs(static_cast<int>(std::ceil((rt->anchoredPosition.y + cellHeight * 0.5f) / cellHeight)));
  int index = x + y * col;
  gridCell->UpdatePos(x, y, index);
  // Places past the last record are hidden and the listeners are not called for them.
  if (index >= cellCount || y >= allRow()) {
    cell.SetActive(false);
    return;
  }
  if (!cell.activeSelf()) cell.SetActive(true);
  onCellUpdateList.Invoke(*gridCell);
}

// The refresh lets a listener added late fill the cells already there; earlier listeners are
// called again too, so they must bear repeats for the same record.
platform::ActionToken QnScrollGridVertical::AddCellListener(CellListener listener) {
  platform::ActionToken token = onCellUpdateList.Add(std::move(listener));
  RefreshAllCells();
  return token;
}

void QnScrollGridVertical::RemoveCellListener(platform::ActionToken listener) {
  onCellUpdateList.Remove(listener);
}

void QnScrollGridVertical::RefreshAllCells() {
  for (std::size_t i = 0; i < cellList.size(); ++i) {
    platform::GameObject* cell = cellList[i].Get();
    if (cell) cellUpdate(*cell);
  }
}

}  // namespace reward
