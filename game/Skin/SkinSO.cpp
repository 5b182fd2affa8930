#include "game/Skin/SkinSO.h"

namespace Scarrow {

void SkinSO::DescribeFields(engine::FieldList<SkinSO>& fields) {
  fields.Field("_id", &SkinSO::_id)
      .Field("_name", &SkinSO::_name)
      .Field("_characterPrefab", &SkinSO::_characterPrefab)
      .Field("_goalSpr", &SkinSO::_goalSpr)
      .Field("_goalCompleteSpr", &SkinSO::_goalCompleteSpr);
}

}  // namespace Scarrow

GRINDLEBY_DATA_ASSET(Scarrow::SkinSO)
