// The window of each play state, drawn after the HUD in every GUI pass while
// the table is shown. A window only reads the table and acts on the press of
// its own buttons.
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "Script/career/GameStats.h"
#include "Script/persistence/PrefKeys.h"

namespace {

// Why the person's card was refused; empty for a kind that has no reason.
// The portrait window is narrow: there each reason is broken where it reads best.
std::string WrongMoveText(Refusal kind, char led, bool portrait) {
  switch (kind) {
    case Refusal::FollowSuit:
      switch (led) {
        case GameControl::HEART: return (portrait ? Tr("Please play a\nHeart") : Tr("Please play a Heart"));
        case GameControl::DIAMOND: return (portrait ? Tr("Please play a\nDiamond") : Tr("Please play a Diamond"));
        case GameControl::SPADE: return (portrait ? Tr("Please play a\nSpade") : Tr("Please play a Spade"));
        default: return (portrait ? Tr("Please play a\nClub") : Tr("Please play a Club"));
      }
    case Refusal::SpadeLead: return (portrait ? Tr("You can't start\nwith a Spade") : Tr("You can't start with a Spade"));
    case Refusal::MustTrump: return (portrait ? Tr("Please play a\nSpade") : Tr("Please play a Spade"));
    case Refusal::MustOverTrump: return (portrait ? Tr("Please play a\nhigher Spade") : Tr("Please play a higher Spade"));
    default: return "";
  }
}

// The frame of a window over the table. In landscape it stands between the top
// seat's face and the hand, so that a card raised in the hand (the one the
// wrong move's window explains) stays in sight.
void WindowFrame(GameControl& t) {
  t.platform.gui.Box(t.Place({{0.3f, 0.27f, 0.4f, 0.45f}, {0.22f, 0.3f, 0.56f, 0.4f}}), t.window_style);
}

void NewDealWindow(GameControl& t) {
  t.Font(t.btn_style, t.SH * 0.05f, t.SW * 0.06f);
  // Enter presses the one button of a window, as a click on it would.
  if (!t.platform.gui.Button(t.Place({{0.42f, 0.66f, 0.16f, 0.09f}, {0.35f, 0.66f, 0.3f, 0.07f}}), Tr("New Deal"),
                             t.btn_style) &&
      !t.EnterPressed())
    return;
  t.NewDeal();
  t.mPlayState = PlayState::BidOn;
  t.Save();
  t.PlayAudio(t.new_deal_clip);
}

// The computers' call boxes, each appearing with its call: before a computer
// has called (its call is still 0) its plate shows its name alone and the
// thought cloud says whose call is awaited, so an empty box would only puzzle.
void CallBoxes(GameControl& t) {
  struct Box {
    int call;
    const platform::Style* style;
    platform::Rect box, call_rect;
  };
  const std::array<Box, 3> boxes = {{
      {t.player4_bid, &t.bidbox1_style, t.Place({{0.035f, 0.605f, 0.085f, 0.075f}, {0.015f, 0.535f, 0.18f, 0.0575f}}),
       t.Place({{0.035f, 0.618f, 0.085f, 0.065f}, {0.015f, 0.54f, 0.18f, 0.0575f}})},
      {t.player2_bid, &t.bidbox1_style, t.Place({{0.88f, 0.605f, 0.085f, 0.075f}, {0.8f, 0.535f, 0.18f, 0.0575f}}),
       t.Place({{0.88f, 0.618f, 0.085f, 0.065f}, {0.8f, 0.54f, 0.18f, 0.0575f}})},
      {t.player3_bid, &t.bidbox2_style, t.Place({{0.537f, 0.13f, 0.09f, 0.065f}, {0.591f, 0.188f, 0.18f, 0.045f}}),
       t.Place({{0.542f, 0.13f, 0.085f, 0.065f}, {0.612f, 0.188f, 0.16f, 0.045f}})},
  }};
  for (const Box& b : boxes) {
    if (b.call <= 0) continue;
    t.platform.gui.Box(b.box, *b.style);
    t.platform.gui.Label(b.call_rect, std::to_string(b.call), t.text_style_black);
  }
}

// "Side Off" and the names of the hands that lack a suit, announced while calling.
void SideOffNotice(GameControl& t) {
  const std::array<int, 4> off = {t.player1_side_off, t.player2_side_off, t.player3_side_off, t.player4_side_off};
  const std::array<const std::string*, 4> names = {&t.player1_name, &t.player2_name, &t.player3_name,
                                                   &t.player4_name};
  platform::Gui& gui = t.platform.gui;
  if (t.Portrait()) {
    std::string listed;
    for (std::size_t p = 0; p < 4; ++p)
      if (off[p] == 1) listed += (listed.empty() ? "" : Tr(", ")) + *names[p];
    if (listed.empty()) return;
    const std::string text = Fill(Tr("Side Off:  {1}"), listed);
    t.text_style.font_size = static_cast<int>(t.SW * 0.035f);
    // Beside the person's plate, where the take-back button stands only later, in play.
    gui.Label({0.34f * t.SW, 0.715f * t.SH, 0.64f * t.SW, 0.06f * t.SH}, text, t.text_style);
    return;
  }
  t.text_style.font_size = static_cast<int>(t.SH * 0.03f);
  // One label for the right-hand pair (players 1 and 2), one for the left (3
  // and 4), beside the side seats' plates: under them stands the notice of an
  // achievement the person's call may have earned.
  const auto pair = [&](std::size_t a, float x) {
    if (off[a] != 1 && off[a + 1] != 1) return;
    std::string text = Tr("Side Off");
    for (std::size_t p = a; p <= a + 1; ++p)
      if (off[p] == 1) text += "\n" + *names[p];
    gui.Label({x * t.SW, 0.345f * t.SH, 0.1f * t.SW, 0.1f * t.SH}, text, t.text_style);
  };
  pair(0, 0.73f);
  pair(2, 0.17f);
}

// The thought cloud of the computer whose call is awaited, beside its face and
// clear of the plates and buttons around it; its text stands within the
// cloud's round body, which a longer language's word needs wide.
void ThinkingBubble(GameControl& t) {
  struct Bubble {
    const platform::Style* style;
    Placement place;
  };
  const std::array<Bubble, 3> bubbles = {{
      {&t.think1_style, {{0.69f, 0.2f, 0.18f, 0.11f}, {0.3f, 0.39f, 0.42f, 0.07f}}},
      {&t.think1_style, {{0.27f, 0.095f, 0.18f, 0.11f}, {0.0f, 0.195f, 0.4f, 0.07f}}},
      {&t.think2_style, {{0.13f, 0.2f, 0.18f, 0.11f}, {0.28f, 0.39f, 0.42f, 0.07f}}},
  }};
  if (t.current_bidder < 2 || t.current_bidder > 4) return;
  const Bubble& b = bubbles[static_cast<std::size_t>(t.current_bidder - 2)];
  const platform::Rect cloud = t.Place(b.place);
  t.platform.gui.Box(cloud, *b.style);
  // The body: the cloud's round middle, above its trail of puffs.
  const platform::Rect body{cloud.x + 0.12f * cloud.w, cloud.y + 0.1f * cloud.h, 0.76f * cloud.w, 0.56f * cloud.h};
  t.Font(t.text_style_black, t.SH * 0.035f, t.SW * 0.045f);
  t.platform.gui.Label(body, Tr("Thinking..."), t.text_style_black);
}

void CallingWindow(GameControl& t) {
  t.text_style_black.font_size = static_cast<int>(t.SH * (t.Portrait() ? 0.025f : 0.035f));
  CallBoxes(t);
  if (t.player1_side_off == 1 || t.player2_side_off == 1 || t.player3_side_off == 1 || t.player4_side_off == 1)
    SideOffNotice(t);
  if (t.current_bidder != 1) ThinkingBubble(t);
  t.CallingTurn();
}

void InfoWindow(GameControl& t) {
  WindowFrame(t);
  t.Font(t.text_style, t.SH * 0.05f, t.SW * 0.07f);
  t.Font(t.btn_style, t.SH * 0.05f, t.SW * 0.07f);
  const char* call = Tr("{1}: {2}");  // a seat's name and its call
  const std::string calls = Fill(call, t.player1_name, t.player1_bid) + "\n" + Fill(call, t.player2_name, t.player2_bid) +
                            "\n" + Fill(call, t.player3_name, t.player3_bid) + "\n" +
                            Fill(call, t.player4_name, t.player4_bid);
  // Tall enough for the four lines at their size, centred where they always stood.
  t.platform.gui.Label(t.Place({{0.3f, 0.32f, 0.4f, 0.22f}, {0.22f, 0.38f, 0.56f, 0.16f}}), calls, t.text_style);
  if (t.platform.gui.Button(t.Place({{0.44f, 0.6f, 0.12f, 0.09f}, {0.41f, 0.58f, 0.18f, 0.06f}}), Tr("OK"), t.btn_style) ||
      t.EnterPressed()) {
    t.mPlayState = PlayState::GameOn;
    t.current_player = t.first_player;
    t.board_info_show = true;
    t.Save();
  }
}

void WrongMoveWindow(GameControl& t) {
  WindowFrame(t);
  platform::Gui& gui = t.platform.gui;
  t.Font(t.text_style, t.SH * 0.06f, t.SW * 0.07f);
  gui.Label(t.Place({{0.3f, 0.36f, 0.4f, 0.07f}, {0.22f, 0.37f, 0.56f, 0.06f}}), Tr("Wrong Move!!!"), t.text_style);
  t.Font(t.text_style, t.SH * 0.05f, t.SW * 0.06f);
  const std::string reason = WrongMoveText(static_cast<Refusal>(t.wrong_window_type), t.first_card_type, t.Portrait());
  if (!reason.empty())
    gui.Label(t.Place({{0.3f, 0.43f, 0.4f, 0.07f}, {0.22f, 0.45f, 0.56f, 0.07f}}), reason, t.text_style);
  t.Font(t.btn_style, t.SH * 0.05f, t.SW * 0.06f);
  // Back to the trick; nothing is saved, the person simply taps again.
  if (gui.Button(t.Place({{0.44f, 0.56f, 0.12f, 0.09f}, {0.41f, 0.58f, 0.18f, 0.06f}}), Tr("OK"), t.btn_style) ||
      t.EnterPressed())
    t.mPlayState = PlayState::GameOn;
}

void AbandonedWindow(GameControl& t) {
  WindowFrame(t);
  t.Font(t.text_style, t.SH * 0.045f, t.SW * 0.05f);
  t.Font(t.btn_style, t.SH * 0.05f, t.SW * 0.05f);
  t.platform.gui.Label(t.Place({{0.3f, 0.36f, 0.4f, 0.07f}, {0.22f, 0.4f, 0.56f, 0.07f}}), t.AbandonedText(),
                       t.text_style);
  if (t.platform.gui.Button(t.Place({{0.41f, 0.55f, 0.18f, 0.09f}, {0.35f, 0.58f, 0.3f, 0.06f}}), Tr("Start Again"),
                            t.btn_style) ||
      t.EnterPressed()) {
    t.Initialize();
    t.Save();
  }
}


// In landscape it stands where the person's card will lie, clear of the hand's raised card.
void YourTurn(GameControl& t) {
  t.Font(t.plate_style, t.SH * 0.04f, t.SW * 0.06f);
  if (t.current_player == 1)
    t.platform.gui.Label(t.Place({{0.45f, 0.655f, 0.1f, 0.07f}, {0.35f, 0.7f, 0.3f, 0.07f}}), Tr("Your Turn"), t.plate_style);
}

// One seat's deal: tricks against the call, the result, the points it brought
// (a "Perfect" gains the call, anything else loses it) and the new total; on
// two lines in the narrow portrait window.
std::string DealLine(const std::string& name, int tricks, int call, const std::string& result, int total,
                     bool portrait) {
  const int points = result == "Perfect" ? call : -call;
  const std::string signed_points = (points >= 0 ? "+" : "") + std::to_string(points);
  // The name, the tricks taken, the call, the result, the points and the new total.
  return Fill((portrait ? Tr("{1}: {2} / {3} {4}\n{5}, total {6}") : Tr("{1}: {2} / {3} {4}, {5}, total {6}")), name, tricks,
              call, ResultWord(result), signed_points, total);
}

void DealResultsWindow(GameControl& t) {
  WindowFrame(t);
  t.Font(t.text_style, t.SH * 0.033f, t.SW * 0.04f);
  t.Font(t.btn_style, t.SH * 0.045f, t.SW * 0.06f);
  const auto line = [&t](const std::string& name, int tricks, int call, const std::string& result, int total) {
    return DealLine(name, tricks, call, result, total, t.Portrait());
  };
  const std::string results =
      line(t.player1_name, t.player1_score, t.player1_bid, t.player1_finish_state, t.player1_total_score) + "\n" +
      line(t.player2_name, t.player2_score, t.player2_bid, t.player2_finish_state, t.player2_total_score) + "\n" +
      line(t.player3_name, t.player3_score, t.player3_bid, t.player3_finish_state, t.player3_total_score) + "\n" +
      line(t.player4_name, t.player4_score, t.player4_bid, t.player4_finish_state, t.player4_total_score);
  t.platform.gui.Label(t.Place({{0.3f, 0.27f, 0.4f, 0.3f}, {0.22f, 0.36f, 0.56f, 0.2f}}), results, t.text_style);
  if (t.platform.gui.Button(t.Place({{0.44f, 0.58f, 0.12f, 0.09f}, {0.41f, 0.58f, 0.18f, 0.06f}}), Tr("Next"),
                            t.btn_style) ||
      t.EnterPressed())
    t.NextDeal();
}

// The person forfeits: the game counts as lost and the table starts afresh.
void ForfeitGame(GameControl& t) {
  platform::Prefs& prefs = t.platform.prefs;
  {
    // Counted once: a forfeit that is counted must not stay resumable.
    platform::Batch batch(prefs);
    // A game played and not won, booked before the place counter it may be derived from.
    BookGameStats(prefs, false);
    // A count at the largest the store can hold stays there instead of wrapping round.
    const int lost = prefs.GetInt(keys::TOTAL_LOSE);
    prefs.SetInt(keys::TOTAL_LOSE, lost < INT_MAX ? lost + 1 : INT_MAX);
    t.DiscardSavedGame();
    batch.Commit();
  }
  t.platform.engine.LoadScene(kTableScene);
}

void Dialog(GameControl& t) {
  platform::Gui& gui = t.platform.gui;
  t.WholeWindowBox(t.black_style);
  WindowFrame(t);
  t.Font(t.text_style, t.SH * 0.05f, t.SW * 0.06f);
  switch (t.mPlayState) {
    case PlayState::NewGame:
      gui.Label(t.Place({{0.3f, 0.36f, 0.4f, 0.1f}, {0.22f, 0.4f, 0.56f, 0.12f}}),
                (t.Portrait() ? Tr("Do you want to\nforfeit and start\na new game?") : Tr("Do you want to forfeit\nand start a new game?")),
                t.text_style);
      break;
    case PlayState::QuitGame:
      gui.Label(t.Place({{0.3f, 0.36f, 0.4f, 0.1f}, {0.22f, 0.38f, 0.56f, 0.12f}}),
                (t.Portrait() ? Tr("Do you want\nto quit?") : Tr("Do you want to quit?")), t.text_style);
      break;
    default:
      gui.Label(t.Place({{0.3f, 0.36f, 0.4f, 0.1f}, {0.22f, 0.38f, 0.56f, 0.1f}}),
                (t.Portrait() ? Tr("Do you want to\nload the saved\ngame?") : Tr("Do you want to load\nthe saved game?")),
                t.text_style);
      break;
  }
  t.Font(t.btn_style, t.SH * 0.05f, t.SW * 0.06f);
  platform::Engine& keys = t.platform.engine;
  const bool yes =
      gui.Button(t.Place({{0.38f, 0.55f, 0.1f, 0.09f}, {0.31f, 0.565f, 0.17f, 0.06f}}), Tr("Yes"), t.btn_style) ||
      keys.TakeKey(platform::Key::Y);
  const bool no =
      gui.Button(t.Place({{0.52f, 0.55f, 0.1f, 0.09f}, {0.52f, 0.565f, 0.17f, 0.06f}}), Tr("No"), t.btn_style) ||
      (!keys.KeyHeld(platform::Key::Ctrl) && keys.TakeKey(platform::Key::N));
  if (yes) {
    switch (t.mPlayState) {
      case PlayState::NewGame: ForfeitGame(t); break;
      case PlayState::QuitGame: t.platform.engine.LoadScene(kHomeScene); break;
      default: t.Load(); break;
    }
  } else if (no) {
    if (t.mPlayState == PlayState::SaveGame) {
      // Declined: the stale keys stay in the store, but nothing offers them again.
      t.mPlayState = PlayState::NewDeal;
      t.DiscardSavedGame();
    } else {
      t.mPlayState = t.playSaveState;
    }
  }
}

}  // namespace

void GameControl::DealWindows() {
  switch (mPlayState) {
    case PlayState::NewDeal: NewDealWindow(*this); break;
    case PlayState::BidOn: CallingWindow(*this); break;
    case PlayState::InfoWindow: InfoWindow(*this); break;
    case PlayState::WrongWindow: WrongMoveWindow(*this); break;
    case PlayState::Abandoned: AbandonedWindow(*this); break;
    case PlayState::GameOn: YourTurn(*this); break;
    case PlayState::Grab: break;  // the trick itself is what is shown
    case PlayState::GameFinished: DealResultsWindow(*this); break;
    case PlayState::NewGame:
    case PlayState::QuitGame:
    case PlayState::SaveGame: Dialog(*this); break;
  }
}
