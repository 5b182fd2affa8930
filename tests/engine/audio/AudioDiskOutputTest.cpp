#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    hadValue_ = old != nullptr;
    if (old) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { hadValue_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool hadValue_ = false;
};

uintmax_t FileSize(const fs::path& file) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

// The disk driver writes what the mixer produced, in real time, to a file: proof that a
// played clip really reached the output.
TEST(AudioDiskOutput, PlayedClipIsWrittenAsNonSilentPcm) {
  const fs::path file = fs::temp_directory_path() / ("grindleby-disk-audio-" + std::to_string(::getpid()) + ".raw");
  fs::remove(file);
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
  AudioDevice::Close();
  ASSERT_TRUE(AudioDevice::Open());

  Time::Reset();
  Scene scene;
  scene.MakeCurrent();
  AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  std::shared_ptr<AudioClip> clip = AudioClip::FromSoundScript(
      "test/Tone", "effect\nwaveform square\nfrequency 330\nduration 0.3\nenvelope 0 0 1 0\nvolume 0.5\n");
  ASSERT_NE(clip, nullptr);
  source->SetClip(clip);
  source->Play();
  ASSERT_TRUE(AudioDevice::IsSounding(source->channel()));

  // Everything the mixer writes after this point holds the clip; wait until all of it is out.
  constexpr uintmax_t kBytesPerFrame = 4;
  constexpr uintmax_t kBufferBytes = 1024 * kBytesPerFrame;
  const uintmax_t enough = FileSize(file) + static_cast<uintmax_t>(clip->frames()) * kBytesPerFrame + 2 * kBufferBytes;
  for (int waited = 0; FileSize(file) < enough && waited < 20000; waited += 10) SDL_Delay(10);
  AudioDevice::Close();
  ASSERT_GE(FileSize(file), enough) << "the disk driver wrote too little within 20 s";

  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> pcm(static_cast<size_t>(FileSize(file) / sizeof(int16_t)));
  in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * sizeof(int16_t)));
  fs::remove(file);

  int peak = 0;
  int64_t first = -1;
  int64_t last = -1;
  for (size_t i = 0; i < pcm.size(); ++i) {
    const int magnitude = std::abs(static_cast<int>(pcm[i]));
    peak = std::max(peak, magnitude);
    if (magnitude > 1000) {
      if (first < 0) first = static_cast<int64_t>(i / 2);
      last = static_cast<int64_t>(i / 2);
    }
  }
  EXPECT_GT(peak, 12000);  // a square wave at half volume: about 16383
  // The loud stretch is the clip, whole: 0.3 s.
  EXPECT_NEAR(static_cast<double>(last - first + 1), static_cast<double>(clip->frames()), 50.0);
}

}  // namespace
}  // namespace engine
