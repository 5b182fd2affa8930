#include "game/Level/Goal.h"

#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Skin/SkinSO.h"

namespace Scarrow {

void Goal::DescribeFields(engine::FieldList<Goal>& fields) { fields.Field("_sprRenderer", &Goal::_sprRenderer); }

void Goal::ChangeSkin(const std::shared_ptr<SkinSO>& skinSO) {
  _skinSO = skinSO;
  if (_sprRenderer && skinSO && skinSO->GoalSpr()) _sprRenderer->SetSprite(skinSO->GoalSpr());
}

VisualData Goal::GetVisualData() const {
  return VisualData(_sprRenderer ? _sprRenderer->sprite() : nullptr, transform()->localScale());
}

void Goal::InvertVisualWithCharacter(const VisualData& visualData) {
  if (_sprRenderer) _sprRenderer->SetSprite(visualData.Spr);
  transform()->SetLocalScale(visualData.Size);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::Goal)
