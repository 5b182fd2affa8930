#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "game/ModuleLinks/GameplayAudio.h"
#include "game/ModuleLinks/ModuleLinks.h"
#include "modules/AudioManager/ScriptableAudioConfig.h"

namespace Ossel {

// Plays short sounds and the background music by text id from the audio table, keeps one
// looping walking sound, and holds the sound, music and vibration switches, each stored in
// the preference store as 1 or 0 the moment it changes (a missing key means on).
class AudioManager : public CustomUtils::SingletonMono<AudioManager>, public Scarrow::GameplayAudio {
 public:
  static constexpr std::string_view KEY_VIBRATE = "VIBRATE";
  static constexpr std::string_view KEY_SOUND = "SOUND";
  static constexpr std::string_view KEY_MUSIC = "MUSIC";
  // Throttled sounds of one id start at most this often, in seconds.
  static constexpr float REGULAR_SOUND_MIN_INTERVAL = 0.05f;

  // How many plays of one id overlap.
  struct AudioPlayedTime {
    std::string AudioId;
    int SimultaneousPlayCount = 0;
  };

  static void DescribeFields(engine::FieldList<AudioManager>& fields);

  // Once, at start: loads the switches and gives each throttled id a source of the pool in turn.
  void Init(const std::vector<std::string>& regularAudioIds);
  void OnDestroy() override;

  bool IsEnableSound() const { return _isEnableSound; }
  void SetIsEnableSound(bool isEnable);
  // Off mutes and pauses the music source; on unmutes it and plays it.
  bool IsEnableMusic() const { return _isEnableMusic; }
  void SetIsEnableMusic(bool isEnable);
  bool IsEnableVibrate() const override { return _isEnableVibrate; }
  void SetIsEnableVibrate(bool isEnable);
  void ToggleSfx() { SetIsEnableSound(!_isEnableSound); }
  void ToggleMusic() { SetIsEnableMusic(!_isEnableMusic); }
  void ToggleVibrate() { SetIsEnableVibrate(!_isEnableVibrate); }

  // Plays the id's clip once over whatever sound layer `layer` is playing; only when sound is on.
  void PlaySound(std::string_view audioId, float volume, int layer) override;
  void PlaySfxTapButton() { PlaySound("ClickButton", 1.0f, 0); }
  // Like PlaySound, on the id's own source, and not again within REGULAR_SOUND_MIN_INTERVAL.
  void PlayRegularSound(std::string_view audioId, float volume);

  // Called while the character walks: starts the loop on sound layer 1 unless sound is off
  // or layer 0 is playing, which stop it instead.
  void PlayWalkingSound() override;
  void StopWalkingSound() override;

  // Loops the id's clip on the music source, muted while music is off.
  void PlayBackgroundMusic(std::string_view audioId);
  void StopBackgroundMusic();
  void PauseMusicBg();
  // The id of the music playing; empty when stopped.
  const std::string& CurrentMusicId() const { return _currentMusicId; }

  // Stores `value` under `key` and flushes the store.
  static void Save(std::string_view key, int value);
  // `defaultValue` when `key` is absent, else whether the stored value is not 0.
  static bool Load(std::string_view key, bool defaultValue);

  // The table's first clip for `audioId`; nullptr for an empty or unknown id. The answer,
  // found or not, is kept, so the table is searched once per id.
  std::shared_ptr<engine::AudioClip> findAudioClipById(std::string_view audioId);

 protected:
  // Gameplay reaches audio through GameplayAudio; the instance that stays registers it and
  // gives every button of the app its click sound.
  void OnAwake() override;

 private:
  engine::AudioSource* SoundLayer(int layer) const;

  std::vector<engine::Ref<engine::AudioSource>> _regularSoundAudioSources;
  std::vector<engine::Ref<engine::AudioSource>> _soundAudioSource;
  engine::Ref<engine::AudioSource> _musicAudioSource;
  std::shared_ptr<ScriptableAudioConfig> _audioConfig;

  bool _isEnableSound = true;
  bool _isEnableMusic = true;
  bool _isEnableVibrate = true;
  std::string _currentMusicId;
  std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> _audioClipCaches;
  std::vector<std::string> _regularAudioIds;
  std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> _regularAudioSources;
  // Unscaled simulation seconds at each throttled id's last play.
  std::map<std::string, float, std::less<>> _regularAudioLastTimePlay;
};

}  // namespace Ossel
