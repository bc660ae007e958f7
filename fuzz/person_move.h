// One move at the table as a person would make it: the button of the open
// window, the call 4, the first card the rules accept, or a wait for the
// computers' countdown. Used to play on after a load and to make seeds.
#pragma once

#include <string>

#include "Script/GameControl.h"
#include "platform/headless/harness.h"

namespace fuzz {

inline void PersonMove(headless::Harness& h, GameControl& t) {
  if (t.mGameState != GameState::OnGoing) {
    h.Advance(0.25f);
    return;
  }
  switch (t.mPlayState) {
    case PlayState::NewDeal: h.Press("New Deal"); break;
    case PlayState::BidOn:
      if (t.current_bidder == 1)
        h.Press("4");
      else
        h.Frame(t.bid_timer);
      break;
    case PlayState::InfoWindow:
    case PlayState::WrongWindow: h.Press("OK"); break;
    case PlayState::Abandoned: h.Press("Start Again"); break;
    case PlayState::GameOn:
      if (t.current_player == 1)
        h.Tap(t.FirstAcceptedCard());
      else
        h.Frame(t.play_timer);
      break;
    case PlayState::Grab: h.Frame(t.grab_timer); break;
    case PlayState::GameFinished: h.Press("Next"); break;
    default: h.Press("No"); break;
  }
}

}  // namespace fuzz
