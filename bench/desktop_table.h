// Shared by the frame benchmarks: the table scene on the desktop GUI and scene
// layer at 1920×960, with the headless store and services, played to the
// middle of a deal by the keys and taps a person would use.
#pragma once

#include <imgui.h>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "Script/table/TableSpots.h"
#include "platform/desktop/desktop_gui.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/engine.h"
#include "platform/headless/fakes.h"
#include "platform/headless/memory_prefs.h"
#include "platform/platform.h"

namespace bench_desktop {

constexpr int kWidth = 1920, kHeight = 960;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// The table scene on the desktop GUI and scene layer, with the headless
// store and services, driven by the keys and taps a person would use.
class DesktopTable {
 public:
  // `opponents`: the computers' level as the Settings store it.
  explicit DesktopTable(std::uint64_t seed, int opponents = 0)
      : system_(seed),
        platform_{engine_, gui_, prefs_, audio_, system_, services_, ads_},
        engine_(gui_, [this](platform::Engine&, platform::GameObject& root, int index) {
          BuildScene(platform_, root, index);
        }) {
    engine_.SetOverlay([this] { scene_.Update(engine_, kWidth, kHeight); });
    prefs_.SetInt(keys::OPPONENTS, opponents);
    engine_.Boot(kTableScene);
  }

  // One frame as the desktop's loop runs it, up to the draw data.
  void Frame(platform::FrameInput input = {}) {
    input.elapsed = kFrameSeconds;
    input.screen_width = kWidth;
    input.screen_height = kHeight;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.DeltaTime = kFrameSeconds;
    ImGui::NewFrame();
    engine_.Frame(input);
    ImGui::Render();
  }
  void PressKey(platform::Key key) {
    platform::FrameInput input;
    input.keys_down.Add(key);
    input.keys_held.Add(key);
    Frame(input);
  }

  GameControl& table() { return *engine_.Find("Card")->GetComponent<GameControl>(); }
  platform::Engine& engine() { return engine_; }
  headless::MemoryPrefs& prefs() { return prefs_; }
  const desktop::SceneLayer& scene() const { return scene_; }
  desktop::SceneLayer& scene() { return scene_; }

 private:
  headless::MemoryPrefs prefs_;
  headless::FakeAudio audio_;
  headless::FakeSystem system_;
  headless::FakeGameServices services_;
  headless::FakeAds ads_;
  desktop::DesktopGui gui_;
  desktop::SceneLayer scene_;
  platform::Platform platform_;
  platform::Engine engine_;
};

// The person to play to a trick already begun, some tricks into the deal.
inline bool MidDeal(const GameControl& t) {
  return t.mPlayState == PlayState::GameOn && t.current_player == 1 && t.no_of_play >= 1 &&
         t.no_of_card_played >= 4;
}

// One step of a person's play: Enter on a window's one button, 4 as the call,
// a tap on the first card the rules allow; otherwise a frame of waiting.
inline void Step(DesktopTable& d) {
  GameControl& t = d.table();
  switch (t.mPlayState) {
    case PlayState::NewDeal:
    case PlayState::InfoWindow:
    case PlayState::Abandoned:
    case PlayState::GameFinished: d.PressKey(platform::Key::Enter); return;
    case PlayState::BidOn:
      if (t.current_bidder == 1) {
        d.PressKey(platform::DigitKey(4));
        return;
      }
      break;
    case PlayState::GameOn:
      if (t.current_player != 1) break;
      if (const std::string card = t.FirstAcceptedCard(); !card.empty()) d.engine().TapObject(*t.CardObject(card));
      break;
    default: break;
  }
  d.Frame();
}

// A table played to the middle of a deal, then left still for a second so
// that every glide and countdown has ended.
inline std::unique_ptr<DesktopTable> TableMidDeal(benchmark::State& state) {
  auto d = std::make_unique<DesktopTable>(7);
  for (int steps = 0; steps < 100000 && !MidDeal(d->table()); ++steps) Step(*d);
  if (!MidDeal(d->table())) state.SkipWithError("the deal never reached the person's card");
  for (int i = 0; i < 60; ++i) d->Frame();
  return d;
}

// A card lying on the table (drawn above the hands), or null.
inline platform::GameObject* CardOnTable(platform::Engine& engine) {
  for (platform::GameObject* o : engine.DrawList())
    if (o->sprite.kind == platform::SpriteKind::CardFace && o->sorting_order > table::kOnTable) return o;
  return nullptr;
}

}  // namespace bench_desktop
