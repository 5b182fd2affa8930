/*
 * Draws one card from its skin and keeps its tint in step with the choice made anywhere in the
 * grid. A press does not touch the card directly: it raises ChooseSkin on the event hub, and each
 * listening card, the pressed one included, then compares the chosen ID with its own. SetData must
 * come first, since it stores the skin and subscribes the card.
 */
#include "modules/MenuPopupSkinSelection/UIController/SkinUI.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/Managers/EventManager.h"
#include "game/Skin/SkinManager.h"
#include "modules/MenuPopupSkinSelection/UIController/SkinPictureSize.h"

namespace Ossel {

void SkinUI::DescribeFields(engine::FieldList<SkinUI>& f) {
  f.Field("_unlockedSpr", &SkinUI::_unlockedSpr)
      .Field("_lockedSpr", &SkinUI::_lockedSpr)
      .Field("_backgroundImg", &SkinUI::_backgroundImg)
      .Field("_maskImg", &SkinUI::_maskImg)
      .Field("_characterImg", &SkinUI::_characterImg)
      .Field("_lockImg", &SkinUI::_lockImg)
      .Field("_activeColor", &SkinUI::_activeColor)
      .Field("_unlockColor", &SkinUI::_unlockColor)
      .Field("_lockedColor", &SkinUI::_lockedColor)
      .Method("OnButtonClicked", &SkinUI::OnButtonClicked);
}

// Asked afresh each time, so a skin unlocked after SetData gets the owned tint at the next choice;
// the background, picture and lock icon wait for another SetData.
bool SkinUI::IsOwned() const {
  const Scarrow::SkinManager* skins = Scarrow::SkinManager::Instance();
  return _skinSO != nullptr && skins != nullptr && skins->IsSkinUnlocked(_skinSO->ID());
}

void SkinUI::SetData(std::shared_ptr<Scarrow::SkinSO> skin) {
  _skinSO = std::move(skin);
  // A null skin leaves the old picture on screen, but presses and choices are ignored from then
  // on.
  if (_skinSO == nullptr) return;
  const bool owned = IsOwned();
  if (_backgroundImg) _backgroundImg->SetSprite(owned ? _unlockedSpr : _lockedSpr);
  if (_maskImg) _maskImg->SetColor(owned ? _unlockColor : _lockedColor);
  if (_characterImg) {
    _characterImg->SetSprite(_skinSO->CharacterSpr());
    // A locked skin keeps the template's size: only its silhouette shows.
    if (owned) _characterImg->rectTransform()->SetSizeDelta(SkinPictureSize(_skinSO->CharacterSpr(), 2.0f));
    _characterImg->SetColor(owned ? engine::Color::White() : engine::Color::Black());
  }
  if (_lockImg) _lockImg->gameObject()->SetActive(!owned);
  if (Scarrow::EventManager* events = Scarrow::EventManager::Instance()) {
    // Removing first keeps one subscription when SetData runs again on the same card.
    events->ChooseSkin.Remove(this, &SkinUI::OnChooseSkin);
    events->ChooseSkin.Add(this, &SkinUI::OnChooseSkin);
  }
}

void SkinUI::OnButtonClicked() {
  if (_skinSO == nullptr) return;
  if (Scarrow::EventManager* events = Scarrow::EventManager::Instance()) events->ChooseSkin(_skinSO);
}

void SkinUI::OnChooseSkin(std::shared_ptr<Scarrow::SkinSO> chosen) {
  if (_maskImg == nullptr || _skinSO == nullptr) return;
  if (chosen != nullptr && chosen->ID() == _skinSO->ID()) {
    _maskImg->SetColor(_activeColor);
  } else {
    // Every card that was not chosen takes this path, which is what clears the previous highlight.
    _maskImg->SetColor(IsOwned() ? _unlockColor : _lockedColor);
  }
}

// The hub can outlive the card, so the subscription must end here or a later choice would call a
// destroyed card.
void SkinUI::OnDestroy() {
  if (Scarrow::EventManager* events = Scarrow::EventManager::Instance()) {
    events->ChooseSkin.Remove(this, &SkinUI::OnChooseSkin);
  }
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::SkinUI)
