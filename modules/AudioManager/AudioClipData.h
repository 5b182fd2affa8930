#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/resources/FieldList.h"

namespace Ossel {

// One row of the audio table: a clip and the text id the game asks for it by.
struct AudioClipData {
  std::shared_ptr<engine::AudioClip> AudioClip;
  std::string AudioId;

  static void DescribeFields(engine::FieldList<AudioClipData>& fields) {
    fields.Field("AudioClip", &AudioClipData::AudioClip).Field("AudioId", &AudioClipData::AudioId);
  }
};

}  // namespace Ossel
