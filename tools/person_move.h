// One move at the table as a person would make it, in whatever language the
// game speaks: the button of the open window, the call 4, the first card the
// rules accept, or a wait while the computers are to act. Tests, benchmarks
// and the fuzz target play with it.
#pragma once

#include "Script/GameControl.h"
#include "platform/text.h"
#include "tools/harness.h"

namespace headless {

// How a move waits for the computers: to the end of their countdown, or in
// short steps (0.25 s calling and collecting, 0.1 s playing) so that a test
// can stop at any moment in between.
enum class Wait { Countdown, ShortSteps };

inline void PersonMove(Harness& h, GameControl& t, Wait wait) {
  const bool countdown = wait == Wait::Countdown;
  if (t.mGameState != GameState::OnGoing) {
    h.Advance(0.25f);
    return;
  }
  switch (t.mPlayState) {
    case PlayState::NewDeal: h.Press(platform::Tr("New Deal")); break;
    case PlayState::BidOn:
      if (t.current_bidder == 1)
        h.Press("4");
      else
        h.Frame(countdown ? t.bid_timer : 0.25f);
      break;
    case PlayState::InfoWindow:
    case PlayState::WrongWindow: h.Press(platform::Tr("OK")); break;
    case PlayState::Abandoned: h.Press(platform::Tr("Start Again")); break;
    case PlayState::GameOn:
      if (t.current_player == 1)
        h.Tap(t.FirstAcceptedCard());
      else
        h.Frame(countdown ? t.play_timer : 0.1f);
      break;
    case PlayState::Grab: h.Frame(countdown ? t.grab_timer : 0.25f); break;
    case PlayState::GameFinished: h.Press(platform::Tr("Next")); break;
    default: h.Press(platform::Tr("No")); break;
  }
}

}  // namespace headless
