/*
 * Binds the table's rows to the field "_audioClipData", whose vector codec drops unusable rows on
 * reading.
 */
#include "modules/AudioManager/ScriptableAudioConfig.h"

GRINDLEBY_DATA_ASSET(Ossel::ScriptableAudioConfig)

namespace Ossel {

void ScriptableAudioConfig::DescribeFields(engine::FieldList<ScriptableAudioConfig>& fields) {
  fields.Field("_audioClipData", &ScriptableAudioConfig::_audioClipData);
}

}  // namespace Ossel
