#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/resources/FieldList.h"

namespace engine {

// Plays a clip on its object: Play/Pause/UnPause/Stop for the main clip, PlayOneShot for
// overlapping effects (each on its own channel). Disabling or destroying it stops everything.
//
// Whether a clip is still playing is decided on the simulation clock (unscaled Time), from
// the clip's length, not from the mixer, which runs in real time: so isPlaying and time read
// the same with a sound card, the dummy driver or no device at all, and tests step frames.
class AudioSource : public Component {
 public:
  static void DescribeFields(FieldList<AudioSource>& fields);

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Stops the current clip.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  // 0…1; applies at once, to one-shots too.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  // Takes effect on the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  // Applies at once; muted sounds keep their time.
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  // Plays the clip whenever the source becomes enabled.
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Plays the clip from its start (restarting it when playing); nothing while disabled.
  void Play();
  // Holds the clip and the one-shots where they are.
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `clip` once over whatever is playing, at volume × volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  // The source is sounding: its clip (not paused, not past its end unless looping) or a
  // one-shot not yet over.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the main clip.
  float time() const;
  // One-shots not yet over.
  int playingOneShotCount() const;
  // The mixer channel of the main clip; empty when silent or closed.
  AudioChannel channel() const { return main_.channel; }

  // Keeps music it plays rendered ahead of where it is.
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Playback {
    std::shared_ptr<AudioClip> clip;
    AudioChannel channel;
    float volumeScale = 1.0f;
    double startTime = 0.0;
    bool active = false;
  };

  double Now() const;
  double Elapsed(const Playback& playback) const;
  bool Finished(const Playback& playback, bool looping) const;
  float EffectiveVolume(const Playback& playback) const;
  void ApplyVolume();
  void ForgetFinishedOneShots();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  Playback main_;
  bool mainLoops_ = false;
  std::vector<Playback> oneShots_;
  bool paused_ = false;
  double pausedAt_ = 0.0;
};

}  // namespace engine
