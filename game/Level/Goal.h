#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"
#include "game/Common/VisualData.h"

namespace Scarrow {

class SkinSO;

// The level's goal as far as building a level needs it: it wears the skin's waiting picture
// and takes part in the look exchange with the character. Reaching it does nothing yet.
class Goal : public engine::Component {
 public:
  // Wears `skinSO`'s waiting picture and remembers the skin.
  void ChangeSkin(const std::shared_ptr<SkinSO>& skinSO);
  // The sprite and local scale the goal shows now.
  VisualData GetVisualData() const;
  // Takes the character's sprite and size.
  void InvertVisualWithCharacter(const VisualData& visualData);
  const std::shared_ptr<SkinSO>& Skin() const { return _skinSO; }

  static void DescribeFields(engine::FieldList<Goal>& fields);

 private:
  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  std::shared_ptr<SkinSO> _skinSO;
};

}  // namespace Scarrow
