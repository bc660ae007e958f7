// The mixer and the synthesised clips, and the device's silent fallback.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/desktop/sdl_audio.h"

namespace {

using desktop::Mixer;
using desktop::Samples;
using platform::Clip;

// The clips the synthesis test walks through. None is left out because it must come out empty, and
// a new clip is tested only once it is listed here.
constexpr Clip kAllClips[] = {Clip::NewGame, Clip::NewDeal, Clip::Play, Clip::Wrong,
                              Clip::Grab,    Clip::Win,     Clip::Lose, Clip::HomeMusic};

// A mixer over hand-made clips: a constant 0.5 for 4 samples, and a ramp.
Mixer SmallMixer() {
  return Mixer({{Clip::Play, Samples(4, 0.5f)}, {Clip::HomeMusic, Samples{0.1f, 0.2f, 0.3f}}});
}

std::vector<float> Mixed(Mixer& m, std::size_t frames) {
  // Filled with a value no clip holds, so a frame that Mix leaves unwritten, or adds to instead of
  // overwriting, shows up in the comparison.
  std::vector<float> out(frames, 99.0f);
  m.Mix(out.data(), out.size());
  return out;
}

TEST(MixerTest, OneShotPlaysOnceThenIsDropped) {
  Mixer m = SmallMixer();
  const auto voice = m.Start(Clip::Play, 1.0f, false);
  EXPECT_TRUE(m.Playing(voice));
  // Six frames asked of a four-sample clip: the last two must be silence, and the voice is gone by
  // the end of that same call.
  EXPECT_EQ(Mixed(m, 6), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0, 0}));
  EXPECT_FALSE(m.Playing(voice));
  EXPECT_EQ(m.voices(), 0u);
}

TEST(MixerTest, LoopingSourceWrapsAndFollowsItsVolume) {
  Mixer m = SmallMixer();
  const auto voice = m.Start(Clip::HomeMusic, 1.0f, true);
  const auto first = Mixed(m, 7);
  // Seven frames of a three-sample loop: two whole rounds and the first sample of a third.
  const std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(first[i], expected[i]);
  m.SetVolume(voice, 0.0f);
  for (float v : Mixed(m, 5)) EXPECT_EQ(v, 0.0f);
  EXPECT_TRUE(m.Playing(voice)) << "a source at volume 0 keeps playing";
  m.SetLoop(voice, false);
  // Five frames outlast the three-sample clip from any position, so the end is reached without
  // another wrap.
  Mixed(m, 5);
  EXPECT_FALSE(m.Playing(voice)) << "without its loop it ends at the clip's end";
}

TEST(MixerTest, StopSilencesAndUnknownClipsNeverSound) {
  Mixer m = SmallMixer();
  const auto voice = m.Start(Clip::Play, 1.0f, false);
  m.Stop(voice);
  for (float v : Mixed(m, 4)) EXPECT_EQ(v, 0.0f);
  // SmallMixer holds only Play and HomeMusic; 0 is the answer when no voice was started.
  EXPECT_EQ(m.Start(Clip::Win, 1.0f, false), 0u) << "a clip the mixer lacks";
  EXPECT_EQ(m.Start(Clip::None, 1.0f, true), 0u);
}

TEST(MixerTest, ManyVoicesStayWithinFullScaleAndNumberAtMostSixteen) {
  Mixer m = SmallMixer();
  const auto music = m.Start(Clip::HomeMusic, 1.0f, true);
  for (int i = 0; i < 40; ++i) m.Start(Clip::Play, 1.0f, false);
  EXPECT_LE(m.voices(), 16u);
  EXPECT_TRUE(m.Playing(music)) << "one-shots make way for each other, not for the loop";
  // Four frames stay within the one-shots' length. Fifteen of them at 0.5 would add up to 7.5
  // before the music, so the mix has to be limited, yet it must stay loud.
  for (float v : Mixed(m, 4)) {
    EXPECT_LE(std::abs(v), 1.0f);
    EXPECT_GT(v, 0.8f);
  }
}

TEST(ClipsTest, EveryClipIsShortQuietAndStartsAndEndsSoftly) {
  for (Clip clip : kAllClips) {
    SCOPED_TRACE(static_cast<int>(clip));
    const Samples s = desktop::SynthesiseClip(clip);
    ASSERT_FALSE(s.empty());
    float peak = 0;
    for (float v : s) {
      // Checked before the peak, since std::max(peak, NaN) returns peak and would hide a bad
      // sample.
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.1f) << "audible";
    EXPECT_LE(peak, 0.5f) << "room for overlaps";
    EXPECT_LT(std::abs(s.front()), 0.02f) << "no click at the start";
    const double seconds = static_cast<double>(s.size()) / desktop::kSampleRate;
    // The music is exempt from the soft ending because it loops; its join is tested separately
    // below.
    if (clip == Clip::HomeMusic) {
      EXPECT_GE(seconds, 8.0);
      EXPECT_LE(seconds, 16.0);
    } else {
      EXPECT_LT(seconds, 1.6);
      EXPECT_LT(std::abs(s.back()), 0.02f) << "no click at the end";
    }
  }
  EXPECT_TRUE(desktop::SynthesiseClip(Clip::None).empty());
}

TEST(ClipsTest, HomeMusicLoopsWithoutASeam) {
  const Samples s = desktop::SynthesiseClip(Clip::HomeMusic);
  // Across the seam the wave moves no more than it does between any two neighbouring samples.
  float largest_step = 0;
  for (std::size_t i = 1; i < s.size(); ++i) largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largest_step);
}

TEST(SdlAudioTest, WithoutASoundDeviceEverythingIsSilentAndHarmless) {
  // Tests run with SDL_AUDIODRIVER=dummy; the game must run there as anywhere.
  desktop::SdlAudio audio;
  // No result to compare: the call only has to return, with or without a device.
  audio.PlayOneShot(Clip::Win);
  auto source = audio.NewSource();
  source->SetClip(Clip::HomeMusic);
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_EQ(source->clip(), Clip::HomeMusic);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  // Clip and volume are kept either way, but playing is expected only when a device was opened.
  if (audio.has_device()) {
    EXPECT_TRUE(source->IsPlaying());
  }
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
