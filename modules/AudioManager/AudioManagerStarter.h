#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/resources/FieldList.h"

namespace Ossel {

// Starts the audio module in a scene the app manager does not run, such as the stand-alone
// level scene, as the app manager's start does: the switches loaded, vibration passed to the
// haptics, then the music.
class AudioManagerStarter : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<AudioManagerStarter>& fields);

  void Start() override;

 private:
  std::string _musicId = "MainBG";
};

}  // namespace Ossel
