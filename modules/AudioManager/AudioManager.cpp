/*
 * Plays clips looked up by text id on sources wired in from the scene data. A sound request passes
 * the sound switch, then the id cache in findAudioClipById, then a source picked by SoundLayer or
 * by the map that Init fills. Music has one source of its own, whose mute and pause state follow
 * the music switch. Init has to run before the stored switches and the throttled ids take effect;
 * until then the switches are on and PlayRegularSound acts as PlaySound on layer 0.
 */
#include "modules/AudioManager/AudioManager.h"

#include <cstddef>

#include "engine/log/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

GRINDLEBY_COMPONENT(Ossel::AudioManager)

namespace Ossel {

void AudioManager::DescribeFields(engine::FieldList<AudioManager>& fields) {
  fields.Field("_regularSoundAudioSources", &AudioManager::_regularSoundAudioSources)
      .Field("_soundAudioSource", &AudioManager::_soundAudioSource)
      .Field("_musicAudioSource", &AudioManager::_musicAudioSource)
      .Field("_audioConfig", &AudioManager::_audioConfig);
}

void AudioManager::OnAwake() {
  Scarrow::ModuleLinks::Register<Scarrow::GameplayAudio>(*this);
  engine::Button::AnyClicked.Add(this, &AudioManager::PlaySfxTapButton);
}

void AudioManager::OnDestroy() {
  // A duplicate must leave the click event alone, since the subscription belongs to the instance
  // that stays.
  if (!IsDuplicate()) engine::Button::AnyClicked.Remove(this, &AudioManager::PlaySfxTapButton);
}

void AudioManager::Init(const std::vector<std::string>& regularAudioIds) {
  _regularAudioIds = regularAudioIds;
  // The setters also write back, so a first run stores 1 for each missing key.
  SetIsEnableSound(Load(KEY_SOUND, true));
  SetIsEnableMusic(Load(KEY_MUSIC, true));
  SetIsEnableVibrate(Load(KEY_VIBRATE, true));

  _regularAudioSources.clear();
  _regularAudioLastTimePlay.clear();
  const size_t poolSize = _regularSoundAudioSources.size();
  // With no pool the maps stay empty, which sends PlayRegularSound to its fallback, and the modulo
  // below never divides by zero.
  if (poolSize == 0 && !_regularAudioIds.empty()) {
    engine::Log::Warning("[AudioManager] No regular sound sources; throttled sounds play on sound layer 0");
    return;
  }
  for (size_t i = 0; i < _regularAudioIds.size(); ++i) {
    // Ids share sources round robin: with five ids and two sources, ids 0, 2 and 4 get source 0,
    // and ids 1 and 3 get source 1.
    _regularAudioSources[_regularAudioIds[i]] = _regularSoundAudioSources[i % poolSize];
    _regularAudioLastTimePlay[_regularAudioIds[i]] = 0.0f;
  }
}

void AudioManager::SetIsEnableSound(bool isEnable) {
  _isEnableSound = isEnable;
  Save(KEY_SOUND, isEnable ? 1 : 0);
}

void AudioManager::SetIsEnableMusic(bool isEnable) {
  _isEnableMusic = isEnable;
  Save(KEY_MUSIC, isEnable ? 1 : 0);
  engine::AudioSource* music = _musicAudioSource.Get();
  if (music == nullptr) return;
  // Switching off pauses rather than stops, which keeps the position for the next switch on. A
  // source that was not paused is started with Play instead.
  music->SetMute(!isEnable);
  if (music->mute()) {
    music->Pause();
  } else if (music->isPaused()) {
    // Back where it was paused rather than from the top.
    music->UnPause();
  } else {
    music->Play();
  }
}

void AudioManager::SetIsEnableVibrate(bool isEnable) {
  _isEnableVibrate = isEnable;
  Save(KEY_VIBRATE, isEnable ? 1 : 0);
}

void AudioManager::PlaySound(std::string_view audioId, float volume, int layer) {
  if (!_isEnableSound) return;
  std::shared_ptr<engine::AudioClip> clip = findAudioClipById(audioId);
  if (clip == nullptr) return;
  if (engine::AudioSource* source = SoundLayer(layer)) source->PlayOneShot(std::move(clip), volume);
}

void AudioManager::PlayRegularSound(std::string_view audioId, float volume) {
  if (!_isEnableSound) return;
  auto assigned = _regularAudioSources.find(audioId);
  // Ids not given to Init are not throttled.
  if (assigned == _regularAudioSources.end()) {
    PlaySound(audioId, volume, 0);
    return;
  }
  float& lastTimePlay = _regularAudioLastTimePlay[assigned->first];
  const float now = static_cast<float>(engine::Time::unscaledTime());
  // With the last play at 10.00 s, a call at 10.03 is dropped and one at 10.06 plays. Unscaled
  // time keeps the gap the same when the game is slowed or paused.
  if (now - lastTimePlay < REGULAR_SOUND_MIN_INTERVAL) return;
  // Noted before the clip and source are checked, so an attempt that finds neither counts as a
  // play too.
  lastTimePlay = now;
  std::shared_ptr<engine::AudioClip> clip = findAudioClipById(audioId);
  engine::AudioSource* source = assigned->second.Get();
  if (clip == nullptr || source == nullptr) return;
  // The source keeps its own volume: a one-shot's volume scales it, so `volume` is what is heard.
  if (source->clip() != clip) source->SetClip(clip);
  source->PlayOneShot(std::move(clip), volume);
}

void AudioManager::PlayWalkingSound() {
  engine::AudioSource* walking = SoundLayer(1);
  if (walking == nullptr) return;
  const engine::AudioSource* layerZero = SoundLayer(0);
  // Meant to be called repeatedly: a loop already running is left alone, and one stopped for a
  // layer 0 sound starts again on a later call once that layer is quiet.
  if (!_isEnableSound || (layerZero != nullptr && layerZero->isPlaying())) {
    walking->Stop();
  } else if (!walking->isPlaying()) {
    walking->Play();
  }
}

void AudioManager::StopWalkingSound() {
  if (engine::AudioSource* walking = SoundLayer(1)) walking->Stop();
}

void AudioManager::PlayBackgroundMusic(std::string_view audioId) {
  // Kept even when no source or clip is found, so CurrentMusicId tells what was last asked for.
  _currentMusicId = std::string(audioId);
  engine::AudioSource* music = _musicAudioSource.Get();
  if (music == nullptr) {
    engine::Log::Warning("[AudioManager] No music source; \"" + _currentMusicId + "\" is not played");
    return;
  }
  std::shared_ptr<engine::AudioClip> clip = findAudioClipById(audioId);
  if (music->clip() != clip) music->SetClip(std::move(clip));
  music->SetLoop(true);
  // The mute flag is not touched here, so a source muted by SetIsEnableMusic stays silent.
  music->Play();
}

void AudioManager::StopBackgroundMusic() {
  _currentMusicId.clear();
  if (engine::AudioSource* music = _musicAudioSource.Get()) music->Stop();
}

// Unlike StopBackgroundMusic this keeps the current id.
void AudioManager::PauseMusicBg() {
  if (engine::AudioSource* music = _musicAudioSource.Get()) music->Pause();
}

void AudioManager::Save(std::string_view key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

// A stored 0 gives false and any other number true, whatever the default.
bool AudioManager::Load(std::string_view key, bool defaultValue) {
  if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
  return engine::PlayerPrefs::GetInt(key) != 0;
}

std::shared_ptr<engine::AudioClip> AudioManager::findAudioClipById(std::string_view audioId) {
  if (audioId.empty()) return nullptr;
  if (auto cached = _audioClipCaches.find(audioId); cached != _audioClipCaches.end()) return cached->second;
  std::shared_ptr<engine::AudioClip> clip;
  // Tells a row without a clip from an id that is not in the table; just the second is warned
  // about.
  bool listed = false;
  if (_audioConfig != nullptr) {
    for (const AudioClipData& data : _audioConfig->AudioData()) {
      if (data.AudioId == audioId) {
        clip = data.AudioClip;
        listed = true;
        break;
      }
    }
  }
  if (!listed) {
    engine::Log::Warning("[AudioManager] No clip with id \"" + std::string(audioId) + "\" in " +
                         (_audioConfig ? "the audio table " + _audioConfig->ResourcePath() : "an absent audio table"));
  }
  // Misses are cached as null, which also limits the warning to one per id. Table rows changed
  // after an id's first lookup are not seen for that id.
  _audioClipCaches.emplace(std::string(audioId), clip);
  return clip;
}

// An index out of range is logged, while an empty slot gives nullptr silently, so callers check
// the result in both cases.
engine::AudioSource* AudioManager::SoundLayer(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= _soundAudioSource.size()) {
    engine::Log::Error("[AudioManager] No sound layer " + std::to_string(layer) + " (there are " +
                       std::to_string(_soundAudioSource.size()) + ")");
    return nullptr;
  }
  return _soundAudioSource[static_cast<size_t>(layer)].Get();
}

}  // namespace Ossel
