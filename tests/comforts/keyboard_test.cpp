// Playing from the keyboard: the card chosen with Left and Right, Enter and
// Space playing it as a tap does, the call window's keys, and Enter on the one
// button of a window.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Script/persistence/PrefKeys.h"
#include "tests/comforts/comforts_fixture.h"

namespace comforts_test {
namespace {

class Keyboard : public ComfortsTest {};

// A hand fanned from its last card on the left to its first on the right:
// [S5 H3 H9 C4 D7] shows D7 C4 H9 H3 S5 from left to right.
const std::array<std::string, 4> kHands = {"S5 H3 H9 C4 D7", "S6 H4 H10 C5 D8", "S7 H5 H11 C6 D9",
                                           "S8 H6 H12 C7 D10"};

TEST_F(Keyboard, NothingIsRingedBeforeAKeyIsPressed) {
  BootFresh();
  StartPlay(kHands, 1, 1);
  h.Frame();
  EXPECT_FALSE(Ring().active);
  EXPECT_FALSE(HintRing().active);
  EXPECT_EQ(T().hand_highlight, -1);
  h.Tap("H9");
  h.Frame();
  EXPECT_FALSE(Ring().active) << "playing with the mouse shows no ring";
}

struct Presses {
  const char* what;
  std::vector<Key> keys;
  const char* chosen;
};

TEST_F(Keyboard, LeftAndRightChooseWithinTheHand) {
  const Presses cases[] = {
      {"Right enters from the left", {Key::Right}, "D7"},
      {"Left enters from the right", {Key::Left}, "S5"},
      {"one step right", {Key::Right, Key::Right}, "C4"},
      {"one step left", {Key::Left, Key::Left}, "H3"},
      {"the right end holds", std::vector<Key>(9, Key::Right), "S5"},
      {"the left end holds", std::vector<Key>(9, Key::Left), "D7"},
      {"back and forth", {Key::Right, Key::Right, Key::Right, Key::Left}, "C4"},
      {"up and down are not the hand's", {Key::Right, Key::Up, Key::Down}, "D7"},
  };
  for (int layout : {0, 1}) {
    for (const Presses& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (layout == 1 ? " (portrait)" : ""));
      BootFresh(layout);
      StartPlay(kHands, 1, 1);
      for (Key k : c.keys) h.PressKey(k);
      EXPECT_EQ(Chosen(), c.chosen);
      const platform::GameObject& card = *T().CardObject(c.chosen);
      ASSERT_TRUE(Ring().active);
      EXPECT_EQ(Ring().position, card.WorldPosition());
      EXPECT_EQ(Ring().scale, card.WorldScale());
      EXPECT_TRUE(Ring().components().empty()) << "a picture only: it can never take a tap";
      for (const std::string& other : T().player1_cards) {
        if (other == c.chosen) continue;
        const platform::GameObject& o = *T().CardObject(other);
        EXPECT_GT(Ring().sorting_order, o.sorting_order) << "the ring whole, over its neighbours";
        EXPECT_GT(card.position.y, o.position.y) << "the chosen card stands out of the hand";
      }
      EXPECT_LT(Ring().sorting_order, 101) << "under the trick";
    }
  }
}

// Whichever card is chosen, standing raised it stays clear of every text and
// button of the table, so that its corner is never hidden.
TEST_F(Keyboard, TheRaisedCardStaysClearOfTheTablesTexts) {
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout == 1 ? "portrait" : "landscape");
    BootFresh(layout);
    ASSERT_TRUE(PlayUntil(h, [](const GameControl& t) {
      return t.mPlayState == PlayState::GameOn && t.current_player == 1 && t.player1_cards.size() == 13;
    }));
    h.PressKey(Key::Right);  // from the leftmost card to the right, one at a time
    for (std::size_t n = 0; n < 13; ++n) {
      SCOPED_TRACE(Chosen());
      const Box card = OnScreen(h.engine, *T().CardObject(Chosen()));
      for (const headless::Element& e : h.gui.elements()) {
        if (e.kind == headless::ElementKind::Label || e.kind == headless::ElementKind::Button) {
          EXPECT_FALSE(card.Overlaps(OnScreen(e))) << e.text << e.style;
        }
      }
      h.PressKey(Key::Right);
    }
  }
}

