/*
 * Arranges trees of UI rects and redoes the work only where something changed.
 * MarkLayoutForRebuild climbs from a changed rect through enclosing layout groups and queues the
 * topmost one; RebuildDirty drains that queue. Rebuild settles widths before heights, and on each
 * axis CalculateInputs gathers sizes from children up to parents before Control hands out sizes
 * and positions from parents down. Enabled groups and fitters also sit in file-wide lists, where a
 * stored hash of their rects reveals changes that were never marked. The horizontal calculation
 * fills rectChildren_, which the later steps of a group read, so the order of steps matters.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// The lists are function statics, so each exists from its first use, whatever order the program's
// globals are built in.
std::vector<Ref<RectTransform>>& Queue() {
  static std::vector<Ref<RectTransform>> q;
  return q;
}
std::vector<Ref<LayoutGroup>>& Groups() {
  static std::vector<Ref<LayoutGroup>> r;
  return r;
}
std::vector<Ref<ContentSizeFitter>>& Fitters() {
  static std::vector<Ref<ContentSizeFitter>> r;
  return r;
}

template <class T>
void Unregister(std::vector<Ref<T>>& r, const T* drop) {
  // Empty references go out together with drop; passing null therefore just sweeps the list.
  r.erase(std::remove_if(r.begin(), r.end(), [drop](const Ref<T>& c) { return !c || c.Get() == drop; }),
          r.end());
}

template <class I>
bool Enabled(const Component* c) {
  return c && c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<const I*>(c) != nullptr;
}

template <class I>
bool HasEnabled(const GameObject& g) {
  const auto& comps = g.components();
  for (std::size_t i = 1; i < comps.size(); ++i) {
    if (Enabled<I>(comps[i].get())) return true;
  }
  return false;
}

// Null for a missing or non-rect parent, which ends the climb in MarkLayoutForRebuild.
RectTransform* RectParent(const RectTransform& rt) {
  Transform* p = rt.parent();
  return p && p->isRect() ? static_cast<RectTransform*>(p) : nullptr;
}

bool IgnoresLayout(const GameObject& g) {
  for (const auto& c : g.components()) {
    auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get());
    if (ig && c->IsAlive() && c->isActiveAndEnabled() && ig->ignoreLayout()) return true;
  }
  return false;
}

// The highest priority with a usable answer wins, and the larger value wins a tie. A negative
// value means no answer, so lower priorities still count: with -1 at priority 1, and 30 and 50 at
// priority 0, the result is 50. Zero is a real answer; def comes back when nobody gives one.
template <class Fn>
float LayoutProperty(const RectTransform& rt, Fn get, float def) {
  float value = def;
  int best = std::numeric_limits<int>::min();
  for (const auto& c : rt.gameObject().components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
    int prio = e->layoutPriority();
    if (prio < best) continue;
    float v = get(*e);
    if (v < 0) continue;
    if (prio > best) {
      value = v;
      best = prio;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

void CalculateInputs(RectTransform& rt, bool horizontal) {
  if (!rt.gameObject().activeInHierarchy()) return;
  std::vector<ILayoutElement*> elems;
  for (const auto& c : rt.gameObject().components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (e && c->IsAlive() && c->isActiveAndEnabled()) elems.push_back(e);
  }
  // A rect without an enabled layout element ends the descent, so nothing below it is calculated
  // in this pass.
  if (elems.empty()) return;
  // Children go first because a group's totals are built from the sizes its children report.
  for (int i = 0; i < rt.childCount(); ++i) {
    Transform* ch = rt.GetChild(i);
    if (ch->isRect()) CalculateInputs(static_cast<RectTransform&>(*ch), horizontal);
  }
  for (ILayoutElement* e : elems) {
    if (horizontal) {
      e->CalculateLayoutInputHorizontal();
    } else {
      e->CalculateLayoutInputVertical();
    }
  }
}

void Control(RectTransform& rt, bool horizontal) {
  if (!rt.gameObject().activeInHierarchy()) return;
  std::vector<ILayoutController*> ctrls;
  for (const auto& c : rt.gameObject().components()) {
    auto* e = dynamic_cast<ILayoutController*>(c.get());
    if (e && c->IsAlive() && c->isActiveAndEnabled()) ctrls.push_back(e);
  }
  // The descent ends here as well: layouts below a rect without a controller are not reached from
  // this root and need a queue entry of their own.
  if (ctrls.empty()) return;
  auto run = [horizontal](ILayoutController* c) {
    if (horizontal) {
      c->SetLayoutHorizontal();
    } else {
      c->SetLayoutVertical();
    }
  };
  // Controllers of the rect's own size run first, so those that place children divide up the new
  // size and not the old one.
  for (auto* c : ctrls) {
    if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
  }
  for (auto* c : ctrls) {
    if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
  }
  // Children come last, since their own layouts need the size this rect has just given them.
  for (int i = 0; i < rt.childCount(); ++i) {
    Transform* ch = rt.GetChild(i);
    if (ch->isRect()) Control(static_cast<RectTransform&>(*ch), horizontal);
  }
}

// The vertical half must follow the finished horizontal one, because a height can depend on a
// width: a flexible grid counts its columns from its actual width to find its rows.
void Rebuild(RectTransform& root) {
  CalculateInputs(root, true);
  Control(root, true);
  CalculateInputs(root, false);
  Control(root, false);
}

// Running hash over raw bytes in which order matters. Floats enter by bit pattern, so the
// slightest change of a value shows.
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void F(float f) { Bytes(&f, sizeof f); }
  void V(Vector2 v) { F(v.x), F(v.y); }
  void I(std::uint64_t v) { Bytes(&v, sizeof v); }
};

// The anchored position is left out, so merely moving a rect does not count as a layout change.
void HashRect(Hasher& h, const RectTransform& rt) {
  h.V(rt.sizeDelta);
  h.V(rt.anchorMin);
  h.V(rt.anchorMax);
  h.V(rt.pivot);
}

}  // namespace

// ---------------- LayoutUtility ----------------

namespace LayoutUtility {

float GetMinSize(const RectTransform& rt, int axis) {
  return axis == 0 ? LayoutProperty(
                         rt, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : LayoutProperty(
                         rt, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rt, int axis) {
  float pref = axis == 0 ? LayoutProperty(
                               rt, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                         : LayoutProperty(
                               rt, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  // A preferred size never drops below the minimum: minimum 80 with preferred 50 gives 80.
  return std::max(GetMinSize(rt, axis), pref);
}

float GetFlexibleSize(const RectTransform& rt, int axis) {
  return axis == 0 ? LayoutProperty(
                         rt, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : LayoutProperty(
                         rt, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace LayoutUtility

// ---------------- LayoutRebuilder ----------------

namespace LayoutRebuilder {

void MarkLayoutForRebuild(RectTransform* rt) {
  if (!rt || !rt->IsAlive()) return;
  RectTransform* root = rt;
  while (RectTransform* p = RectParent(*root)) {
    // Climbs only through an unbroken chain of enabled groups. For a row inside a column inside a
    // plain panel, the column becomes the root.
    if (!HasEnabled<ILayoutGroup>(p->gameObject())) break;
    root = p;
  }
  // No group above and no controller on the rect itself means there is nothing to lay out.
  if (root == rt && !HasEnabled<ILayoutController>(rt->gameObject())) return;
  auto& q = Queue();
  // Each root is queued once, however many of its descendants are marked.
  for (const auto& r : q) {
    if (r.Get() == root) return;
  }
  q.emplace_back(root);
}

void ForceRebuildLayoutImmediate(RectTransform* rt) {
  // Rebuilds this subtree at once, without climbing to an outer group. Queue and stored
  // fingerprints stay untouched, so RebuildDirty may still visit it later.
  if (rt && rt->IsAlive()) Rebuild(*rt);
}

void RebuildDirty() {
  // The loops below use the references without a null check, so emptied ones must go first.
  Unregister<LayoutGroup>(Groups(), nullptr);
  Unregister<ContentSizeFitter>(Fitters(), nullptr);
  // A few rounds: a rebuild may change the size of a child of another layout.
  for (int round = 0; round < 4; ++round) {
    for (const auto& g : Groups()) {
      if (g->isActiveAndEnabled() && g->Fingerprint() != g->lastFingerprint) {
        LayoutRebuilder::MarkLayoutForRebuild(g->rectTransform());
      }
    }
    for (const auto& f : Fitters()) {
      if (f->isActiveAndEnabled() && f->Fingerprint() != f->lastFingerprint) {
        LayoutRebuilder::MarkLayoutForRebuild(f->rectTransform());
      }
    }
    std::vector<Ref<RectTransform>> roots;
    // Taking the whole queue leaves an empty one for marks made during the rebuilds. They are
    // handled in the next round, or after the last round stay queued for the next call.
    roots.swap(Queue());
    if (roots.empty()) return;
    // Outer layouts first.
    auto depth = [](RectTransform* r) {
      int d = 0;
      for (Transform* t = r->parent(); t; t = t->parent()) ++d;
      return d;
    };
    std::vector<RectTransform*> live;
    for (const auto& r : roots) {
      if (r && r->gameObject().activeInHierarchy()) live.push_back(r.Get());
    }
    // An outer rebuild can resize the root of an inner one, so the inner must run later to use its
    // final size. Equal depths keep the order in which they were queued.
    std::stable_sort(live.begin(), live.end(),
                     [&](RectTransform* a, RectTransform* b) { return depth(a) < depth(b); });
    for (RectTransform* r : live) Rebuild(*r);
    auto inside = [&](const Transform& t) {
      for (RectTransform* r : live) {
        if (&t == r || t.IsChildOf(r)) return true;
      }
      return false;
    };
    // Fingerprints are taken again only after all rebuilds, because the rebuilds themselves change
    // the hashed sizes; otherwise the next round would see its own work as a change. Layouts
    // outside the rebuilt trees keep their old value, so a side effect on them is still noticed.
    for (const auto& g : Groups()) {
      if (inside(g->transform())) g->lastFingerprint = g->Fingerprint();
    }
    for (const auto& f : Fitters()) {
      if (inside(f->transform())) f->lastFingerprint = f->Fingerprint();
    }
  }
}

}  // namespace LayoutRebuilder

// ---------------- LayoutElement ----------------

void LayoutElement::Dirty() {
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// ---------------- LayoutGroup ----------------

void LayoutGroup::SetPadding(RectOffset p) {
  SetProperty(padding_, p);
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
  SetProperty(childAlignment_, a);
}

void LayoutGroup::SetDirty() {
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() {
  Groups().emplace_back(this);
  // Zero stands for never laid out, so the next comparison is meant to differ even if nothing else
  // marks the group.
  lastFingerprint = 0;
  SetDirty();
}

void LayoutGroup::OnDisable() {
  Unregister<LayoutGroup>(Groups(), this);
  SetDirty();
}

// Covers the group's own size and each direct child's identity, active flag and rect, in sibling
// order, so adding, hiding, resizing or reordering children shows up. Padding, alignment and the
// sizes reported by layout elements are not included; such changes have to be marked explicitly.
std::uint64_t LayoutGroup::Fingerprint() const {
  Hasher h;
  RectTransform* rt = rectTransform();
  if (!rt) return 0;
  h.V(rt->rect().size());
  for (int i = 0; i < rt->childCount(); ++i) {
    Transform* ch = rt->GetChild(i);
    h.I(static_cast<std::uint64_t>(ch->gameObject().GetInstanceID()));
    h.I(ch->gameObject().activeSelf() ? 1 : 0);
    if (ch->isRect()) HashRect(h, static_cast<RectTransform&>(*ch));
  }
  return h.h;
}

Rect LayoutGroup::ownRect() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The raw pointers are collected afresh in each horizontal pass and reused by the vertical
  // calculation and by both placing steps. Inactive children and those that opt out get no slot.
  rectChildren_.clear();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  for (int i = 0; i < rt->childCount(); ++i) {
    Transform* ch = rt->GetChild(i);
    if (!ch->isRect() || !ch->gameObject().activeInHierarchy() || IgnoresLayout(ch->gameObject())) continue;
    rectChildren_.push_back(static_cast<RectTransform*>(ch));
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // Reads the anchor as a three-by-three grid, row by row. Value 5 gives 5 % 3 = 2, so 1.0 across,
  // and 5 / 3 = 1, so 0.5 down: right edge, middle height.
  int a = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Places a block of content within the padding. Width 200, padding 10 on each side and content 100
// leave a surplus of 80; centred, the block starts at 10 + 40 = 50. Content that is too large
// makes the surplus negative, so a centred block sticks out on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding +
                   static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  Rect r = ownRect();
  float available = axis == 0 ? r.width : r.height;
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
  float size = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
  SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
  // With both anchors on the top left corner, sizeDelta is the size itself and positions count
  // from that corner. pos grows downwards while y grows upwards, hence the minus signs: pos 10,
  // size 40 and pivot 0.5 give x = 30 or y = -30.
  child.anchorMin = child.anchorMax = {0, 1};
  if (axis == 0) {
    child.sizeDelta.x = size;
    child.anchoredPosition.x = pos + size * child.pivot.x;
  } else {
    child.sizeDelta.y = size;
    child.anchoredPosition.y = -pos - size * (1 - child.pivot.y);
  }
}

// ---------------- Horizontal / vertical ----------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
  // A child whose size is not controlled keeps it, so minimum and preferred are equal and it
  // offers no stretch of its own.
  if (!control_[axis]) {
    min = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Forced expansion gives every child a weight of at least 1. For an uncontrolled child this
  // widens the slot but not the child.
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True when this axis runs across the stacking direction, such as the width of a column. Across,
  // the largest child decides; along, the children add up.
  bool alongOther = isVertical ^ (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float mn, pr, fl;
    GetChildSizes(*child, axis, mn, pr, fl);
    if (alongOther) {
      totalMin = std::max(mn + pad, totalMin);
      totalPreferred = std::max(pr + pad, totalPreferred);
      totalFlexible = std::max(fl, totalFlexible);
    } else {
      totalMin += mn + spacing_;
      totalPreferred += pr + spacing_;
      totalFlexible += fl;
    }
  }
  // The loop added a gap after every child, one too many. Three children of 20 with spacing 5 come
  // to 75, then 70.
  if (!alongOther && !rectChildren_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  Rect r = ownRect();
  float size = axis == 0 ? r.width : r.height;
  float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOther = isVertical ^ (axis == 1);
  // Reversing a copy keeps rectChildren_ in sibling order for the other steps.
  std::vector<RectTransform*> children = rectChildren_;
  if (reverse_) std::reverse(children.begin(), children.end());
  if (alongOther) {
    float inner = size - pad;
    for (RectTransform* child : children) {
      float mn, pr, fl;
      GetChildSizes(*child, axis, mn, pr, fl);
      // A flexible child fills the inner space, another stops at its preferred size, and neither
      // goes below its minimum. With size 200, padding 20, minimum 50 and preferred 80, the slot
      // is 180 if flexible and 80 if not.
      float required = Mathf::Clamp(inner, mn, fl > 0 ? size : pr);
      float start = GetStartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float cur = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
        // The child keeps its size and is aligned inside its slot: a child of 100 in a slot of
        // 180, centred, moves in by 40.
        SetChildAlongAxis(*child, axis, start + (required - cur) * alignment);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float flexMul = 0;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0) {
      // Nobody can take the surplus, so the whole row shifts by the alignment. The padding is
      // taken off because GetStartOffset adds it again.
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - pad);
    } else if (GetTotalFlexibleSize(axis) > 0) {
      // Surplus per unit of weight: 60 over weights 1 and 2 gives 20 and 40.
      flexMul = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float lerp = 0;
  // When space is short, every child shrinks by the same fraction between preferred and minimum.
  // Totals of 100 and 200 in a size of 150 give 0.5; below the minimum it stays at 0 and the
  // children overflow. Equal totals are skipped, as they would divide by zero.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
    lerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                          (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  }
  for (RectTransform* child : children) {
    float mn, pr, fl;
    GetChildSizes(*child, axis, mn, pr, fl);
    float childSize = Mathf::Lerp(mn, pr, lerp) + fl * flexMul;
    if (control_[axis]) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float cur = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
      SetChildAlongAxis(*child, axis, pos + (childSize - cur) * alignment);
    }
    // Moves on by the slot, not by the child's real size, which may differ when it is
    // uncontrolled.
    pos += childSize + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call must come first because it collects the children that are summed here; the
  // vertical version reuses that list.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
  CalcAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
  CalcAlongAxis(1, true);
}

// ---------------- Grid ----------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(rectChildren_.size());
  int minCols = 0, prefCols = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minCols = prefCols = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // The small subtraction keeps float error from adding a column: 6 cells in 3 rows stay at 2,
    // while 7 still need 3.
    minCols = prefCols =
        Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(constraintCount_) - 0.001f);
  } else {
    minCols = 1;
    // Without a constraint the preferred shape is near square: 10 cells ask for 4 columns.
    prefCols = Mathf::CeilToInt(std::sqrt(static_cast<float>(n)));
  }
  float pad = static_cast<float>(padding_.horizontal());
  // Columns have one gap fewer than their count, hence the spacing taken off at the end. The
  // negative flexible value follows the convention for no answer.
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minCols) - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * static_cast<float>(prefCols) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(rectChildren_.size());
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(constraintCount_) - 0.001f);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    float width = ownRect().width;
    // Spacing is added to the width because the last column needs no gap after it. Width 320 with
    // cells of 100 and spacing 10 fits 330 / 110 = 3 columns, where 320 / 110 would give 2. The
    // 0.001 guards an exact fit against rounding down.
    int cols = std::max(
        1, Mathf::FloorToInt((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                             (cellSize_.x + spacing_.x)));
    minRows = Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(cols));
  }
  float space = static_cast<float>(padding_.vertical()) +
                (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  int n = static_cast<int>(rectChildren_.size());
  // The horizontal step fixes only anchors and size. Both coordinates are written in the vertical
  // step, since the column and row counts may need the final width and height.
  if (axis == 0) {
    for (RectTransform* c : rectChildren_) {
      c->anchorMin = c->anchorMax = {0, 1};
      c->sizeDelta = cellSize_;
    }
    return;
  }
  if (n == 0) return;
  Rect r = ownRect();
  int cx = 1, cy = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cx = constraintCount_;
    // Rounds up in whole numbers: 7 cells in 3 columns take 2 full rows and 1 partial one.
    if (n > cx) cy = n / cx + (n % cx > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cy = constraintCount_;
    if (n > cy) cx = n / cy + (n % cy > 0 ? 1 : 0);
  } else {
    // A step of zero or less cannot be divided by, so the count is taken as unlimited and clamped
    // to the cells present further down.
    cx = cellSize_.x + spacing_.x <= 0
             ? std::numeric_limits<int>::max()
             : std::max(1, Mathf::FloorToInt(
                               (r.width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                               (cellSize_.x + spacing_.x)));
    cy = cellSize_.y + spacing_.y <= 0
             ? std::numeric_limits<int>::max()
             : std::max(1, Mathf::FloorToInt(
                               (r.height - static_cast<float>(padding_.vertical()) + spacing_.y + 0.001f) /
                               (cellSize_.y + spacing_.y)));
  }
  // The remainder picks left or right and the quotient top or bottom: value 2 mirrors rows only,
  // value 3 both.
  int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
  int perMain, ax, ay;
  if (startAxis_ == Axis::Horizontal) {
    perMain = cx;
    // Counts only the columns and rows really used, so that alignment moves the visible block: 2
    // cells in a grid 5 columns wide are aligned as 2 columns.
    ax = Mathf::Clamp(cx, 1, n);
    ay = Mathf::Clamp(cy, 1, Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(perMain)));
  } else {
    perMain = cy;
    ay = Mathf::Clamp(cy, 1, n);
    ax = Mathf::Clamp(cx, 1, Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(perMain)));
  }
  Vector2 required{static_cast<float>(ax) * cellSize_.x + static_cast<float>(ax - 1) * spacing_.x,
                   static_cast<float>(ay) * cellSize_.y + static_cast<float>(ay - 1) * spacing_.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int px, py;
    // The start axis decides which index runs fastest. With 3 per line, cell 5 lands in column 2,
    // row 1 when filling rows, and in column 1, row 2 when filling columns.
    if (startAxis_ == Axis::Horizontal) {
      px = i % perMain;
      py = i / perMain;
    } else {
      px = i / perMain;
      py = i % perMain;
    }
    // Mirrors within the used block, so in 3 columns the first cell goes to column 2.
    if (cornerX == 1) px = ax - 1 - px;
    if (cornerY == 1) py = ay - 1 - py;
    SetChildAlongAxis(*rectChildren_[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px),
                      cellSize_.x);
    SetChildAlongAxis(*rectChildren_[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py),
                      cellSize_.y);
  }
}

// ---------------- ContentSizeFitter ----------------

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  if (fit_[0] == m) return;
  fit_[0] = m;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  if (fit_[1] == m) return;
  fit_[1] = m;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnEnable() {
  Fitters().emplace_back(this);
  lastFingerprint = 0;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnDisable() {
  // Leaves the list before marking; the mark lets an enclosing group adapt once this fitter stops
  // setting the size.
  Unregister<ContentSizeFitter>(Fitters(), this);
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Covers the rect and the two modes but not the content, so new content sizes must be marked by
// whoever changes them.
std::uint64_t ContentSizeFitter::Fingerprint() const {
  Hasher h;
  RectTransform* rt = rectTransform();
  if (!rt) return 0;
  HashRect(h, *rt);
  // The factor 3 keeps swapped modes apart: 1 and 2 give 5, 2 and 1 give 7.
  h.I(static_cast<std::uint64_t>(fit_[0]) * 3 + static_cast<std::uint64_t>(fit_[1]));
  return h.h;
}

void ContentSizeFitter::Fit(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt || fit_[axis] == FitMode::Unconstrained) return;
  // Reads sizes worked out by the calculation step for the same axis, so it must run after it. An
  // unconstrained axis has already returned and keeps its size.
  float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                              : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace platform
