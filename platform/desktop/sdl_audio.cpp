#include "platform/desktop/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace desktop {
namespace {

constexpr float kOneShotPeak = 0.45f;  // two or three overlapping one-shots stay below full scale
constexpr float kMusicPeak = 0.25f;    // the music sits under the table's sounds
constexpr std::size_t kMaxVoices = 16;

// A note: a sine with a little of its second and third harmonics, a short
// attack and an exponential decay, faded out over its last 10 ms.
struct Note {
  float start = 0;  // seconds
  float freq = 440;
  float length = 0.3f;
  float amp = 1;
  float decay = 6;  // 1/s
  float second = 0.25f;
  float third = 0.1f;
};

// Adds a note; samples past the end wrap to the start when `wrap` is set (for loops).
// The sine turns as a unit phasor multiplied by one fixed step a sample, its
// harmonics follow from it (sin 2p = 2 sin p cos p, sin 3p = sin p (3 - 4 sin² p)),
// and the decay is a running product: the same waves as sin() and exp() of
// every sample, at a small part of the cost (the home music alone has 1.8
// million note samples, which took about 0.1 s at every start).
void AddNote(Samples& out, int rate, const Note& n, bool wrap = false) {
  const auto first = static_cast<std::size_t>(n.start * static_cast<float>(rate));
  const auto count = static_cast<std::size_t>(n.length * static_cast<float>(rate));
  const float attack = 0.006f;
  const float fade = 0.010f;
  const double step = 2.0 * std::numbers::pi * n.freq / rate;
  const double turn_cos = std::cos(step), turn_sin = std::sin(step);
  const double fall = std::exp(-static_cast<double>(n.decay) / rate);
  double c = 1, s = 0, decay = 1;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = first + i;
    if (at >= out.size()) {
      if (!wrap) break;
      at %= out.size();
    }
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float env = std::min(1.0f, t / attack) * static_cast<float>(decay);
    env *= std::min(1.0f, (n.length - t) / fade);
    const double wave = s + n.second * (2 * s * c) + n.third * (s * (3 - 4 * s * s));
    out[at] += n.amp * env * static_cast<float>(wave);
    const double next_c = c * turn_cos - s * turn_sin;
    s = s * turn_cos + c * turn_sin;
    c = next_c;
    decay *= fall;
  }
}

// Deterministic noise, so that every start sounds the same.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_ = 12345u;
};

// A burst of low-passed noise (the rustle of a card), `smooth` in (0, 1]: lower is duller.
void AddRustle(Samples& out, int rate, float start, float length, float amp, float smooth, Noise& noise) {
  const auto first = static_cast<std::size_t>(start * static_cast<float>(rate));
  const auto count = static_cast<std::size_t>(length * static_cast<float>(rate));
  float low = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    low += smooth * (noise.Next() - low);
    const float env = std::sin(std::numbers::pi_v<float> * t) * (1.0f - t);  // quick rise, gentle fall
    out[first + i] += amp * env * low;
  }
}

Samples Silence(int rate, float seconds) {
  return Samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f);
}

void Normalise(Samples& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::abs(v));
  if (top <= 0) return;
  for (float& v : s) v *= peak / top;
}

float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

Samples NewGame(int rate) {
  Samples s = Silence(rate, 0.55f);
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6, rising
  for (int i = 0; i < 4; ++i) AddNote(s, rate, {0.07f * static_cast<float>(i), Hz(notes[i]), 0.3f, 1, 9});
  return s;
}

Samples NewDeal(int rate) {
  Samples s = Silence(rate, 0.32f);
  Noise noise;
  for (int i = 0; i < 5; ++i) AddRustle(s, rate, 0.055f * static_cast<float>(i), 0.04f, 1, 0.35f, noise);
  return s;
}

Samples Play(int rate) {
  Samples s = Silence(rate, 0.12f);
  Noise noise;
  AddRustle(s, rate, 0, 0.012f, 0.6f, 0.5f, noise);
  AddNote(s, rate, {0, 210, 0.11f, 1, 38, 0.1f, 0});
  return s;
}

