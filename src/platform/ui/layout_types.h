#pragma once
// The layout interfaces components implement, and dirty marking.
#include "platform/core/scene.h"

namespace platform {

// Sizes a component offers to layout; a negative value means "no opinion".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

// Sets sizes and positions: its own (self controllers) or its children's (groups).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
class ILayoutSelfController : public ILayoutController {};
class ILayoutGroup : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

namespace LayoutRebuilder {
// Queues the layout containing `rt` for this frame's rebuild (after LateUpdate, before drawing).
void MarkLayoutForRebuild(RectTransform* rt);
// Runs the layout pass for the subtree of `rt` now.
void ForceRebuildLayoutImmediate(RectTransform* rt);
// Rebuilds everything queued or changed; the layout hook calls it once a frame.
void RebuildDirty();
}  // namespace LayoutRebuilder

}  // namespace platform
