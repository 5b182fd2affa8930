/*
 * Draws the preview part of the skin popup. SetSkinPreviewImg asks the skin manager about
 * ownership on each call and remembers nothing, so a preview already showing does not change until
 * it is set again. The name and description texts come through separate calls, and a part that is
 * not bound is skipped while the others still update.
 */
#include "modules/MenuPopupSkinSelection/UIController/SkinSelectionPopupUI.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Skin/SkinManager.h"
#include "modules/MenuPopupSkinSelection/UIController/SkinPictureSize.h"

namespace Ossel {

void SkinSelectionPopupUI::DescribeFields(engine::FieldList<SkinSelectionPopupUI>& f) {
  f.Inherit<Plenth::Common::UI::UIController>()
      .Field("_skinPreviewImg", &SkinSelectionPopupUI::_skinPreviewImg)
      .Field("_skinPreviewAnimator", &SkinSelectionPopupUI::_skinPreviewAnimator)
      .Field("_nameTMP", &SkinSelectionPopupUI::_nameTMP)
      .Field("_descriptionTMP", &SkinSelectionPopupUI::_descriptionTMP)
      .Field("_panelLock", &SkinSelectionPopupUI::_panelLock)
      .Field("_scrollerTrans", &SkinSelectionPopupUI::_scrollerTrans)
      .Method("Close", &SkinSelectionPopupUI::Close);
}

void SkinSelectionPopupUI::SetSkinPreviewImg(const std::shared_ptr<Scarrow::SkinSO>& skin) {
  if (skin == nullptr || _skinPreviewImg == nullptr) return;
  const Scarrow::SkinManager* skins = Scarrow::SkinManager::Instance();
  // Without a skin manager the skin counts as not owned, so the preview falls back to the locked
  // look.
  const bool owned = skins != nullptr && skins->IsSkinUnlocked(skin->ID());
  _skinPreviewImg->SetSprite(skin->CharacterSpr());
  // An owned skin animates, so it is sized for its walking frames.
  _skinPreviewImg->rectTransform()->SetSizeDelta(
      SkinPictureSize(owned ? skin->CharacterWalkSpr() : skin->CharacterSpr(), 3.0f));
  _skinPreviewImg->SetColor(owned ? engine::Color::White() : engine::Color::Black());
  if (_panelLock) _panelLock->SetActive(!owned);
  // Just the name is hidden for a locked skin; the description stays visible because it then
  // carries the unlock hint.
  if (_nameTMP) _nameTMP->gameObject()->SetActive(owned);
  if (_skinPreviewAnimator) {
    _skinPreviewAnimator->SetEnabled(owned);
    // A locked skin leaves the earlier controller in place, switched off by the line above.
    if (owned) ChangeAnimator(skin->Animator());
  }
}

void SkinSelectionPopupUI::SetNameTMP(const std::string& text) {
  if (_nameTMP) _nameTMP->SetText(text);
}

void SkinSelectionPopupUI::SetDescriptionTMP(const std::string& text) {
  if (_descriptionTMP) _descriptionTMP->SetText(text);
}

void SkinSelectionPopupUI::ChangeAnimator(std::shared_ptr<engine::AnimatorController> controller) {
  if (_skinPreviewAnimator) _skinPreviewAnimator->SetController(std::move(controller));
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::SkinSelectionPopupUI)
