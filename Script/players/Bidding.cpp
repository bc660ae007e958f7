// Calling: the order and pacing of the four calls, the person's call window,
// and how a computer turns its hand into a call.
#include <algorithm>
#include <array>
#include <string>

#include "Script/GameControl.h"
#include "Script/players/Seats.h"

using players::BidOf;
using players::CountSuit;
using players::HandOf;
using players::Holds;
using players::NextSeat;

namespace {

constexpr std::array<const char*, 12> kCallCaptions = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};

// The side suits in the order the queen rule and the unguarded kings look at them.
constexpr std::array<char, 3> kSideSuitsHDC = {GameControl::HEART, GameControl::DIAMOND, GameControl::CLUB};

std::string Code(char suit, int rank) { return suit + std::to_string(rank); }

// Whether the awaited call is made in this pass: the person's press in the
// call window, or a computer's at the end of its pause (held open while an
// Expert is still thinking).
bool CallMade(GameControl& t) {
  if (t.current_bidder == 1) return t.BidWindow() >= 1;
  const bool thinking = t.ExpertSeat(t.current_bidder) && t.ExpertDecision(t.current_bidder) == nullptr;
  t.bid_timer -= t.platform.engine.DeltaTime();
  if (t.bid_timer > 0 || thinking) return false;
  t.bid_timer = t.CallPause();
  return true;
}

}  // namespace

int GameControl::BidWindow() {
  const bool portrait = orientation_value == 1;
  const float a = portrait ? 0.22f : 0.30f;  // left edge, fraction of the width
  const float w = portrait ? 0.56f : 0.40f;  // width, fraction of the width
  const float sw = static_cast<float>(SW);
  const float sh = static_cast<float>(SH);
  btn_style.font_size = static_cast<int>(SH * 0.05);

  platform::Gui& gui = platform.gui;
  const int keyed = CallKeys();
  gui.Box({a * sw, 0.3f * sh, w * sw, 0.4f * sh}, box_style);
  gui.Label({a * sw, 0.3f * sh, w * sw, 0.1f * sh}, TrC("calling window title", "Call"), btn_style);
  // Three rows of four under the label: 2-5, 6-9, 10-13.
  for (int n = 2; n <= 13; ++n) {
    const int row = 1 + (n - 2) / 4;
    const int col = (n - 2) % 4;
    const platform::Rect r{a * sw + col * w * sw / 4, 0.3f * sh + row * 0.1f * sh, w * sw / 4, 0.1f * sh};
    if (gui.Button(r, kCallCaptions[n - 2], btn_style)) player1_bid = n;
    if (call_highlight == n - 2) gui.Box(r, highlight_style);
  }
  // A call made from the keyboard is made as the press of its button.
  if (keyed != 0) player1_bid = keyed;
  return player1_bid;
}

void GameControl::CallingTurn() {
  // A table saved after its fourth call but before the calling was closed
  // goes straight on to closing it: there is no fifth call.
  const bool calling_over = no_of_bid >= 4;
  if (!calling_over && !CallMade(*this)) return;
  // The call, what it counts towards and, after the fourth, the close of the
  // calling reach the store together: a game killed in between resumes
  // before the call and counts it once.
  platform::Batch turn(platform.prefs);
  if (!calling_over) {
    if (current_bidder == 1) {
      current_bidder = 2;
      ++no_of_bid;
      Save();
      // A bold call and the smallest call each count towards an achievement.
      if (player1_bid >= 7)
        CountAchievement(N_GAIN);
      else if (player1_bid == 2)
        CountAchievement(S_STEADY);
    } else {
      if (ExpertSeat(current_bidder)) {
        BidOf(*this, current_bidder) = ExpertDecision(current_bidder)->call;
        ForgetExpertDecision();
      } else {
        BidByCard(current_bidder);
      }
      current_bidder = NextSeat(current_bidder);
      ++no_of_bid;
      Save();
    }
  }
  // The fourth call ends the calling in the same pass in which it is made.
  if (no_of_bid >= 4) {
    mPlayState = Check_For_Abandoned() ? PlayState::Abandoned : PlayState::InfoWindow;
    Save();
  }
  turn.Commit();
  // The next computer to call starts thinking as its pause begins.
  if (mPlayState == PlayState::BidOn && ExpertSeat(current_bidder)) ExpertDecision(current_bidder);
}

void GameControl::BidByCard(int player_no) { BidOf(*this, player_no) = CallByCard(player_no); }

int DealState::CallByCard(int player_no) const {
  const CardList& hand = HandOf(*this, player_no);

  // Spade length, trump tricks from the spade honours, side kings and aces.
  int L = 0, T = 0, K = 0, c = 0, d = 0, h = 0;
  for (const std::string& card : hand) {
    const char suit = SuitOf(card);
    const bool honour = RankOf(card) > 12;
    if (suit == SPADE) {
      ++L;
      if (honour) ++T;
    } else {
      if (honour) ++K;
      if (suit == HEART) ++h;
      if (suit == DIAMOND) ++d;
      if (suit == CLUB) ++c;
    }
  }

  // Long spades win tricks by length once the honours are gone; the queen
  // stands when guarded by two others.
  if (L >= 4) {
    T += L - 3;
    if (Holds(hand, "S12")) ++T;
  } else if (L == 3 && Holds(hand, "S12")) {
    ++T;
  }

  // A void, or a singleton, lets spades ruff while spades are left that have not been counted.
  const int lengths[3] = {c, d, h};
  for (int x : lengths)
    if (x == 0 && T < L) ++T;
  for (int x : lengths)
    if (x == 1 && T < L - 1) ++T;

  // A side queen tends to stand when everyone else must follow the suit
  // long enough for the ace and king to fall, or when the ace guards it.
  if (L >= 3) {
    for (char X : kSideSuitsHDC) {
      const int x = X == HEART ? h : X == DIAMOND ? d : c;
      if (T < L && Holds(hand, Code(X, 12)) &&
          ((x == 3 && BidQueenConsider(player_no, X, 3)) ||
           (Holds(hand, Code(X, 14)) && !Holds(hand, Code(X, 13)) && BidQueenConsider(player_no, X, 2))))
        ++T;
    }
  }

  // A bare king falls under the ace.
  if (L == 1 && Holds(hand, "S13")) --T;
  for (char X : kSideSuitsHDC) {
    const int x = X == HEART ? h : X == DIAMOND ? d : c;
    if (x == 1 && Holds(hand, Code(X, 13))) --K;
  }

  return std::max(T + K, lower_bid);
}

bool DealState::BidQueenConsider(int player_no, char type, int check_count) const {
  for (int seat = 1; seat <= 4; ++seat)
    if (seat != player_no && CountSuit(HandOf(*this, seat), type) < check_count) return false;
  return true;
}
