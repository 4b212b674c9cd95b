/*
 * Holds the field's text as UTF-8 and decodes it to code points for each edit, so limits and
 * Backspace count code points, not bytes. Set filters a whole string and Append applies one
 * character; both stop when the result equals text_, and otherwise refresh the label before
 * onValueChanged fires. Typing reaches Append through ProcessTyping, which Update and
 * OnUpdateSelected can both call, so typedFrame_ holds it to one pass per frame. An edit lasts
 * while focused_ is set, from ActivateInputField to DeactivateInputField.
 */
#include "platform/ui/input_field.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {
constexpr KeyCode kBackspace = 8;
constexpr KeyCode kReturn = 13;
constexpr KeyCode kEscape = 27;
constexpr KeyCode kKeypadEnter = 0x40000058;

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

namespace Utf8 {

std::u32string Decode(const std::string& s) {
  // Structural: a typed or pasted text keeps what its bytes spell; a stray byte becomes U+FFFD,
  // which Valid() then refuses.
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    text::Utf8Sequence seq = text::ReadUtf8(s, i, text::Utf8Policy::Structural);
    out.push_back(seq.codePoint);
    i += seq.length;
  }
  return out;
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // Three-byte form: U+20AC becomes E2 82 AC, the lead byte taking the top 4 bits and the
      // others 6 each.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace Utf8

// Judges c as the next character after cur, so cur must hold just what precedes it; the sign and
// separator rules depend on that.
bool InputField::Valid(const std::u32string& cur, char32_t c) const {
  if (c == 0 || c == 0xFFFD) return false;
  if (lineType == LineType::SingleLine && (c == '\n' || c == '\r')) return false;
  switch (contentType) {
    case ContentType::IntegerNumber:
    case ContentType::Pin:
      if (IsDigit(c)) return true;
      return contentType == ContentType::IntegerNumber && c == '-' && cur.empty();
    case ContentType::DecimalNumber:
      if (IsDigit(c)) return true;
      if (c == '-' && cur.empty()) return true;
      // One separator in all, of either kind: after "1.5" a comma is refused too.
      if (c == '.' || c == ',')
        return cur.find(U'.') == std::u32string::npos && cur.find(U',') == std::u32string::npos;
      return false;
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::EmailAddress:
      return c > ' ' && c != 0x7F;
    default:
      return c >= ' ' || c == '\n' || c == '\t';
  }
}

void InputField::Set(std::string t, bool notify) {
  std::u32string in = Utf8::Decode(t), kept;
  for (char32_t c : in) {
    // The limit counts accepted characters only. An integer field with limit 1 turns "a1b2" into
    // "1".
    if (characterLimit_ > 0 && static_cast<int>(kept.size()) >= characterLimit_) break;
    if (Valid(kept, c)) kept.push_back(c);
  }
  std::string v = Utf8::Encode(kept);
  if (v == text_) return;
  text_ = std::move(v);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int n) {
  characterLimit_ = n < 0 ? 0 : n;
  // Passing the field's own text through Set cuts it to the new limit, and notifies only if that
  // shortened it.
  Set(text_, true);
}

bool InputField::Append(char32_t c) {
  if (readOnly) return false;
  std::u32string cur = Utf8::Decode(text_);
  if (c == '\b') {
    if (cur.empty()) return false;
    cur.pop_back();
  } else if (c == '\n' || c == '\r') {
    // Enter ends the edit in both other line types, and counts as handled although the text stays
    // as it was.
    if (lineType != LineType::MultiLineNewline) {
      DeactivateInputField();
      return true;
    }
    cur.push_back('\n');
  } else {
    if (characterLimit_ > 0 && static_cast<int>(cur.size()) >= characterLimit_) return false;
    if (!Valid(cur, c)) return false;
    cur.push_back(c);
  }
  std::string v = Utf8::Encode(cur);
  if (v == text_) return false;
  text_ = std::move(v);
  UpdateLabel();
  onValueChanged.Invoke(text_);
  return true;
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.Get()) {
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
      // One mask character per code point, so a two-byte letter does not show as two.
      t->SetText(std::string(Utf8::Decode(text_).size(), asteriskChar));
    } else {
      t->SetText(text_);
    }
  }
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  // Set before the selection call: if that leads to OnSelect, the nested activation returns at
  // once.
  focused_ = true;
  original_ = text_;
  if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting()) {
    es->SetSelectedGameObject(&gameObject());
  }
  // Text typed in the frame that focused the field is not for it.
  typedFrame_ = Engine::HasCurrent() ? Engine::Current().time().frameCount : -1;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that deactivates the field again does not fire it
  // twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::ProcessTyping() {
  if (!focused_ || !isActiveAndEnabled()) return;
  std::int64_t frame = Engine::HasCurrent() ? Engine::Current().time().frameCount : 0;
  if (frame == typedFrame_) return;
  typedFrame_ = frame;
  if (Input::GetKeyDown(kEscape)) {
    // Restores the text while still focused, so onEndEdit reports the restored text.
    Set(original_, true);
    DeactivateInputField();
    return;
  }
  for (char32_t c : Utf8::Decode(Input::inputString())) {
    if (c == '\b' || c == '\n' || c == '\r') continue;  // keys below
    Append(c);
  }
  if (Input::GetKeyDown(kBackspace)) Append('\b');
  // Focus is tested again because a handler run by the Appends above may have ended the edit.
  if (focused_ && (Input::GetKeyDown(kReturn) || Input::GetKeyDown(kKeypadEnter))) Append('\n');
}

void InputField::OnPointerClick(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData&) {
  ProcessTyping();
}

void InputField::OnSubmit(BaseEventData&) {
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& d) {
  Selectable::OnSelect(d);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& d) {
  DeactivateInputField();
  Selectable::OnDeselect(d);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace platform
