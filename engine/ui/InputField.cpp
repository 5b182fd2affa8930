/*
 * Edits a string from the frame's typed characters and mirrors it into a label and a placeholder.
 * Typed text and text set by code both pass through Accepts one character at a time, judged
 * against what has been kept so far. Focus starts with a click or a call and ends in
 * DeactivateInputField, which reports the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/Utf8.h"

GRINDLEBY_COMPONENT(engine::InputField)

namespace engine {

void InputField::DescribeFields(FieldList<InputField>& f) {
  f.Inherit<Selectable>()
      .Field("text", &InputField::text_)
      .Field("contentType", &InputField::contentType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("textComponent", &InputField::textComponent_)
      .Field("placeholder", &InputField::placeholder_);
}

void InputField::Awake() {
  Selectable::Awake();
  UpdateLabel();
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  UpdateLabel();
}

bool InputField::Accepts(std::string_view c, const std::string& current) const {
  // Refuses control characters such as tab and newline. The unsigned cast matters because the
  // bytes of a multi-byte character are negative where char is signed, and would otherwise count
  // as below 0x20.
  if (c.empty() || static_cast<unsigned char>(c[0]) < 0x20 || c == "\x7f") return false;
  if (characterLimit > 0 && Utf8::Length(current) >= static_cast<size_t>(characterLimit)) return false;
  if (contentType == ContentType::IntegerNumber) {
    if (c == "-") return current.empty();
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
  }
  return true;
}

void InputField::Set(std::string text, bool notify) {
  std::string accepted;
  // Refused characters are skipped and the rest kept: "1a-2" in an integer field becomes "12",
  // since the minus is no longer first.
  for (std::string_view c : Utf8::Split(text)) {
    if (Accepts(c, accepted)) accepted += c;
  }
  if (accepted == text_) return;
  text_ = std::move(accepted);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

std::string InputField::DisplayText() const {
  if (contentType == ContentType::Password) return std::string(Utf8::Length(text_), '*');
  return text_;
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent_.Get()) {
    // Typed text shows as typed, never as tags.
    label->SetSupportRichText(false);
    label->SetText(DisplayText());
  }
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that disables or deselects this field does not raise
  // onEndEdit again.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Works on a copy so one frame raises at most one change event; a letter typed together with
  // Backspace cancels out and raises none.
  std::string edited = text_;
  for (std::string_view c : Utf8::Split(Input::TypedText())) {
    if (Accepts(c, edited)) edited += c;
  }
  if (Input::GetKeyDown(Key::Backspace)) Utf8::PopBack(edited);
  if (edited != text_) {
    text_ = std::move(edited);
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
  if (Input::GetKeyDown(Key::Return)) {
    DeactivateInputField();
    // Checked after onEndEdit has run, so a selection that a listener moved to another object is
    // left alone.
    if (EventSystem* es = EventSystem::current(); es != nullptr && es->currentSelectedGameObject() == gameObject()) {
      es->SetSelectedGameObject(nullptr);
    }
  }
}

}  // namespace engine
