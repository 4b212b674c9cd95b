#pragma once
// A single- or multi-line text entry. While focused it takes the frame's typed text
// (Input::inputString()) and Backspace, Enter and Escape keys; the caret stays at the end.
// Editing ends on Enter (single line), Escape (restoring the text from before editing) or focus
// loss (another object selected, or a press elsewhere); onEndEdit then fires with the text.
#include <string>

#include "platform/ui/selectable.h"

namespace platform {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
 public:
  enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
  };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  bool readOnly = false;
  char asteriskChar = '*';

  const std::string& text() const { return text_; }
  // Trimmed to the character limit and the content type; fires onValueChanged when it changed.
  void SetText(std::string t) { Set(std::move(t), true); }
  void SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int n);
  bool isFocused() const { return focused_; }

  void ActivateInputField();
  void DeactivateInputField();
  // Applies one typed character (or '\b' / '\n'); false when it was rejected.
  bool Append(char32_t c);

  void OnPointerClick(PointerEventData& d) override;
  void OnUpdateSelected(BaseEventData& d) override;
  void OnSubmit(BaseEventData& d) override;
  void OnSelect(BaseEventData& d) override;
  void OnDeselect(BaseEventData& d) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { ProcessTyping(); }

 private:
  void Set(std::string t, bool notify);
  bool Valid(const std::u32string& current, char32_t c) const;
  void UpdateLabel();
  void ProcessTyping();

  std::string text_;
  std::string original_;
  int characterLimit_ = 0;  // 0: none
  bool focused_ = false;
  std::int64_t typedFrame_ = -1;
};

BG_ENUM(InputField::ContentType, Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name,
        EmailAddress, Password, Pin)
BG_ENUM(InputField::LineType, SingleLine, MultiLineSubmit, MultiLineNewline)

namespace Utf8 {
std::u32string Decode(const std::string& s);
std::string Encode(const std::u32string& s);
}  // namespace Utf8

}  // namespace platform
