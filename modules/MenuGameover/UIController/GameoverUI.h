#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/UIController.h"

namespace Ossel {

// The game-over screen: the skin's death picture, the death count and the retry button.
class GameoverUI : public Plenth::Common::UI::UIController {
 public:
  std::function<void()> ClickButtonRetry;

  void Retry();
  void SetCharacterImg(std::shared_ptr<engine::Sprite> spr);
  engine::Text* NumberOfDeathTMP() const { return _numberOfDeathTMP.Get(); }
  engine::Image* CharacterImg() const { return _characterImg.Get(); }

  static void DescribeFields(engine::FieldList<GameoverUI>& fields);

 private:
  engine::Ref<engine::Image> _characterImg;
  engine::Ref<engine::Text> _numberOfDeathTMP;
};

}  // namespace Ossel
