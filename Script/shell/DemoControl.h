// DemoControl — the demo (the desktop's --demo): the computer plays the
// person's seat too. It presses the windows' buttons itself ("PLAY" on the
// home screen, "New Deal", "OK", "Start Again", "Next", the game-over pages'
// next button, and "Yes" to resume a saved game), calls with the computers'
// own evaluation and plays the card the hint suggests, paced like the
// computer players: 2 s before a call, 0.3 s before a card, 1 s on a window.
//
// It holds no rules of its own: every move goes through the path a person's
// press, key or tap takes. The person may still play along or open the menu;
// the demo waits while the menu, or a dialog the person opened, is up.
#pragma once

#include <tuple>

#include "platform/platform.h"

class GameControl;

class DemoControl : public platform::Behaviour {
 public:
  explicit DemoControl(platform::Platform& platform) : platform(platform) {}

  void Update() override;  // after the scene's own controllers: counts down, then makes the awaited move

  platform::Platform& platform;

 private:
  enum class Move { None, Play, Resume, Press, Call, Card };
  // What is awaited now; the countdown starts again whenever it changes.
  using Moment = std::tuple<int, int, int, int, int, int, int>;

  Move Awaited(const GameControl* table) const;
  void Prepare(GameControl& table, Move move);  // shown during the countdown
  void Make(GameControl* table, Move move);
  static float PauseBefore(Move move);  // the countdown before a move is made

  Moment moment_{-1, -1, -1, -1, -1, -1, -1};
  float countdown_ = 0;
};
