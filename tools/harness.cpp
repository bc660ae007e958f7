/*
 * Drives the game frame by frame in place of a window and a player. RunFrame is where the clock,
 * the screen size and the waiting keys become one FrameInput for the engine. Press, PressStyle and
 * Type first leave their request with the GUI and then run a frame to carry it out, while Tap goes
 * straight to the engine without one.
 */
#include "tools/harness.h"

#include "Script/GameControl.h"
#include "Script/Scenes.h"

namespace headless {

Harness::Harness(std::uint64_t seed, platform::Prefs* other_prefs)
    : system(seed),
      prefs(other_prefs ? *other_prefs : memory_prefs),
      platform{engine, gui, prefs, audio, system, services, ads},
      engine(gui, [this](platform::Engine&, platform::GameObject& root, int index) {
        BuildScene(platform, root, index);
      }) {}

Harness::~Harness() = default;

void Harness::Boot(int scene) { engine.Boot(scene); }

void Harness::RunFrame(float elapsed, bool back) {
  ads.RunFrameSteps();
  platform::FrameInput input;
  input.elapsed = elapsed;
  input.back_key = back;
  input.screen_width = width_;
  input.screen_height = height_;
  input.keys_down = keys_down_;
  // A key from PressKey is not in keys_held_, yet it must count as held in the frame it goes down.
  input.keys_held.bits = keys_held_.bits | keys_down_.bits;
  keys_down_ = {};
  engine.Frame(input);
}

void Harness::Frame(float elapsed) { RunFrame(elapsed, false); }

// Rounds to the nearest frame: 0.01 s at 1/60 gives one, 0.005 s none.
void Harness::Advance(float seconds, float step) {
  // Counting frames, not adding floats, so that 2 s at 1/60 is exactly 120 frames.
  const int frames = static_cast<int>(seconds / step + 0.5f);
  for (int i = 0; i < frames; ++i) RunFrame(step, false);
}

bool Harness::Press(std::string_view caption) {
  gui.Press(std::string(caption));
  Frame();
  return gui.last_press_found();
}

bool Harness::PressStyle(std::string_view style, int nth) {
  gui.PressStyle(std::string(style), nth);
  Frame();
  return gui.last_press_found();
}

void Harness::Type(int nth_field, std::string_view text) {
  gui.Type(nth_field, std::string(text));
  Frame();
}

void Harness::Tap(std::string_view object_name) {
  if (platform::GameObject* o = engine.Find(object_name)) engine.TapObject(*o);
}

void Harness::Back() { RunFrame(1.0f / 60.0f, true); }

void Harness::PressKey(platform::Key key) {
  keys_down_.Add(key);
  Frame();
}

void Harness::HoldKey(platform::Key key, bool held) {
  // Holding a key that is already held queues no second key-down.
  if (held && !keys_held_.Has(key)) keys_down_.Add(key);
  if (held)
    keys_held_.Add(key);
  else
    keys_held_.Remove(key);
}

GameControl* Harness::table() {
  platform::GameObject* card = engine.Find("Card");
  return card ? card->GetComponent<GameControl>() : nullptr;
}

}  // namespace headless