// One key that a person at the keyboard might press now.
Key AnyKey(std::mt19937& pick) {
  static const Key keys[] = {Key::Left, Key::Right, Key::Left, Key::Right, Key::Up, Key::Enter, Key::Space, Key::H};
  return keys[std::uniform_int_distribution<int>(0, 7)(pick)];
}

TEST_F(Keyboard, AWholeDealFromTheKeyboardKeepsTheChoiceInTheHand) {
  std::mt19937 pick(7);
  BootFresh();
  h.PressKey(Key::Enter);  // "New Deal"
  ASSERT_EQ(T().mPlayState, PlayState::BidOn);
  int frames = 0;
  while (T().mPlayState != PlayState::GameFinished && ++frames < 100000) {
    GameControl& t = T();
    if (t.mPlayState == PlayState::BidOn && t.current_bidder == 1)
      h.PressKey(platform::DigitKey(3));
    else if (t.mPlayState == PlayState::GameOn && t.current_player == 1)
      h.PressKey(AnyKey(pick));
    else if (t.mPlayState == PlayState::InfoWindow || t.mPlayState == PlayState::WrongWindow ||
             t.mPlayState == PlayState::Abandoned)
      h.PressKey(Key::Enter);
    else
      h.Frame(0.1f);
    const int n = static_cast<int>(t.player1_cards.size());
    ASSERT_GE(t.hand_highlight, -1);
    ASSERT_LT(t.hand_highlight, std::max(n, 1));
    if (Ring().active) {
      ASSERT_GE(t.hand_highlight, 0);
      ASSERT_EQ(Ring().position, t.CardObject(Chosen())->WorldPosition()) << "the ring is on a card of the hand";
    }
    if (t.mPlayState == PlayState::NewDeal) {  // a thrown-in deal: deal again
      h.PressKey(Key::Enter);
    }
  }
  EXPECT_EQ(T().mPlayState, PlayState::GameFinished) << "a deal can be played from the keyboard alone";
  EXPECT_FALSE(Ring().active);
  EXPECT_EQ(T().hand_highlight, -1);
}

TEST_F(Keyboard, EnterAndSpacePlayTheChosenCardAsATapWould) {
  for (Key play : {Key::Enter, Key::Space}) {
    SCOPED_TRACE(play == Key::Enter ? "Enter" : "Space");
    BootFresh();
    StartPlay(kHands, 1, 1);
    Keys({Key::Right, Key::Right});  // C4
    h.PressKey(play);
    EXPECT_EQ(T().player1_card, "C4");
    EXPECT_EQ(T().current_player, 2);
    EXPECT_EQ(Obj("C4").position, T().TableSpot(1));
    EXPECT_EQ(Chosen(), "D7") << "as the hand closes up the choice passes to the card on its left";
    EXPECT_EQ(h.prefs.GetString("PLAYER1_CARD"), "C4") << "saved as a tapped card is";
  }
}

TEST_F(Keyboard, TheRingIsShownOnlyOnThePersonsTurn) {
  BootFresh();
  StartPlay(kHands, 1, 1);
  Keys({Key::Right, Key::Right, Key::Enter});  // C4 led
  ASSERT_EQ(T().current_player, 2);
  EXPECT_FALSE(Ring().active) << "while the computers play, the choice is not shown";
  const int kept = T().hand_highlight;
  Keys({Key::Left, Key::Left});
  EXPECT_EQ(T().hand_highlight, kept) << "nor moved";
  for (int i = 0; i < 2000 && !(T().mPlayState == PlayState::GameOn && T().current_player == 1); ++i) h.Frame(0.05f);
  ASSERT_EQ(T().current_player, 1);
  EXPECT_TRUE(Ring().active) << "back on the person's next turn";
  EXPECT_EQ(Ring().position, T().CardObject(Chosen())->WorldPosition());
}