Samples Wrong(int rate) {
  Samples s = Silence(rate, 0.32f);
  AddNote(s, rate, {0.00f, Hz(63), 0.14f, 1, 10, 0, 0.3f});  // E flat, then
  AddNote(s, rate, {0.15f, Hz(58), 0.17f, 1, 10, 0, 0.3f});  // B flat below: a gentle "no"
  return s;
}

Samples Grab(int rate) {
  Samples s = Silence(rate, 0.25f);
  Noise noise;
  AddRustle(s, rate, 0, 0.22f, 1, 0.12f, noise);
  AddNote(s, rate, {0, Hz(67), 0.2f, 0.35f, 14});
  return s;
}

Samples Win(int rate) {
  Samples s = Silence(rate, 1.3f);
  const int run[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) AddNote(s, rate, {0.12f * static_cast<float>(i), Hz(run[i]), 0.25f, 1, 8});
  for (int midi : {72, 76, 79, 84}) AddNote(s, rate, {0.4f, Hz(midi), 0.9f, 0.7f, 3});
  return s;
}

Samples Lose(int rate) {
  Samples s = Silence(rate, 1.4f);
  const int fall[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) AddNote(s, rate, {0.22f * static_cast<float>(i), Hz(fall[i]), 0.24f, 1, 5, 0.15f, 0.05f});
  AddNote(s, rate, {0.66f, Hz(64), 0.72f, 1, 2.5f, 0.15f, 0.05f});
  return s;
}

// Twelve seconds of C, A minor, F and G: a bass note under each chord and a
// soft arpeggio over it. Tails run on past the end into the start, so the loop
// has no seam.
Samples HomeMusic(int rate) {
  Samples s = Silence(rate, 12.0f);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};  // 3 = the root an octave up
  for (int c = 0; c < 4; ++c) {
    const float bar = 3.0f * static_cast<float>(c);
    AddNote(s, rate, {bar, Hz(chords[c][0] - 24), 3.0f, 0.8f, 0.9f, 0.3f, 0.1f}, true);
    for (int k = 0; k < 8; ++k) {
      const int step = pattern[k];
      const int midi = step == 3 ? chords[c][0] + 12 : chords[c][step];
      AddNote(s, rate, {bar + 0.375f * static_cast<float>(k), Hz(midi + 12), 0.9f, 0.35f, 3.5f, 0.2f, 0.05f}, true);
    }
  }
  return s;
}

// Full scale is never reached abruptly: above 0.8 the sum bends softly toward 1.
float Limit(float x) {
  const float a = std::abs(x);
  if (a <= 0.8f) return x;
  const float bent = 0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f);
  return x < 0 ? -bent : bent;
}

}  // namespace

std::map<platform::Clip, Samples> SynthesiseAllClips() {
  std::map<platform::Clip, Samples> clips;
  for (platform::Clip c : {platform::Clip::NewGame, platform::Clip::NewDeal, platform::Clip::Play,
                           platform::Clip::Wrong, platform::Clip::Grab, platform::Clip::Win, platform::Clip::Lose,
                           platform::Clip::HomeMusic})
    clips[c] = SynthesiseClip(c);
  return clips;
}

Samples SynthesiseClip(platform::Clip clip, int rate) {
  Samples s;
  switch (clip) {
    case platform::Clip::NewGame: s = NewGame(rate); break;
    case platform::Clip::NewDeal: s = NewDeal(rate); break;
    case platform::Clip::Play: s = Play(rate); break;
    case platform::Clip::Wrong: s = Wrong(rate); break;
    case platform::Clip::Grab: s = Grab(rate); break;
    case platform::Clip::Win: s = Win(rate); break;
    case platform::Clip::Lose: s = Lose(rate); break;
    case platform::Clip::HomeMusic:
      s = HomeMusic(rate);
      Normalise(s, kMusicPeak);
      return s;
    case platform::Clip::None: return s;
  }
  Normalise(s, kOneShotPeak);
  return s;
}

// --- the mixer ---

Mixer::Mixer(std::map<platform::Clip, Samples> clips) : clips_(std::move(clips)) {}

