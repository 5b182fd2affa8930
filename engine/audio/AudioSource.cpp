/*
 * Sounds one main playback and any number of overlapping one-shots through AudioDevice, while
 * keeping its own time for each from unscaled Time. Play and PlayOneShot stamp a start time, and
 * elapsed time, looping position and the end of a clip are worked out from that stamp, so they
 * hold even when no channel was given. Pausing freezes this clock for all playbacks together.
 * Update feeds the elapsed time back to the clips so that music stays rendered ahead.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"

GRINDLEBY_COMPONENT(engine::AudioSource)

namespace engine {

void AudioSource::DescribeFields(FieldList<AudioSource>& fields) {
  fields.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // The playback holds its own reference to the old clip, so the channel is stopped before main_
  // drops it. One-shots keep sounding.
  if (main_.active) {
    AudioDevice::Stop(main_.channel);
    main_ = {};
  }
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == volume_) return;
  volume_ = volume;
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !clip_) return;
  AudioDevice::Stop(main_.channel);
  // A source has a single pause flag, so restarting the main clip also resumes held one-shots.
  // Left paused, the new playback would be timed against the old pausedAt_ and count as negative
  // elapsed time.
  if (paused_) UnPause();
  main_ = Playback{clip_, {}, 1.0f, Now(), true};
  // Latched here so that a later SetLoop cannot disagree with what the mixer was told.
  mainLoops_ = loop_;
  main_.channel = AudioDevice::Play(*clip_, mainLoops_, EffectiveVolume(main_));
}

void AudioSource::Pause() {
  if (paused_ || !isPlaying()) return;
  paused_ = true;
  pausedAt_ = Now();
  AudioDevice::Pause(main_.channel);
  for (const Playback& p : oneShots_) AudioDevice::Pause(p.channel);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  const double held = Now() - pausedAt_;
  paused_ = false;
  // Shifting the start by the pause keeps the elapsed time unchanged: started at 4, paused at 10
  // and resumed at 15, the start becomes 9 and 6 seconds have still elapsed.
  main_.startTime += held;
  AudioDevice::Resume(main_.channel);
  for (Playback& p : oneShots_) {
    p.startTime += held;
    AudioDevice::Resume(p.channel);
  }
}

void AudioSource::Stop() {
  AudioDevice::Stop(main_.channel);
  main_ = {};
  for (const Playback& p : oneShots_) AudioDevice::Stop(p.channel);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!isActiveAndEnabled() || !clip) return;
  ForgetFinishedOneShots();
  // The scale has no upper limit here; the device clamps the product, so volume 0.5 with scale 1.5
  // plays at 0.75.
  Playback shot{std::move(clip), {}, std::max(0.0f, volumeScale), Now(), true};
  shot.channel = AudioDevice::Play(*shot.clip, false, EffectiveVolume(shot));
  if (paused_) AudioDevice::Pause(shot.channel);
  // A one-shot started while paused waits with the rest; its clock starts on UnPause.
  if (paused_) shot.startTime = pausedAt_;
  oneShots_.push_back(std::move(shot));
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  return (main_.active && !Finished(main_, mainLoops_)) || playingOneShotCount() > 0;
}

float AudioSource::time() const {
  if (!main_.active) return 0.0f;
  const double length = main_.clip->length();
  const double elapsed = Elapsed(main_);
  // A 2.5 second loop that has run for 6 seconds reads 1.0. The length check keeps fmod from
  // dividing by zero.
  if (mainLoops_ && length > 0.0) return static_cast<float>(std::fmod(elapsed, length));
  return static_cast<float>(std::min(elapsed, length));
}

int AudioSource::playingOneShotCount() const {
  return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                        [this](const Playback& p) { return !Finished(p, false); }));
}

void AudioSource::Update() {
  if (paused_) return;
  // A channel is set only together with a clip, so this test also covers a main_ that was reset.
  if (main_.channel) main_.clip->RenderAheadOf(Elapsed(main_));
  for (const Playback& p : oneShots_) {
    if (p.channel) p.clip->RenderAheadOf(Elapsed(p));
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

double AudioSource::Now() const { return Time::unscaledTime(); }

double AudioSource::Elapsed(const Playback& playback) const {
  // While paused the clock reads pausedAt_, which freezes time, finishing and the one-shot count
  // at once.
  return (paused_ ? pausedAt_ : Now()) - playback.startTime;
}

bool AudioSource::Finished(const Playback& playback, bool looping) const {
  if (!playback.active) return true;
  if (looping) return false;
  return Elapsed(playback) >= playback.clip->length();
}

float AudioSource::EffectiveVolume(const Playback& playback) const {
  return mute_ ? 0.0f : volume_ * playback.volumeScale;
}

void AudioSource::ApplyVolume() {
  AudioDevice::SetVolume(main_.channel, EffectiveVolume(main_));
  for (const Playback& p : oneShots_) AudioDevice::SetVolume(p.channel, EffectiveVolume(p));
}

void AudioSource::ForgetFinishedOneShots() {
  // Over on the simulation clock is over: a mixer running behind (a fast headless run) is cut short.
  std::erase_if(oneShots_, [this](const Playback& p) {
    if (!Finished(p, false)) return false;
    AudioDevice::Stop(p.channel);
    return true;
  });
}

}  // namespace engine