TEST_F(Keyboard, EnterWithNothingChosenPlaysNothing) {
  BootFresh();
  StartPlay(kHands, 1, 1);
  h.PressKey(Key::Enter);
  h.PressKey(Key::Space);
  EXPECT_EQ(T().player1_card, "");
  EXPECT_EQ(T().player1_cards.size(), 5u);
}

class KeyboardTwins : public Twins {};

TEST_F(KeyboardTwins, EnterOnARefusedCardShowsTheSameWindowAsATap) {
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout == 1 ? "portrait" : "landscape");
    Boot(layout);
    // The first deal is led by the person: a spade may not open it.
    ASSERT_TRUE(PlayBothUntil([](const GameControl& t) {
      return t.mPlayState == PlayState::GameOn && t.current_player == 1 && t.first_play_flag == 0;
    }));
    GameControl& ta = *a.table();
    const auto spade = std::find_if(ta.player1_cards.begin(), ta.player1_cards.end(),
                                    [](const std::string& c) { return c[0] == 'S'; });
    ASSERT_NE(spade, ta.player1_cards.end()) << "a deal without a spade in a hand is thrown in";
    const std::string refused = *spade;
    ASSERT_EQ(ta.JudgePersonCard(refused), Refusal::SpadeLead);

    // The same card chosen in both, so that only the way it is played differs.
    for (headless::Harness* h : {&a, &b}) {
      const GameControl& t = *h->table();
      h->PressKey(Key::Left);  // the rightmost card, the hand's first: its lowest spade
      while (t.player1_cards[static_cast<std::size_t>(t.hand_highlight)] != refused) h->PressKey(Key::Right);
    }
    a.PressKey(Key::Enter);
    b.Tap(refused);
    b.Frame();
    ExpectSame("after the refused card");
    EXPECT_EQ(ta.mPlayState, PlayState::WrongWindow);
    EXPECT_TRUE(a.gui.Shows("Wrong Move!!!"));
    a.Frame();
    EXPECT_EQ(ta.mPlayState, PlayState::WrongWindow) << "the Enter that played the card does not also close the window";

    const int writes = a.memory_prefs.writes();
    a.PressKey(Key::Enter);  // the window's "OK"
    b.Press("OK");
    ExpectSame("after OK");
    EXPECT_EQ(ta.mPlayState, PlayState::GameOn);
    EXPECT_EQ(a.memory_prefs.writes(), writes) << "OK saves nothing, from the keyboard either";
  }
}

struct DefaultButton {
  const char* caption;  // pressed in the twin that uses the mouse; "" for the game-over next button
  std::function<bool(const GameControl&)> at;
  int score_to_finish, minimum_call;
};

TEST_F(KeyboardTwins, EnterPressesTheOneButtonOfEachWindow) {
  const auto in = [](PlayState s) { return [s](const GameControl& t) { return t.mPlayState == s; }; };
  const DefaultButton cases[] = {
      {"New Deal", in(PlayState::NewDeal), 20, 10},
      {"OK", in(PlayState::InfoWindow), 20, 10},
      {"Start Again", in(PlayState::Abandoned), 20, 60},  // no four calls reach 60
      {"Next", in(PlayState::GameFinished), 20, 10},
      {"", [](const GameControl& t) { return t.mGameState == GameState::GameOver; }, 1, 10},
  };
  for (const DefaultButton& c : cases) {
    SCOPED_TRACE(*c.caption ? c.caption : "the game-over page's next button");
    a.memory_prefs = headless::MemoryPrefs();
    b.memory_prefs = headless::MemoryPrefs();
    Boot(0, c.score_to_finish, c.minimum_call);
    ASSERT_TRUE(PlayBothUntil(c.at));
    a.PressKey(Key::Enter);
    if (*c.caption)
      ASSERT_TRUE(b.Press(c.caption));
    else
      ASSERT_TRUE(b.PressStyle("next_style"));
    if (a.table() != nullptr && b.table() != nullptr) {
      ExpectSame(c.caption);
      EXPECT_FALSE(c.at(*a.table())) << "the window has gone";
    } else {
      EXPECT_EQ(a.engine.scene_index(), b.engine.scene_index());
    }
  }
}