Mixer::VoiceId Mixer::Start(platform::Clip clip, float volume, bool loop) {
  const auto it = clips_.find(clip);
  if (it == clips_.end() || it->second.empty()) return 0;
  if (voices_.size() >= kMaxVoices) {
    // The oldest one-shot gives way; a looping source is never cut off by others.
    const auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) return 0;
    voices_.erase(oldest);
  }
  const VoiceId id = next_id_++;
  voices_.push_back({id, &it->second, 0, std::clamp(volume, 0.0f, 1.0f), loop});
  return id;
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

void Mixer::Stop(VoiceId voice) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
                voices_.end());
}

void Mixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

bool Mixer::Playing(VoiceId voice) const { return Find(voice) != nullptr; }

void Mixer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : voices_) {
    const Samples& clip = *v.clip;
    for (std::size_t i = 0; i < frames; ++i) {
      if (v.position >= clip.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      out[i] += v.volume * clip[v.position++];
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.loop && v.position >= v.clip->size(); }),
                voices_.end());
  for (std::size_t i = 0; i < frames; ++i) out[i] = Limit(out[i]);
}

// --- the device ---

namespace {

class SdlSource : public platform::AudioSource {
 public:
  explicit SdlSource(SdlAudio& audio) : audio_(audio) {}
  ~SdlSource() override { Stop(); }

  void SetClip(platform::Clip clip) override { clip_ = clip; }
  platform::Clip clip() const override { return clip_; }
  void SetVolume(float volume) override {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    audio_.WithMixer([&](Mixer& m) { m.SetVolume(voice_, volume_); });
  }
  float volume() const override { return volume_; }
  void SetLoop(bool loop) override {
    loop_ = loop;
    audio_.WithMixer([&](Mixer& m) { m.SetLoop(voice_, loop_); });
  }
  // Starts the clip from its beginning, as a source that is told to play again does.
  void Play() override {
    if (!audio_.has_device()) return;
    voice_ = audio_.WithMixer([&](Mixer& m) {
      m.Stop(voice_);
      return m.Start(clip_, volume_, loop_);
    });
  }
  void Stop() override {
    audio_.WithMixer([&](Mixer& m) { m.Stop(voice_); });
    voice_ = 0;
  }
  bool IsPlaying() const override {
    return voice_ != 0 && audio_.WithMixer([&](Mixer& m) { return m.Playing(voice_); });
  }

 private:
  SdlAudio& audio_;
  platform::Clip clip_ = platform::Clip::None;
  float volume_ = 1;
  bool loop_ = false;
  Mixer::VoiceId voice_ = 0;
};

// ALSA's library writes its failure to find a sound card straight to stderr,
// a dozen lines a person would take for a fault. The game says in one line
// which driver it uses instead, so stderr is closed while the device opens.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

SDL_AudioDeviceID OpenDevice(SdlAudio* self, void (*callback)(void*, std::uint8_t*, int)) {
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = callback;
  want.userdata = self;
  SDL_AudioSpec have{};
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

}  // namespace

SdlAudio::Lock::Lock(SdlAudio& a) : audio(a) {
  if (audio.device_ != 0) SDL_LockAudioDevice(audio.device_);
}

SdlAudio::Lock::~Lock() {
  if (audio.device_ != 0) SDL_UnlockAudioDevice(audio.device_);
}

SdlAudio::SdlAudio() : SdlAudio(SynthesiseAllClips()) {}

SdlAudio::SdlAudio(std::map<platform::Clip, Samples> clips) : mixer_(std::move(clips)) {
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device_ = OpenDevice(this, &SdlAudio::Callback);
  }
  if (device_ == 0) {
    // No sound card (or no sound server): the dummy driver keeps the game's timing without sound.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_AudioInit("dummy") == 0) {
      dummy_ = true;
      device_ = OpenDevice(this, &SdlAudio::Callback);
    }
  }
  if (device_ != 0) {
    driver_ = SDL_GetCurrentAudioDriver();
    SDL_PauseAudioDevice(device_, 0);
  }
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (dummy_)
    SDL_AudioQuit();
  else
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

void SdlAudio::PlayOneShot(platform::Clip clip) {
  if (!has_device()) return;
  WithMixer([&](Mixer& m) { return m.Start(clip, 1.0f, false); });
}

std::unique_ptr<platform::AudioSource> SdlAudio::NewSource() { return std::make_unique<SdlSource>(*this); }

}  // namespace desktop
