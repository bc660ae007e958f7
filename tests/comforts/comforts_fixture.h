// What the comfort tests share: a table put into a moment of a deal (the
// table suite's fixture), keys pressed through the harness, the rings and the
// last-trick pictures read from the scene, and a snapshot of everything the
// table holds and shows, to compare before and after.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <variant>

#include "Script/GameControl.h"
#include "tests/table/TableFixture.h"
#include "tools/harness.h"

namespace comforts_test {

using platform::Key;

// Every field of the table controller, written out: two tables that read the
// same hold the same game. The comforts' own momentary flags are left out
// (whether the last trick is shown right now, whether its button is held);
// without `comforts` the keyboard's and the hint's choices are left out too.
inline std::string Fields(const GameControl& t, bool comforts = true) {
  std::ostringstream o;
  const auto list = [&](const char* name, const CardList& cards) {
    o << name << ":";
    for (const auto& c : cards) o << " " << c;
    o << "\n";
  };
  const auto ints = [&](const char* name, const auto& values) {
    o << name << ":";
    for (int v : values) o << " " << v;
    o << "\n";
  };
  ints("cards_sorting_order", t.cards_sorting_order);
  list("player1_cards", t.player1_cards);
  list("player2_cards", t.player2_cards);
  list("player3_cards", t.player3_cards);
  list("player4_cards", t.player4_cards);
  list("all_card_list", t.all_card_list);
  o << "table " << t.player1_card << "|" << t.player2_card << "|" << t.player3_card << "|" << t.player4_card
    << " led " << t.first_card_type << "\n";
  o << "bids " << t.player1_bid << t.player2_bid << t.player3_bid << t.player4_bid << " tricks " << t.player1_score
    << t.player2_score << t.player3_score << t.player4_score << " totals " << t.player1_total_score << ","
    << t.player2_total_score << "," << t.player3_total_score << "," << t.player4_total_score << "\n";
  o << "finish " << t.player1_finish_state << "|" << t.player2_finish_state << "|" << t.player3_finish_state << "|"
    << t.player4_finish_state << " names " << t.player1_name << "|" << t.player2_name << "|" << t.player3_name
    << "|" << t.player4_name << "\n";
  o << "states " << static_cast<int>(t.mGameState) << static_cast<int>(t.mPlayState)
    << static_cast<int>(t.playSaveState) << static_cast<int>(t.mMenuState) << " turns " << t.first_bidder
    << t.current_bidder << t.first_player << t.current_player << " counts " << t.no_of_play << ","
    << t.no_of_card_played << "," << t.no_of_bid << "," << t.first_play_flag << "," << t.wrong_window_type << ","
    << t.board_info_show << " abandoned " << t.abandoned_text << "\n";
  o << "side off " << t.player1_side_off << t.player2_side_off << t.player3_side_off << t.player4_side_off
    << " timers " << t.bid_timer << "," << t.play_timer << "," << t.grab_timer << "\n";
  o << "options " << t.score_to_finish << "," << t.minimum_total_score << "," << t.lower_bid << ","
    << t.penalty_system << t.trump_system << t.over_trump_system << " sound " << t.sound_flag << " saved "
    << t.save_game_flag << " layout " << t.orientation_value << " screen " << t.SW << "x" << t.SH << "\n";
  o << "career " << t.my_level << "," << t.level_progress << "," << t.my_progress << "," << t.level_changed_flag
    << t.got_achivement_flag << " place " << t.my_pos << " " << t.first_pos_name << t.first_pos_score
    << t.second_pos_name << t.second_pos_score << t.third_pos_name << t.third_pos_score << t.fourth_pos_name
    << t.fourth_pos_score << " smiles " << t.player2_smile << t.player3_smile << t.player4_smile << "\n";
  ints("award_flag", t.award_flag);
  ints("award_count", t.award_count);
  if (comforts) o << "chosen " << t.hand_highlight << "," << t.call_highlight << "," << t.hint_card << "\n";
  o << "last trick " << t.last_trick[0] << t.last_trick[1] << t.last_trick[2] << t.last_trick[3] << "," << t.last_trick_leader << ","
    << t.demo_enter << "\n";
  o << "styles " << t.btn_style.name << t.btn_style.font_size << " " << t.window_style.name << " "
    << t.text_style.font_size << "\n";
  return o.str();
}

// Every object of the scene with all that is drawn of it; without the
// keyboard's and the hint's rings when `rings` is false.
inline std::string Scene(platform::Engine& engine, bool rings = true) {
  std::ostringstream o;
  engine.root().ForEachDescendant([&](platform::GameObject& g) {
    if (!rings && (g.name == "card_highlight" || g.name == "hint_highlight")) return;
    o << g.name << " " << g.active << " (" << g.position.x << "," << g.position.y << "," << g.position.z << ") r"
      << g.rotation_z << " s(" << g.scale.x << "," << g.scale.y << ") o" << g.sorting_order << " k"
      << static_cast<int>(g.sprite.kind) << "." << g.sprite.a << "." << g.sprite.b << (g.dimmed ? " dimmed" : "")
      << "\n";
  });
  return o.str();
}

// A box on the screen, in pixels: a picture's as the camera shows it at a
// centre and scale (world units, the camera at the origin), of a card's size
// unless told otherwise; an object's, of its own picture's size; or a GUI element's.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
inline Box OnScreen(platform::Engine& engine, const platform::Vec3& centre, const platform::Vec3& scale,
                    const platform::SpriteSize& natural = platform::NaturalSize(platform::Sprite::Card(0, 0))) {
  const platform::ScreenView view = engine.View();
  const float cx = view.area.x + view.area.w / 2 + centre.x * view.pixels_per_unit;
  const float cy = view.area.y + view.area.h / 2 - centre.y * view.pixels_per_unit;
  const float hw = natural.w * scale.x * view.pixels_per_unit / 2, hh = natural.h * scale.y * view.pixels_per_unit / 2;
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}
inline Box OnScreen(platform::Engine& engine, const platform::GameObject& object) {
  return OnScreen(engine, object.WorldPosition(), object.WorldScale(), platform::NaturalSize(object.sprite));
}
inline Box OnScreen(const headless::Element& e) {
  return {e.absolute.x, e.absolute.y, e.absolute.x + e.absolute.w, e.absolute.y + e.absolute.h};
}

// The store, key by key.
inline std::string Store(const headless::MemoryPrefs& prefs) {
  std::ostringstream o;
  for (const auto& [key, value] : prefs.values()) {
    o << key << "=";
    if (const int* i = std::get_if<int>(&value))
      o << *i;
    else
      o << std::get<std::string>(value);
    o << "\n";
  }
  return o.str();
}

// One step of a game played with the mouse: the button of the window, a call
// of 4, the first card the rules accept, or a short wait for the computers.
inline void MouseStep(headless::Harness& h) {
  GameControl& t = *h.table();
  if (t.mGameState == GameState::GameOver) {
    h.PressStyle("next_style");
    return;
  }
  switch (t.mPlayState) {
    case PlayState::NewDeal: h.Press("New Deal"); break;
    case PlayState::BidOn: t.current_bidder == 1 ? (void)h.Press("4") : h.Frame(0.25f); break;
    case PlayState::InfoWindow:
    case PlayState::WrongWindow: h.Press("OK"); break;
    case PlayState::Abandoned: h.Press("Start Again"); break;
    case PlayState::GameOn: t.current_player == 1 ? h.Tap(t.FirstAcceptedCard()) : h.Frame(0.1f); break;
    case PlayState::GameFinished: h.Press("Next"); break;
    case PlayState::SaveGame: h.Press("Yes"); break;
    default: h.Frame(0.25f); break;
  }
}

// Plays with the mouse until `reached` holds; false if it never does.
inline bool PlayUntil(headless::Harness& h, const std::function<bool(const GameControl&)>& reached) {
  for (int steps = 0; steps < 20000; ++steps) {
    if (h.table() == nullptr) return false;
    if (reached(*h.table())) return true;
    MouseStep(h);
  }
  return false;
}

// Two tables started alike (same seed, same store), to do one thing in one of
// them and its counterpart in the other.
class Twins : public ::testing::Test {
 protected:
  explicit Twins(std::uint64_t seed = 3) : a(seed), b(seed) {}
  void Boot(int orientation = 0, int score_to_finish = 20, int minimum_call = 10) {
    for (headless::Harness* h : {&a, &b}) {
      h->prefs.SetInt("ORIENTATION_FLAG", orientation);
      h->prefs.SetInt("SCORE_TO_FINISH", score_to_finish);
      h->prefs.SetInt("MINIMUM_TOTAL_SCORE", minimum_call);
      if (orientation == 1) h->SetScreen(480, 960);
      h->Boot(1);
      h->Frame();
    }
  }
  // Plays both alike with the mouse until `reached` holds; false if it never does.
  bool PlayBothUntil(const std::function<bool(const GameControl&)>& reached) {
    for (int steps = 0; steps < 20000; ++steps) {
      if (a.table() == nullptr || b.table() == nullptr) return false;
      if (reached(*a.table())) return reached(*b.table());
      MouseStep(a);
      MouseStep(b);
    }
    return false;
  }
  void ExpectSame(const char* what) {
    ASSERT_NE(a.table(), nullptr) << what;
    ASSERT_NE(b.table(), nullptr) << what;
    EXPECT_EQ(Fields(*a.table(), false), Fields(*b.table(), false)) << what;
    EXPECT_EQ(Scene(a.engine, false), Scene(b.engine, false)) << what;
    EXPECT_EQ(Store(a.memory_prefs), Store(b.memory_prefs)) << what;
    EXPECT_EQ(a.gui.Texts(), b.gui.Texts()) << what;
  }
  headless::Harness a, b;
};

class ComfortsTest : public table_test::TableTest {
 protected:
  explicit ComfortsTest(std::uint64_t seed = 1) : TableTest(seed) {}

  platform::GameObject& Ring() { return Obj("card_highlight"); }
  platform::GameObject& HintRing() { return Obj("hint_highlight"); }
  // The card the keyboard has chosen, "" when none is.
  std::string Chosen() {
    const GameControl& t = T();
    if (t.hand_highlight < 0 || t.hand_highlight >= static_cast<int>(t.player1_cards.size())) return "";
    return t.player1_cards[static_cast<std::size_t>(t.hand_highlight)];
  }
  void Keys(std::initializer_list<Key> keys) {
    for (Key k : keys) h.PressKey(k);
  }
};

}  // namespace comforts_test
