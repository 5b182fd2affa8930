#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SpriteAnimator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/UIController.h"
#include "game/Skin/SkinSO.h"

namespace Ossel {

// The skin popup: a large preview of the skin last chosen (animated when owned, a black
// silhouette under a lock when not), its name and description or unlock hint, and the
// scrolling grid of cards the manager fills. Close and the back key raise OnButtonClose.
class SkinSelectionPopupUI : public Plenth::Common::UI::UIController {
 public:
  engine::Event<> OnButtonClose;

  void Close() { OnButtonClose(); }

  // The preview of `skin`: its picture, size, lock and animation as owned or not.
  void SetSkinPreviewImg(const std::shared_ptr<Scarrow::SkinSO>& skin);
  void SetNameTMP(const std::string& text);
  void SetDescriptionTMP(const std::string& text);
  void ChangeAnimator(std::shared_ptr<engine::AnimatorController> controller);

  // The content of the scrolling grid, where the rows go.
  engine::RectTransform* ScrollerTrans() const { return _scrollerTrans.Get(); }
  engine::Image* SkinPreviewImg() const { return _skinPreviewImg.Get(); }
  engine::SpriteAnimator* SkinPreviewAnimator() const { return _skinPreviewAnimator.Get(); }
  engine::Text* NameTMP() const { return _nameTMP.Get(); }
  engine::Text* DescriptionTMP() const { return _descriptionTMP.Get(); }
  engine::GameObject* PanelLock() const { return _panelLock.Get(); }

  static void DescribeFields(engine::FieldList<SkinSelectionPopupUI>& f);

 protected:
  void OnBack() override { OnButtonClose(); }

 private:
  engine::Ref<engine::Image> _skinPreviewImg;
  engine::Ref<engine::SpriteAnimator> _skinPreviewAnimator;
  engine::Ref<engine::Text> _nameTMP;
  engine::Ref<engine::Text> _descriptionTMP;
  engine::Ref<engine::GameObject> _panelLock;
  engine::Ref<engine::RectTransform> _scrollerTrans;
};

}  // namespace Ossel
