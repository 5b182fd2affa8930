#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Image.h"
#include "game/Skin/SkinSO.h"

namespace Ossel {

// One card of the skin grid: the skin's picture on the owned or locked background, a tint for
// owned, locked and just chosen, and a lock icon. Its button raises the event hub's ChooseSkin
// with the card's skin, owned or not; it listens to ChooseSkin to move the highlight.
class SkinUI : public engine::Component {
 public:
  // Shows `skin` as owned or not and starts listening to ChooseSkin.
  void SetData(std::shared_ptr<Scarrow::SkinSO> skin);
  void OnButtonClicked();
  // The highlight follows the skin just chosen.
  void OnChooseSkin(std::shared_ptr<Scarrow::SkinSO> chosen);

  const std::shared_ptr<Scarrow::SkinSO>& Skin() const { return _skinSO; }
  engine::Image* MaskImg() const { return _maskImg.Get(); }
  engine::Image* CharacterImg() const { return _characterImg.Get(); }
  engine::Image* LockImg() const { return _lockImg.Get(); }
  engine::Color ActiveColor() const { return _activeColor; }
  engine::Color UnlockColor() const { return _unlockColor; }
  engine::Color LockedColor() const { return _lockedColor; }

  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<SkinUI>& f);

 private:
  bool IsOwned() const;

  std::shared_ptr<engine::Sprite> _unlockedSpr;
  std::shared_ptr<engine::Sprite> _lockedSpr;
  engine::Ref<engine::Image> _backgroundImg;
  engine::Ref<engine::Image> _maskImg;
  engine::Ref<engine::Image> _characterImg;
  engine::Ref<engine::Image> _lockImg;
  engine::Color _activeColor = engine::Color::White();
  engine::Color _unlockColor = engine::Color::White();
  engine::Color _lockedColor = engine::Color::White();
  std::shared_ptr<Scarrow::SkinSO> _skinSO;
};

}  // namespace Ossel
