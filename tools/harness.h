// The whole game without a screen: the real scenes and controllers on the
// in-memory store, the recording GUI, a fake clock and scripted services.
// A test reads like play: Press("New Deal"), Advance(2.0), Tap("S12").
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine.h"
#include "platform/headless/fakes.h"
#include "platform/headless/memory_prefs.h"
#include "platform/headless/recording_gui.h"
#include "platform/platform.h"

class GameControl;

namespace headless {

class Harness {
 public:
  // `prefs` may be another store (the simulator's file store); by default the harness's own memory store.
  explicit Harness(std::uint64_t seed = 1, platform::Prefs* prefs = nullptr);
  ~Harness();

  // Builds the first scene (the table unless told otherwise) and runs its start.
  void Boot(int scene);
  void SetScreen(int width, int height) {
    width_ = width;
    height_ = height;
  }

  void Frame(float elapsed = 1.0f / 60.0f);  // one frame
  void Advance(float seconds, float step = 1.0f / 60.0f);  // frames until `seconds` have passed
  bool Press(std::string_view caption);        // the button with this caption, in the next frame
  bool PressStyle(std::string_view style, int nth = 0);  // an icon button drawn in this style
  void Type(int nth_field, std::string_view text);       // typing into a text field, next frame
  void Tap(std::string_view object_name);      // a tap on a scene object, delivered at once
  void Back();                                 // a frame in which the back key goes down
  void PressKey(platform::Key key);            // a frame in which the key goes down (and comes up after it)
  // Holds a key down from the next frame on (it goes down in that frame), or releases it.
  void HoldKey(platform::Key key, bool held);

  GameControl* table();  // the GameControl on "Card", or nullptr outside the table scene

  MemoryPrefs memory_prefs;
  RecordingGui gui;
  FakeAudio audio;
  FakeSystem system;
  FakeGameServices services;
  FakeAds ads;
  platform::Prefs& prefs;
  platform::Platform platform;
  platform::Engine engine;

 private:
  void RunFrame(float elapsed, bool back);
  int width_ = 1280;
  int height_ = 640;
  platform::KeySet keys_down_;  // go down in the next frame
  platform::KeySet keys_held_;
};

}  // namespace headless
