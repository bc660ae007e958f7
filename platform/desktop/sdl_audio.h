// Sound on SDL2's audio device: a small mixer of one-shots and looping
// sources, playing clips synthesised at start (no sound files).
//
// With no sound device SDL's "dummy" driver is opened instead, and when even
// that fails everything here is a silent no-op: never an error.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace desktop {

constexpr int kSampleRate = 44100;

// Mono samples in [-1, 1].
using Samples = std::vector<float>;

// The game's sounds, made by code: short and soft one-shots, and a gentle
// home-screen loop whose end joins its start without a click.
Samples SynthesiseClip(platform::Clip clip, int sample_rate = kSampleRate);

// Every clip of the game, as SdlAudio plays them.
std::map<platform::Clip, Samples> SynthesiseAllClips();

// Sums the voices that play into an output buffer. Not thread-safe by itself:
// SdlAudio calls it under the audio device's lock.
class Mixer {
 public:
  using VoiceId = std::uint64_t;

  explicit Mixer(std::map<platform::Clip, Samples> clips);

  // Starts a clip; the id names the voice for the calls below (0 when the clip is
  // silent). At most 16 voices sound at once: the oldest one-shot gives way.
  VoiceId Start(platform::Clip clip, float volume, bool loop);
  void Stop(VoiceId voice);
  void SetVolume(VoiceId voice, float volume);
  void SetLoop(VoiceId voice, bool loop);
  bool Playing(VoiceId voice) const;
  std::size_t voices() const { return voices_.size(); }

  // Fills `out` with the next frames of every voice, summed and kept within [-1, 1];
  // voices that reach the end of a clip without looping are dropped.
  void Mix(float* out, std::size_t frames);

 private:
  struct Voice {
    VoiceId id;
    const Samples* clip;
    std::size_t position;
    float volume;
    bool loop;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  std::map<platform::Clip, Samples> clips_;
  std::vector<Voice> voices_;
  VoiceId next_id_ = 1;
};

class SdlAudio : public platform::Audio {
 public:
  // Synthesises the clips and opens the device (or the dummy one).
  SdlAudio();
  // Opens the device for clips synthesised beforehand (SynthesiseAllClips).
  explicit SdlAudio(std::map<platform::Clip, Samples> clips);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayOneShot(platform::Clip clip) override;
  std::unique_ptr<platform::AudioSource> NewSource() override;

  // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"), or "none".
  const char* driver() const { return driver_; }
  bool has_device() const { return device_ != 0; }

  // Runs `step` on the mixer under the device's lock (or directly when there is no device).
  template <typename F>
  auto WithMixer(F&& step) {
    Lock lock(*this);
    return step(mixer_);
  }

 private:
  struct Lock {
    explicit Lock(SdlAudio& audio);
    ~Lock();
    SdlAudio& audio;
  };
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  Mixer mixer_;
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 when silent
  const char* driver_ = "none";
  bool dummy_ = false;  // opened through SDL_AudioInit("dummy") rather than the subsystem
};

}  // namespace desktop
