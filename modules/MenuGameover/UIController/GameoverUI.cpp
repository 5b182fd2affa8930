/*
 * Passes the retry press on to whoever set ClickButtonRetry and puts the given sprite into the
 * character picture.
 */
#include "modules/MenuGameover/UIController/GameoverUI.h"

#include "engine/resources/ComponentRegistry.h"

namespace Ossel {

void GameoverUI::DescribeFields(engine::FieldList<GameoverUI>& fields) {
  fields.Inherit<Plenth::Common::UI::UIController>()
      .Field("_characterImg", &GameoverUI::_characterImg)
      .Field("_numberOfDeathTMP", &GameoverUI::_numberOfDeathTMP)
      .Method("Retry", &GameoverUI::Retry);
}

void GameoverUI::Retry() {
  // An empty std::function throws when called, so a press with no callback set is dropped.
  if (ClickButtonRetry) ClickButtonRetry();
}

void GameoverUI::SetCharacterImg(std::shared_ptr<engine::Sprite> spr) {
  if (engine::Image* image = _characterImg.Get()) image->SetSprite(std::move(spr));
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::GameoverUI)