TEST_F(KeyboardTwins, EnterInTheDialogsAnswersNothing) {
  Boot();
  ASSERT_TRUE(PlayBothUntil([](const GameControl& t) { return t.mPlayState == PlayState::InfoWindow; }));
  a.Back();  // the quit dialog
  b.Back();
  a.PressKey(Key::Enter);
  b.Frame();
  ExpectSame("quit dialog");
  EXPECT_EQ(a.table()->mPlayState, PlayState::QuitGame);
}

class CallKeys : public ComfortsTest {
 protected:
  void Calling() {
    BootFresh();
    SetHands(kHands);
    GameControl& t = T();
    t.first_bidder = t.current_bidder = 1;
    t.mPlayState = PlayState::BidOn;
    h.Frame();
    ASSERT_TRUE(h.gui.Shows("Call"));
  }
  const headless::Element* RingBox() const { return h.gui.FindStyle("highlight_style"); }
};

TEST_F(CallKeys, TheDigitsCallAtOnce) {
  for (int n = 2; n <= 9; ++n) {
    SCOPED_TRACE(n);
    Calling();
    h.PressKey(platform::DigitKey(n));
    EXPECT_EQ(T().player1_bid, n);
    EXPECT_EQ(T().current_bidder, 2);
    EXPECT_EQ(T().no_of_bid, 1);
    EXPECT_EQ(h.prefs.GetInt("PLAYER1_BID"), n) << "saved as a pressed call is";
  }
}

