#pragma once
// A vertical list or grid of any number of records on a few cell objects: cells for the rows that
// fit plus one are made once, and while the list scrolls the ones that leave the window move to
// its other end and the listeners fill them for their new record.
#include <functional>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/scene.h"
#include "reward/core/qn_scroll_grid_cell.h"

namespace platform {
template <class T>
class Binding;
class ScrollRect;
}  // namespace platform

namespace reward {

class QnScrollGridVertical : public platform::Component {
 public:
  using CellListener = std::function<void(QnScrollGridCell&)>;
  static void Bind(platform::Binding<QnScrollGridVertical>& b);

  static constexpr const char* kViewportName = "GridViewport";
  static constexpr const char* kContentName = "GridContent";

  platform::Ref<platform::GameObject> tempCell;
  float bottom = 0;
  float spacing = 0;
  int cellCount = 0;
  float cellWidth = 0;
  float cellHeight = 0;
  platform::Action<QnScrollGridCell&> onCellUpdateList;
  platform::Ref<platform::ScrollRect> scrollRect;
  int row = 0;
  int col = 1;
  std::vector<platform::Ref<platform::GameObject>> cellList;
  bool inited = false;

  void SetCellCount(int count);
  platform::ActionToken AddCellListener(CellListener listener);
  void RemoveCellListener(platform::ActionToken listener);
  void RefreshAllCells();
  int allRow() const;

  void OnDestroy() override;

 private:
  void Init();
  void CreateCells();
  void OnValueChange();
  void cellUpdate(platform::GameObject& cell);
  platform::RectTransform* content() const;
};

}  // namespace reward
