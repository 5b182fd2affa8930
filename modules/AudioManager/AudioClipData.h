#pragma once

#include <memory>
#include <string>
#include <vector>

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

// The rows of an audio table: a row naming a clip that is missing or does not load is left
// out with one line, so one bad row costs its own sound and not the whole table.
template <>
struct engine::FieldCodec<std::vector<Ossel::AudioClipData>> {
  static bool Read(const nlohmann::json& j, std::vector<Ossel::AudioClipData>& out, ReadContext& c);
  static nlohmann::json Write(const std::vector<Ossel::AudioClipData>& rows);
};
