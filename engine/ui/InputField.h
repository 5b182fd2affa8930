#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A one-line text entry. A tap focuses it; while focused it takes the frame's typed text,
// Backspace deletes the last character and Return ends the edit. A password shows one '*'
// per character and keeps the real text.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, Password, IntegerNumber };

  const std::string& text() const { return text_; }
  // Clamps to the character limit; raises onValueChanged when the text changes.
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  ContentType contentType = ContentType::Standard;
  // Characters (code points), 0 for no limit.
  int characterLimit = 0;

  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit (raising onEndEdit) when focused.
  void DeactivateInputField();
  // What the label shows.
  std::string DisplayText() const;

  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect() override { DeactivateInputField(); }
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  static void DescribeFields(FieldList<InputField>& f);

 private:
  void Set(std::string text, bool notify);
  bool Accepts(std::string_view character, const std::string& current) const;
  void UpdateLabel();

  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

template <>
struct EnumNames<InputField::ContentType> {
  static constexpr std::array<std::pair<InputField::ContentType, std::string_view>, 3> values{
      {{InputField::ContentType::Standard, "Standard"},
       {InputField::ContentType::Password, "Password"},
       {InputField::ContentType::IntegerNumber, "IntegerNumber"}}};
};

}  // namespace engine