// A "1" calls nothing by itself; a "0" to "3" within a second of it makes 10
// to 13; later, a digit is a call of its own again.
TEST_F(CallKeys, OneThenASecondDigitWithinASecondCallsTenToThirteen) {
  const struct {
    const char* what;
    float pause;  // seconds between the two keys
    Key second;
    int call;     // 0: no call yet
  } cases[] = {
      {"1 0", 0.1f, Key::Digit0, 10}, {"1 3", 0.5f, Key::Digit3, 13}, {"1, late 2", 1.2f, Key::Digit2, 2},
      {"1, late 0", 1.2f, Key::Digit0, 0}, {"1 5", 0.1f, Key::Digit5, 5}, {"1 1", 0.1f, Key::Digit1, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Calling();
    h.PressKey(Key::Digit1);
    EXPECT_EQ(T().player1_bid, 0) << "a lone 1 calls nothing";
    h.Advance(c.pause);
    h.PressKey(c.second);
    EXPECT_EQ(T().player1_bid, c.call);
  }
}

struct CallPresses {
  const char* what;
  std::vector<Key> keys;
  int ringed;  // the call under the ring before Enter
};

TEST_F(CallKeys, TheArrowsChooseAndEnterCalls) {
  const CallPresses cases[] = {
      {"the first press shows the ring on 2", {Key::Right}, 2},
      {"right", {Key::Right, Key::Right, Key::Right}, 4},
      {"right runs on into the next row", {Key::Right, Key::Right, Key::Right, Key::Right, Key::Right}, 6},
      {"down a column", {Key::Down, Key::Down, Key::Down}, 10},
      {"down stops at the last row", {Key::Down, Key::Down, Key::Down, Key::Down}, 10},
      {"up stops at the first row", {Key::Down, Key::Right, Key::Up}, 3},
      {"left stops at 2", {Key::Right, Key::Left, Key::Left}, 2},
      {"all the way to 13", {Key::Down, Key::Down, Key::Down, Key::Right, Key::Right, Key::Right}, 13},
  };
  for (const CallPresses& c : cases) {
    SCOPED_TRACE(c.what);
    Calling();
    EXPECT_EQ(RingBox(), nullptr) << "no ring before a key";
    for (Key k : c.keys) h.PressKey(k);
    EXPECT_EQ(T().player1_bid, 0) << "the arrows only choose";
    ASSERT_NE(RingBox(), nullptr);
    const headless::Element* button = h.gui.FindButton(std::to_string(c.ringed));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(RingBox()->rect.x, button->rect.x);
    EXPECT_EQ(RingBox()->rect.y, button->rect.y);
    EXPECT_EQ(RingBox()->rect.w, button->rect.w);
    h.PressKey(Key::Enter);
    EXPECT_EQ(T().player1_bid, c.ringed);
    EXPECT_EQ(T().current_bidder, 2);
    h.Frame();
    EXPECT_EQ(RingBox(), nullptr) << "the ring goes with the window";
    EXPECT_EQ(T().call_highlight, -1);
  }
}

TEST_F(CallKeys, KeysOutsideThePersonsCallDoNothing) {
  Calling();
  GameControl& t = T();
  t.current_bidder = 3;  // a computer thinks
  h.PressKey(platform::DigitKey(5));
  h.PressKey(Key::Enter);
  EXPECT_EQ(t.player1_bid, 0);
  EXPECT_EQ(t.current_bidder, 3);

  StartPlay(kHands, 1, 1);
  h.PressKey(platform::DigitKey(5));
  EXPECT_EQ(t.player1_bid, 3) << "the digits call only in the call window";
}

// The table's own keys: a new game, the menu, the score sheet; none of them
// while a question is open, and N alone asks nothing.
TEST_F(Keyboard, CtrlNAskForANewGameMOrF10OpenTheMenuSTheScoreSheet) {
  const struct {
    const char* what;
    std::vector<Key> held, pressed;
    PlayState before;
    GameState game;
    PlayState play;
    bool sheet;
  } cases[] = {
      {"Ctrl+N", {Key::Ctrl}, {Key::N}, PlayState::NewDeal, GameState::OnGoing, PlayState::NewGame, false},
      {"N alone", {}, {Key::N}, PlayState::NewDeal, GameState::OnGoing, PlayState::NewDeal, false},
      {"M", {}, {Key::M}, PlayState::NewDeal, GameState::OnMenu, PlayState::NewDeal, false},
      {"F10", {}, {Key::F10}, PlayState::NewDeal, GameState::OnMenu, PlayState::NewDeal, false},
      {"S", {}, {Key::S}, PlayState::NewDeal, GameState::OnMenu, PlayState::NewDeal, true},
      {"M over a question", {}, {Key::M}, PlayState::QuitGame, GameState::OnGoing, PlayState::QuitGame, false},
      {"Ctrl+N over a question", {Key::Ctrl}, {Key::N}, PlayState::QuitGame, GameState::OnGoing,
       PlayState::QuitGame, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BootFresh();
    T().mPlayState = c.before;
    T().playSaveState = PlayState::NewDeal;
    h.Frame();
    for (Key k : c.held) h.HoldKey(k, true);
    for (Key k : c.pressed) h.PressKey(k);
    for (Key k : c.held) h.HoldKey(k, false);
    EXPECT_EQ(T().mGameState, c.game);
    EXPECT_EQ(T().mPlayState, c.play);
    EXPECT_EQ(T().score_sheet_show, c.sheet);
  }
}

// Y and N answer the yes/no questions as their buttons do.
TEST_F(Keyboard, YAndNAnswerTheQuestions) {
  BootFresh();
  T().playSaveState = PlayState::NewDeal;
  T().mPlayState = PlayState::QuitGame;
  h.Frame();
  h.PressKey(Key::N);
  EXPECT_EQ(T().mPlayState, PlayState::NewDeal);
  T().mPlayState = PlayState::QuitGame;
  h.PressKey(Key::Y);
  h.Frame();
  EXPECT_EQ(h.engine.scene_index(), 0) << "quit to the home screen";
}

// While the menu is open the arrows and Enter work its buttons, never the hand.
TEST_F(Keyboard, WhileTheMenuIsOpenTheKeysWorkItsButtonsNotTheHand) {
  BootFresh();
  StartPlay(kHands, 1, 1);
  T().OpenMenu();
  h.Frame();
  const CardList hand = T().player1_cards;
  Keys({Key::H, Key::Right, Key::Right});
  ASSERT_NE(h.gui.Focused(), nullptr);
  EXPECT_EQ(h.gui.Focused()->style, "frame_style") << "past the back button: the Settings icon";
  Keys({Key::Enter});
  EXPECT_EQ(T().mMenuState, MenuState::Settings);
  EXPECT_EQ(T().player1_cards, hand);
  EXPECT_EQ(T().hand_highlight, -1);
  EXPECT_FALSE(Ring().active);
}

}  // namespace
}  // namespace comforts_test

