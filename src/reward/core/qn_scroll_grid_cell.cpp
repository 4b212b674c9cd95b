/*
 * Binds the cell's private position fields by name and registers the component, which the grid
 * adds to each clone in code.
 */
#include "reward/core/qn_scroll_grid_cell.h"

#include "platform/data/template.h"

namespace reward {

void QnScrollGridCell::Bind(platform::Binding<QnScrollGridCell>& b) {
  b.Field("_x", &QnScrollGridCell::_x)
      .Field("_y", &QnScrollGridCell::_y)
      .Field("_index", &QnScrollGridCell::_index)
      .Field("_objIndex", &QnScrollGridCell::_objIndex);
}
BG_REGISTER_COMPONENT(QnScrollGridCell);

}  // namespace reward
