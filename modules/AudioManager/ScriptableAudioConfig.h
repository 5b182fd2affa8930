#pragma once

#include <vector>

#include "engine/resources/DataAsset.h"
#include "modules/AudioManager/AudioClipData.h"

namespace Ossel {

// The audio table ("Audio/AudioConfig"): which clip each sound id plays.
class ScriptableAudioConfig : public engine::DataAsset {
 public:
  static void DescribeFields(engine::FieldList<ScriptableAudioConfig>& fields);

  const std::vector<AudioClipData>& AudioData() const { return _audioClipData; }

 private:
  std::vector<AudioClipData> _audioClipData;
};

}  // namespace Ossel
