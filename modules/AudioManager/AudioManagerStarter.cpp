/*
 * Runs the audio manager's start sequence once from a scene component, and logs an error and does
 * nothing more when there is no manager.
 */
#include "modules/AudioManager/AudioManagerStarter.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/HapticManager.h"
#include "modules/AudioManager/AudioManager.h"

GRINDLEBY_COMPONENT(Ossel::AudioManagerStarter)

namespace Ossel {

void AudioManagerStarter::DescribeFields(engine::FieldList<AudioManagerStarter>& fields) {
  fields.Field("_musicId", &AudioManagerStarter::_musicId);
}

void AudioManagerStarter::Start() {
  AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr) {
    engine::Log::Error("[AudioManager] " + gameObject()->name() + ": the scene has no audio module; it stays silent");
    return;
  }
  // Comes first because it loads the vibration switch read below. The empty list means no id is
  // throttled in this scene.
  audio->Init({});
  if (Scarrow::HapticManager* haptics = Scarrow::HapticManager::Instance()) {
    haptics->SetVibrationStatus(audio->IsEnableVibrate());
  }
  if (!_musicId.empty()) audio->PlayBackgroundMusic(_musicId);
}

}  // namespace Ossel
