/*
 * Lists the fields every kind of skin shares, each under a name equal to its member's. The unlock
 * kinds take this list in through Inherit and add their own. SkinSO is abstract, so no asset type
 * is registered for it here.
 */
#include "game/Skin/SkinSO.h"

namespace Scarrow {

void SkinSO::DescribeFields(engine::FieldList<SkinSO>& fields) {
  fields.Field("_id", &SkinSO::_id)
      .Field("_name", &SkinSO::_name)
      .Field("_description", &SkinSO::_description)
      .Field("_animator", &SkinSO::_animator)
      .Field("_characterPrefab", &SkinSO::_characterPrefab)
      .Field("_characterSpr", &SkinSO::_characterSpr)
      .Field("_characterDeathSpr", &SkinSO::_characterDeathSpr)
      .Field("_characterWalkSpr", &SkinSO::_characterWalkSpr)
      .Field("_goalSpr", &SkinSO::_goalSpr)
      .Field("_goalCompleteSpr", &SkinSO::_goalCompleteSpr);
}

}  // namespace Scarrow
