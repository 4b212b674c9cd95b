#pragma once
// Where a recycled grid cell currently sits: column, row, record index and creation index.
#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class QnScrollGridCell : public platform::Component {
 public:
  static void Bind(platform::Binding<QnScrollGridCell>& b);

  int x() const { return _x; }
  int y() const { return _y; }
  int index() const { return _index; }
  int objIndex() const { return _objIndex; }
  void UpdatePos(int x, int y, int index) {
    _x = x;
    _y = y;
    _index = index;
  }
  void SetObjIndex(int objIndex) { _objIndex = objIndex; }

 private:
  int _x = 0;
  int _y = 0;
  int _index = 0;
  int _objIndex = 0;
};

}  // namespace reward
