#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Ossel {

// One entry of the level select list: a group's name, its levels and a play button that
// reports them.
class SelectLevelItem : public engine::Component {
 public:
  using PlayAction = std::function<void(const std::vector<int>&)>;

  // Shows `name` (and the range of `levels` where the entry has a label for it); the play
  // button then calls `onPlay` with `levels`.
  void Setup(const std::string& name, std::vector<int> levels, PlayAction onPlay);
  const std::vector<int>& Levels() const { return levels_; }

  engine::Image* Icon() const { return _icon.Get(); }
  engine::Text* TextName() const { return _textName.Get(); }
  engine::Button* ButtonPlay() const { return _buttonPlay.Get(); }

  static void DescribeFields(engine::FieldList<SelectLevelItem>& fields);

 private:
  void OnPlayClicked();

  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _textName;
  engine::Ref<engine::Text> _textLevels;
  engine::Ref<engine::Button> _buttonPlay;
  std::vector<int> levels_;
  PlayAction onPlay_;
  bool listening_ = false;
};

}  // namespace Ossel
