#pragma once
// A dropdown: a caption showing the chosen option, and a list built from a template when opened.
//
// The template (usually inactive) holds one item with a Toggle and a Text label; Show copies the
// template under the dropdown, makes one item per option (stacked by the template's layout, or one
// item height apart), and puts a full-screen blocker behind the list that closes it. Both get their
// own canvas with override sorting so they draw and take hits above the rest.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/selectable.h"

namespace platform {

class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  Ref<RectTransform> templateRect;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  UiEvent<int> onValueChanged;
  int listSortingOrder = 30000;

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> o);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& o);

  int value() const { return value_; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void RefreshShownValue();

  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // The open list (null when closed).
  GameObject* list() const { return list_.Get(); }

  void OnPointerClick(PointerEventData& d) override;
  void OnSubmit(BaseEventData& d) override;
  void OnCancel(BaseEventData& d) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(int v, bool notify);
  void SelectItem(int index);

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace platform
