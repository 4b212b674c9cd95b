/*
 * Keeps the option list and chosen index, mirrors them in the caption, and builds the open list on
 * demand. Show places a click-catching blocker under the root canvas and a copy of the template
 * under the dropdown, with one toggle per option. A toggle picks its index through SelectItem, and
 * both that and the blocker end in Hide, which destroys the two objects. Set refreshes the caption
 * before listeners run.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/ui/layout.h"
#include "platform/ui/rect_util.h"

namespace platform {

void Dropdown::SetOptions(std::vector<OptionData> o) {
  options_ = std::move(o);
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back(OptionData{t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& o) {
  options_.insert(options_.end(), o.begin(), o.end());
  RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
  // With 3 options, 7 becomes 2; with none the value is 0.
  int clamped = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
  // An unchanged index still redraws the caption, since the option behind it may differ, but
  // raises no event.
  if (clamped == value_) {
    RefreshShownValue();
    return;
  }
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // An index outside the options blanks the caption and turns its image off.
  const OptionData* o =
      value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
  if (Text* t = captionText.Get()) t->SetText(o ? o->text : std::string());
  if (Image* i = captionImage.Get()) {
    i->SetSprite(o ? o->image : nullptr);
    i->SetEnabled(o && o->image);
  }
}

void Dropdown::Show() {
  if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
  RectTransform* tpl = templateRect.Get();
  if (!tpl) return;
  Canvas* own = GetComponent<Graphic>() ? GetComponent<Graphic>()->canvas() : nullptr;
  if (!own) {
    for (GameObject* g = &gameObject(); g && !own; g = g->parent()) own = g->GetComponent<Canvas>();
  }
  Canvas* root = own ? own->rootCanvas() : nullptr;

  // The blocker: a clear full-screen button under the root canvas, just below the list.
  if (root) {
    GameObject* b = GameObject::Create("Blocker", &root->transform(), true);
    RectTransforms::Stretch(*b->rectTransform());
    auto* cv = b->AddComponent<Canvas>();
    cv->overrideSorting = true;
    cv->sortingLayerName = own->sortingCanvas().sortingLayerName;
    cv->sortingOrder = listSortingOrder - 1;
    b->AddComponent<GraphicRaycaster>();
    auto* img = b->AddComponent<Image>();
    img->color = Color::clear;
    auto* btn = b->AddComponent<Button>();
    btn->transition = Transition::None;
    // The blocker hangs under the root canvas, not the dropdown, so it may outlive it; the checked
    // ref makes a late click do nothing.
    Ref<Dropdown> self(this);
    btn->onClick.AddListener([self] {
      if (self) self->Hide();
    });
    blocker_ = Ref<GameObject>(b);
  }

  GameObject* copy = Instantiate(tpl->gameObject(), &transform(), false);
  copy->SetName("Dropdown List");
  copy->SetActive(true);
  auto* cv = copy->AddComponent<Canvas>();
  cv->overrideSorting = true;
  cv->sortingLayerName = own ? own->sortingCanvas().sortingLayerName : "Default";
  cv->sortingOrder = listSortingOrder;
  copy->AddComponent<GraphicRaycaster>();
  // Recorded before the early return below, so Hide can remove a list without toggles too.
  list_ = Ref<GameObject>(copy);

  auto toggles = copy->GetComponentsInChildren<Toggle>(true);
  if (toggles.empty()) return;
  Toggle* item = toggles.front();
  GameObject& itemGo = item->gameObject();
  Transform* parent = itemGo.transform().parent();
  RectTransform* itemRt = itemGo.rectTransform();
  bool laidOut = parent && parent->gameObject().GetComponent<LayoutGroup>() != nullptr;
  float itemHeight = itemRt ? itemRt->rect().height : 0;
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    GameObject* g = Instantiate(itemGo, parent, false);
    g->SetName("Item " + std::to_string(i) + ": " + options_[static_cast<std::size_t>(i)].text);
    g->SetActive(true);
    if (!laidOut && g->rectTransform() && itemRt) {
      // Without a layout group the items are stacked by hand: at height 40, item 2 sits 80 below
      // the first.
      g->rectTransform()->anchoredPosition =
          itemRt->anchoredPosition - Vector2{0, itemHeight * static_cast<float>(i)};
    }
    if (auto* label = g->GetComponentInChildren<Text>(true))
      label->SetText(options_[static_cast<std::size_t>(i)].text);
    auto* t = g->GetComponent<Toggle>();
    // Set silently and before the listener is added, so building the list selects nothing.
    t->SetIsOnWithoutNotify(i == value_);
    Ref<Dropdown> self(this);
    // The state is ignored, so clicking the item already chosen, which turns its toggle off, still
    // picks it and closes the list.
    t->onValueChanged.AddListener([self, i](bool) {
      if (self) self->SelectItem(i);
    });
  }
  itemGo.SetActive(false);
  if (!laidOut && parent && parent->isRect()) {
    // Grow the item container to hold every item.
    auto* content = static_cast<RectTransform*>(parent);
    // The container already holds one item: 5 options of height 40 add 160.
    float extra = itemHeight * static_cast<float>(std::max<int>(0, static_cast<int>(options_.size()) - 1));
    content->SetSizeWithCurrentAnchors(1, content->rect().height + extra);
  }
}

void Dropdown::SelectItem(int index) {
  SetValue(index);
  Hide();
}

void Dropdown::Hide() {
  if (GameObject* l = list_.Get()) Destroy(l);
  if (GameObject* b = blocker_.Get()) Destroy(b);
  // Cleared at once, so a second Hide finds nothing to destroy.
  list_.Reset();
  blocker_.Reset();
}

void Dropdown::OnPointerClick(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
  Show();
}
void Dropdown::OnCancel(BaseEventData&) {
  Hide();
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The blocker is not a child of the dropdown and would stay on screen otherwise.
  Hide();
  Selectable::OnDisable();
}

}  // namespace platform
