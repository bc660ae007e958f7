// Sound.
//
// Provides: one-shot playback of a clip, and looping sources with a volume.
// Promises: with no sound device everything here is a silent no-op, never an
// error; clips are short and quiet enough not to clip when several overlap.
#pragma once

#include <memory>

namespace platform {

enum class Clip {
  None,
  NewGame,    // the table is reset
  NewDeal,    // cards are dealt
  Play,       // a card goes to the table
  Wrong,      // a card is refused
  Grab,       // a trick is collected
  Win,        // a game ends with a medal
  Lose,       // a game ends without one
  HomeMusic,  // the home screen's loop
};

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void SetClip(Clip clip) = 0;
  virtual Clip clip() const = 0;
  virtual void SetVolume(float volume) = 0;  // 0..1
  virtual float volume() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void PlayOneShot(Clip clip) = 0;
  virtual std::unique_ptr<AudioSource> NewSource() = 0;
};

}  // namespace platform
