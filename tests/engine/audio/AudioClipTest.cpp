/*
 * Loads clips by resource path and checks their length, sample layout and sharing, and that a
 * failed load gives a null clip and a log line naming the cause. What a path finds depends on the
 * static resource root, so most tests point it at the fixture folder or at a temporary folder
 * before loading. WAV input is written into that temporary folder during the test. The fixture
 * saves the root before each test, then restores it and removes the folder afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AudioClipTest : public testing::Test {
 protected:
  void SetUp() override { previousRoot_ = Resources::Root(); }
  // The root is static and would carry over into later tests, so it goes back first. An empty
  // tempDir_ means TempDir() was never called and there is nothing to remove.
  void TearDown() override {
    Resources::SetRoot(previousRoot_);
    if (!tempDir_.empty()) fs::remove_all(tempDir_);
  }

  // Makes the folder on the first call and returns the same one after that. The process id in the
  // name keeps test processes running at the same time out of each other's files.
  fs::path TempDir() {
    if (tempDir_.empty()) {
      tempDir_ = fs::temp_directory_path() / ("grindleby-clip-" + std::to_string(::getpid()));
      fs::create_directories(tempDir_);
    }
    return tempDir_;
  }

  fs::path previousRoot_;
  fs::path tempDir_;
};

// An 8-bit mono WAV file of a square wave, the kind SDL must convert.
void WriteSquareWav(const fs::path& file, int rate, int frames) {
  auto le32 = [](std::ofstream& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto le16 = [](std::ofstream& o, uint16_t v) {
    o.put(static_cast<char>(v & 0xFF));
    o.put(static_cast<char>(v >> 8));
  };
  std::ofstream o(file, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 36 bytes of headers remain, plus one byte a
  // frame.
  le32(o, 36u + static_cast<uint32_t>(frames));
  o.write("WAVEfmt ", 8);
  le32(o, 16);
  le16(o, 1);  // PCM
  le16(o, 1);  // mono
  le32(o, static_cast<uint32_t>(rate));
  // Bytes per second equal the sample rate, since a mono 8-bit frame is one byte.
  le32(o, static_cast<uint32_t>(rate));
  le16(o, 1);
  le16(o, 8);
  o.write("data", 4);
  le32(o, static_cast<uint32_t>(frames));
  // 8-bit WAV samples are unsigned around 128, so 224 and 32 swing 96 either way, three quarters
  // of full scale. The level flips every 50 frames, a period of 100.
  for (int i = 0; i < frames; ++i) o.put(static_cast<char>((i / 50) % 2 ? 224 : 32));
}

TEST_F(AudioClipTest, ShippedExamplesLoadByPath) {
  std::shared_ptr<AudioClip> blip = AudioClip::LoadResource("Audio/Engine/Blip");
  ASSERT_NE(blip, nullptr);
  EXPECT_EQ(blip->ResourcePath(), "Audio/Engine/Blip");
  EXPECT_NEAR(blip->length(), 0.12f, 1.0f / 44100);
  std::shared_ptr<AudioClip> chime = AudioClip::LoadResource("Audio/Engine/Chime");
  ASSERT_NE(chime, nullptr);
  // Both voices last four beats; at 140 per minute and looping, that is the whole clip.
  EXPECT_NEAR(chime->length(), 4 * 60.0f / 140.0f, 1.0f / 44100);
}

TEST_F(AudioClipTest, SamePathGivesTheSameClipWhileHeld) {
  Resources::SetRoot(GRINDLEBY_TEST_FIXTURE_DIR);
  std::shared_ptr<AudioClip> a = AudioClip::LoadResource("audio/Thud");
  ASSERT_NE(a, nullptr);
  // The clip is still held by `a` here, so the second load must return the same pointer.
  EXPECT_EQ(AudioClip::LoadResource("audio/Thud"), a);
  EXPECT_NEAR(a->length(), 0.25f, 1.0f / 44100);
  EXPECT_EQ(a->samples().size(), 2u * static_cast<size_t>(a->frames()));
}

TEST_F(AudioClipTest, MalformedFileLogsPathLineAndReason) {
  Resources::SetRoot(GRINDLEBY_TEST_FIXTURE_DIR);
  LogCapture log;
  EXPECT_EQ(AudioClip::LoadResource("audio/BadWaveform"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("BadWaveform.sound:3: unknown waveform \"sqare\"")) << log.Lines()[0];
  // Emptied so that the next check sees only what the second load logs.
  log.Clear();
  EXPECT_EQ(AudioClip::LoadResource("audio/NoVoice"), nullptr);
  EXPECT_TRUE(log.Contains("NoVoice.sound:2: music without any \"voice\"")) << log.Lines()[0];
}

TEST_F(AudioClipTest, MissingClipLogsOneLine) {
  LogCapture log;
  EXPECT_EQ(AudioClip::LoadResource("Audio/NoSuchSound"), nullptr);
  EXPECT_EQ(log.Count("Audio/NoSuchSound"), 1);
}

TEST_F(AudioClipTest, WavIsConvertedToStereoAtTheDeviceRate) {
  WriteSquareWav(TempDir() / "Beep.wav", 22050, 22050);
  Resources::SetRoot(TempDir());
  std::shared_ptr<AudioClip> beep = AudioClip::LoadResource("Beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_NEAR(beep->length(), 1.0f, 0.01f);
  int peak = 0;
  for (int16_t s : beep->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Three quarters of the 16-bit range is about 24576, which leaves room for the converter's
  // filtering.
  EXPECT_GT(peak, 20000);
}

TEST_F(AudioClipTest, BrokenWavLogsAndLoadsNothing) {
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(TempDir() / "Junk.wav") << "not a riff file";
  Resources::SetRoot(TempDir());
  LogCapture log;
  EXPECT_EQ(AudioClip::LoadResource("Junk"), nullptr);
  EXPECT_EQ(log.Count("Junk.wav: not a readable WAV file"), 1);
}

}  // namespace
}  // namespace engine