namespace comforts_test {
namespace {

// One step of a game played with keys alone: what a person at the keyboard
// presses now. On the game-over pages Tab walks the focus to the page's
// "next" arrow, then Enter presses it.
void KeyStep(headless::Harness& h, int& calls) {
  GameControl& t = *h.table();
  if (t.mGameState == GameState::GameOver) {
    const headless::Element* focused = h.gui.Focused();
    h.PressKey(focused != nullptr && focused->style == "next_style" ? Key::Enter : Key::Tab);
    return;
  }
  switch (t.mPlayState) {
    case PlayState::BidOn:
      if (t.current_bidder != 1) {
        h.Frame(0.25f);
      } else if (calls++ == 0) {
        h.PressKey(Key::Digit1);  // 13, "1" then "3"
        h.PressKey(Key::Digit3);
      } else {
        h.PressKey(platform::DigitKey(2));
      }
      break;
    case PlayState::GameOn:
      if (t.current_player != 1) {
        h.Frame(0.1f);
        break;
      }
      {
        // Left enters the hand at its first card and walks towards its last.
        const auto& hand = t.player1_cards;
        const auto at = std::find(hand.begin(), hand.end(), t.FirstAcceptedCard()) - hand.begin();
        while (t.hand_highlight != at) h.PressKey(t.hand_highlight < at ? Key::Left : Key::Right);
        h.PressKey(Key::Enter);
      }
      break;
    case PlayState::WrongWindow: h.Back(); break;
    case PlayState::Grab: h.Frame(0.25f); break;
    default: h.PressKey(Key::Enter); break;  // New Deal, OK, Start Again, Next
  }
}

// From the home screen to the game-over pages and back, by the keys alone,
// through the same key handling the desktop feeds.
TEST(KeyboardGame, AWholeGameFromTheHomeScreenAndBackByKeysAlone) {
  headless::Harness h;
  h.memory_prefs.SetInt(keys::SCORE_TO_FINISH, 2);  // over after a deal or two
  h.Boot(0);
  h.PressKey(Key::Enter);  // PLAY
  h.Frame();
  ASSERT_NE(h.table(), nullptr) << "Enter on the home screen plays";

  int calls = 0, steps = 0;
  bool saw_game_over = false;
  for (; steps < 5000 && h.table() != nullptr; ++steps) {
    if (h.table()->mGameState == GameState::GameOver) saw_game_over = true;
    if (saw_game_over && h.table()->mGameState == GameState::OnGoing) break;  // a fresh table after the pages
    KeyStep(h, calls);
  }
  ASSERT_TRUE(saw_game_over) << "after " << steps << " steps";
  EXPECT_GT(calls, 0);
  EXPECT_EQ(h.memory_prefs.GetInt("TOTAL_WIN", 0) + h.memory_prefs.GetInt("TOTAL_SECOND", 0) +
                h.memory_prefs.GetInt("TOTAL_THIRD", 0) + h.memory_prefs.GetInt("TOTAL_LOSE", 0),
            1)
      << "one game booked";

  // Back home: Escape asks, N answers no, Escape again and Y quits to the home screen.
  GameControl& t = *h.table();
  h.Back();
  ASSERT_EQ(t.mPlayState, PlayState::QuitGame);
  h.PressKey(Key::N);
  EXPECT_NE(t.mPlayState, PlayState::QuitGame);
  h.Back();
  h.PressKey(Key::Y);
  h.Frame();
  EXPECT_EQ(h.table(), nullptr);
  EXPECT_EQ(h.engine.scene_index(), 0) << "the home screen";
}

}  // namespace
}  // namespace comforts_test
