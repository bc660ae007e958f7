// The window of each play state, read through the recording GUI: texts,
// rectangles and font sizes in both layouts, and what the buttons do.
#include <tuple>

#include "tests/table/TableFixture.h"

#include "platform/headless/test_catalogue.h"
#include "platform/text.h"

namespace {

using headless::Element;
using headless::ElementKind;
using table_test::TableTest;

// Fractions of the layout area: x and w of its width SW, y and h of its height SH. In an area 640
// high, a y of 0.66 stands at 422.4.
struct Frac {
  float x, y, w, h;
};

// One element a window must show: its text (a button's caption or a label),
// where it stands in each layout and its font size as a fraction.
struct Shown {
  // The key for h.gui.Find in landscape, and in portrait too when portrait_text is null.
  const char* text;
  Frac landscape, portrait;
  float font_landscape_of_sh, font_portrait_of_sw;
  const char* portrait_text = nullptr;  // where portrait words it otherwise
};

// Holds only what is to be looked up; the window frame is the same for all framed states and is
// checked by the test itself.
struct WindowCase {
  PlayState state;
  std::vector<Shown> shown;
};

// The names and numbers come from SetMidDeal, so a change there has to be made here too. A result
// line reads tricks taken / call, result word, points, total: East took 4 on a call of 3 and gets
// -3, North took 4 on 4 and gets +4. The NewGame row lists only the buttons, its question being in
// kQuestions.
const std::vector<WindowCase> kWindows = {
    {PlayState::NewDeal, {{"New Deal", {0.42f, 0.66f, 0.16f, 0.09f}, {0.35f, 0.66f, 0.3f, 0.07f}, 0.05f, 0.06f}}},
    {PlayState::InfoWindow,
     {{"East: 3\nNorth: 4\nWest: 2\nSouth: 5", {0.3f, 0.32f, 0.4f, 0.22f}, {0.22f, 0.38f, 0.56f, 0.16f}, 0.05f, 0.07f},
      {"OK", {0.44f, 0.6f, 0.12f, 0.09f}, {0.41f, 0.58f, 0.18f, 0.06f}, 0.05f, 0.07f}}},
    {PlayState::WrongWindow,
     {{"Wrong Move!!!", {0.3f, 0.36f, 0.4f, 0.07f}, {0.22f, 0.37f, 0.56f, 0.06f}, 0.06f, 0.07f},
      {"OK", {0.44f, 0.56f, 0.12f, 0.09f}, {0.41f, 0.58f, 0.18f, 0.06f}, 0.05f, 0.06f}}},
    {PlayState::Abandoned,
     // The reason kept as the landscape window wrote it is broken for the portrait one.
     {{"West has no spade", {0.3f, 0.36f, 0.4f, 0.07f}, {0.22f, 0.4f, 0.56f, 0.07f}, 0.045f, 0.05f,
       "West\nhas no spade"},
      {"Start Again", {0.41f, 0.55f, 0.18f, 0.09f}, {0.35f, 0.58f, 0.3f, 0.06f}, 0.05f, 0.05f}}},
    {PlayState::GameOn, {{"Your Turn", {0.45f, 0.655f, 0.1f, 0.07f}, {0.35f, 0.7f, 0.3f, 0.07f}, 0.04f, 0.06f}}},
    {PlayState::GameFinished,
     {{"East: 4 / 3 Undertrick, -3, total 17\nNorth: 4 / 4 Perfect, +4, total 4\n"
       "West: 0 / 2 Penalty, -2, total -2\nSouth: 5 / 5 Perfect, +5, total 15",
       {0.3f, 0.27f, 0.4f, 0.3f}, {0.22f, 0.36f, 0.56f, 0.2f}, 0.033f, 0.04f,
       "East: 4 / 3 Undertrick\n-3, total 17\nNorth: 4 / 4 Perfect\n+4, total 4\n"
       "West: 0 / 2 Penalty\n-2, total -2\nSouth: 5 / 5 Perfect\n+5, total 15"},
      {"Next", {0.44f, 0.58f, 0.12f, 0.09f}, {0.41f, 0.58f, 0.18f, 0.06f}, 0.045f, 0.06f}}},
    {PlayState::NewGame,
     {{"Yes", {0.38f, 0.55f, 0.1f, 0.09f}, {0.31f, 0.565f, 0.17f, 0.06f}, 0.05f, 0.06f},
      {"No", {0.52f, 0.55f, 0.1f, 0.09f}, {0.52f, 0.565f, 0.17f, 0.06f}, 0.05f, 0.06f}}},
};

// The question is worded and placed per layout, as the narrower portrait window needs more line
// breaks.
struct Question {
  PlayState state;
  const char* landscape;
  Frac landscape_rect;
  const char* portrait;
  Frac portrait_rect;
};

// The three questions share one place in landscape, while in portrait each has its own rectangle.
const Question kQuestions[] = {
    {PlayState::NewGame, "Do you want to forfeit\nand start a new game?", {0.3f, 0.36f, 0.4f, 0.1f},
     "Do you want to\nforfeit and start\na new game?", {0.22f, 0.4f, 0.56f, 0.12f}},
    {PlayState::QuitGame, "Do you want to quit?", {0.3f, 0.36f, 0.4f, 0.1f}, "Do you want\nto quit?",
     {0.22f, 0.38f, 0.56f, 0.12f}},
    {PlayState::SaveGame, "Do you want to load\nthe saved game?", {0.3f, 0.36f, 0.4f, 0.1f},
     "Do you want to\nload the saved\ngame?", {0.22f, 0.38f, 0.56f, 0.1f}},
};

// Show boots a table, forces it into a state and draws one frame, which h.gui records. The tests
// then look up elements by text or style and check them with ExpectAt. What they find belongs to
// the frame just drawn, so after a change they run h.Frame() and look again.
class DealWindows : public TableTest {
 protected:
  // A table in the middle of a deal, the window's state set directly.
  GameControl& Show(PlayState state, int layout) {
    // BootFresh, because an earlier case of the same test may have left a saved game, and the
    // table would then open by asking about it.
    GameControl& t = BootFresh(layout);
    // The state is set after the boot and before the frame, so that this frame draws the wanted
    // window.
    table_test::SetMidDeal(t, state);
    h.Frame();
    return t;
  }

  // A failed ASSERT leaves only this function, not the test that called it, so a caller that goes
  // on to use the element has to check it for null itself.
  void ExpectAt(const Element* e, Frac f, const std::string& what) {
    ASSERT_NE(e, nullptr) << what;
    // Within the layout area's group: fractions of the area, from its corner.
    const float sw = static_cast<float>(h.table()->SW), sh = static_cast<float>(h.table()->SH);
    // The small tolerance allows for float rounding only; an element one pixel off fails.
    EXPECT_NEAR(e->rect.x, f.x * sw, 0.01f) << what;
    EXPECT_NEAR(e->rect.y, f.y * sh, 0.01f) << what;
    EXPECT_NEAR(e->rect.w, f.w * sw, 0.01f) << what;
    EXPECT_NEAR(e->rect.h, f.h * sh, 0.01f) << what;
  }

  // The window frame is drawn in the window look before anything else of the window.
  const Element* Frame() {
    // Finds the first element whose style starts with the prefix, or null if the frame drew no
    // window. Unlike h.Frame(), this runs nothing.
    for (const Element& e : h.gui.elements())
      if (e.style.rfind("window_type_", 0) == 0) return &e;
    return nullptr;
  }
};

TEST_F(DealWindows, EachStateShowsItsWindowInBothLayouts) {
  for (int layout : {0, 1}) {
    for (const WindowCase& w : kWindows) {
      Show(w.state, layout);
      const std::string name = "state " + std::to_string(static_cast<int>(w.state)) + " layout " + std::to_string(layout);
      for (const Shown& s : w.shown) {
        // Portrait uses its own wording where the row gives one, otherwise the landscape text.
        const Element* e = h.gui.Find(layout == 1 && s.portrait_text != nullptr ? s.portrait_text : s.text);
        ExpectAt(e, layout == 0 ? s.landscape : s.portrait, name + ": " + s.text);
        // ExpectAt has already reported a missing element; going on would read its font size
        // through null.
        if (e == nullptr) continue;
        // Font sizes are cut to whole pixels and scale with the height in landscape and the width
        // in portrait: 0.033 of 640 is 21.12, so 21, and 0.04 of 480 is 19.2, so 19.
        const int font = layout == 0 ? static_cast<int>(640 * s.font_landscape_of_sh)
                                     : static_cast<int>(480 * s.font_portrait_of_sw);
        EXPECT_EQ(e->font_size, font) << name << ": " << s.text;
      }
      // The New Deal button and the Your Turn label stand on the bare table; the other states of
      // kWindows have a frame.
      const bool framed = w.state != PlayState::NewDeal && w.state != PlayState::GameOn;
      EXPECT_EQ(Frame() != nullptr, framed) << name;
      if (framed) ExpectAt(Frame(), layout == 0 ? Frac{0.3f, 0.27f, 0.4f, 0.45f} : Frac{0.22f, 0.3f, 0.56f, 0.4f}, name);
    }
  }
}

// The reason a deal was thrown in is kept in English in the store, and shown
// in the person's language, with the names and numbers it holds, laid out
// for the window it is shown in.
TEST_F(DealWindows, TheThrownInReasonIsShownTranslatedAndStaysEnglishInTheTable) {
  // Declared before the scope that uses it, so it is destroyed after it.
  headless::TestCatalogue catalogue;
  const platform::CatalogueScope scope(catalogue);
  struct Case {
    const char* stored;
    int layout;
    std::string shown;
  };
  // The stored line breaks need not match the layout: the one-line reason is broken for portrait,
  // and the one stored in two lines is joined for landscape. The name or the sum goes into {1} and
  // the minimum of 10 into {2}.
  const Case cases[] = {
      {"West has no spade", 0, platform::Fill(platform::Pseudo("{1} has no spade"), "West")},
      {"West has no spade", 1, platform::Fill(platform::Pseudo("{1}\nhas no spade"), "West")},
      {"Ann\nhas all four aces", 0, platform::Fill(platform::Pseudo("{1} has all four aces"), "Ann")},
      {"Total Call: 2+2+1+3=8\nThe total call is less than 10", 1,
       platform::Fill(platform::Pseudo("Total Call:\n{1}\nThe total call is less\nthan {2}"), "2+2+1+3=8", "10")},
      // A text the game never wrote (a store from elsewhere) is shown as it is.
      {"Tout le monde passe", 0, "Tout le monde passe"},
  };
  for (const Case& c : cases) {
    GameControl& t = BootFresh(c.layout);
    table_test::SetMidDeal(t, PlayState::Abandoned);
    // Must come after SetMidDeal, which writes a reason of its own.
    t.abandoned_text = c.stored;
    h.Frame();
    EXPECT_TRUE(h.gui.Shows(c.shown)) << c.stored;
    // Drawing translates a copy; the table's own text stays as stored.
    EXPECT_EQ(t.abandoned_text, c.stored);
  }
}

TEST_F(DealWindows, DialogsAskTheirQuestionOverAShade) {
  for (int layout : {0, 1}) {
    for (const Question& q : kQuestions) {
      Show(q.state, layout);
      const Element* e = h.gui.Find(layout == 0 ? q.landscape : q.portrait);
      ExpectAt(e, layout == 0 ? q.landscape_rect : q.portrait_rect, layout == 0 ? q.landscape : q.portrait);
      const Element* shade = h.gui.FindStyle("black_style");
      ASSERT_NE(shade, nullptr);
      // The shade is measured against the whole screen and not the layout area, unlike the
      // elements that ExpectAt checks.
      EXPECT_FLOAT_EQ(shade->rect.w, static_cast<float>(h.gui.screen_width()));
      EXPECT_FLOAT_EQ(shade->rect.h, static_cast<float>(h.gui.screen_height()));
      EXPECT_TRUE(h.gui.FindButton("Yes") && h.gui.FindButton("No"));
    }
  }
}

TEST_F(DealWindows, YourTurnOnlyWhileThePersonIsToPlayAndNothingDuringTheCollection) {
  GameControl& t = Show(PlayState::GameOn, 0);
  // SetMidDeal leaves the person to play, so the label must go once another seat has the turn.
  t.current_player = 3;
  h.Frame();
  EXPECT_FALSE(h.gui.Shows("Your Turn"));
  t.mPlayState = PlayState::Grab;
  h.Frame();
  EXPECT_EQ(Frame(), nullptr);
  EXPECT_EQ(h.gui.FindButton("OK"), nullptr);
}

TEST_F(DealWindows, NewDealDealsAndSaves) {
  GameControl& t = Boot();
  ASSERT_TRUE(h.Press("New Deal"));
  EXPECT_EQ(t.mPlayState, PlayState::BidOn);
  // The deck's back is put aside at x = 20 once the cards are dealt.
  EXPECT_EQ(Obj("card_back").position, (platform::Vec3{20, 0, 0}));
  EXPECT_EQ(h.prefs.GetInt("SAVE_GAME_FLAG"), 1);
  // 1 is PlayState::BidOn, so the save is made after the state has moved on to the calls.
  EXPECT_EQ(h.prefs.GetInt("CUR_PLAYSTATE"), 1);
  EXPECT_EQ(h.prefs.GetInt("PLAYER1_CARDS_SIZE"), 13);
  EXPECT_EQ(h.audio.played.back(), platform::Clip::NewDeal);
}

TEST_F(DealWindows, InfoOkStartsPlayWithTheFirstCaller) {
  GameControl& t = Show(PlayState::InfoWindow, 0);
  // The leader and the current player are set apart, so the check below shows that OK hands the
  // turn to first_player.
  t.first_player = 3;
  t.current_player = 1;
  ASSERT_TRUE(h.Press("OK"));
  EXPECT_EQ(t.mPlayState, PlayState::GameOn);
  EXPECT_EQ(t.current_player, 3);
  EXPECT_TRUE(t.board_info_show);
  // 5 is PlayState::GameOn.
  EXPECT_EQ(h.prefs.GetInt("CUR_PLAYSTATE"), 5);
  EXPECT_EQ(h.prefs.GetInt("BOARD_INFO_SHOW"), 1);
}

TEST_F(DealWindows, WrongMoveWithAnUnknownKindShowsNoReason) {
  GameControl& t = Show(PlayState::WrongWindow, 0);
  // 7 is a kind that has no reason text; the window must still draw.
  t.wrong_window_type = 7;
  h.Frame();
  // Counts labels whose top lies between 256 and 320, where a reason would stand. The title at
  // 0.36 of 640, about 230, is above that band, so it is not counted.
  int labels = 0;
  for (const Element& e : h.gui.elements())
    if (e.kind == ElementKind::Label && e.style == "text_style" && e.rect.y > 0.4f * 640 && e.rect.y < 0.5f * 640)
      ++labels;
  EXPECT_EQ(labels, 0);
}

// The bubble of one computer player: its place in each layout and the style that draws it.
struct CallingCase {
  int bidder;
  Frac bubble_landscape, bubble_portrait;
  const char* style;
};

TEST_F(DealWindows, CallingShowsTheThinkingBubbleAndNoEmptyBox) {
  const CallingCase cases[] = {
      {2, {0.69f, 0.2f, 0.18f, 0.11f}, {0.3f, 0.39f, 0.42f, 0.07f}, "think1_style"},
      {3, {0.27f, 0.095f, 0.18f, 0.11f}, {0.0f, 0.195f, 0.4f, 0.07f}, "think1_style"},
      {4, {0.13f, 0.2f, 0.18f, 0.11f}, {0.28f, 0.39f, 0.42f, 0.07f}, "think2_style"},
  };
  for (int layout : {0, 1}) {
    for (const CallingCase& c : cases) {
      GameControl& t = BootFresh(layout);
      h.Press("New Deal");
      // With the first and the current caller the same, the round of calls is just beginning, and
      // the bubble belongs to this seat.
      t.first_bidder = t.current_bidder = c.bidder;
      // A call of 0 stands for not having called yet, so no box and no "0" may appear.
      t.player1_bid = t.player2_bid = t.player3_bid = t.player4_bid = 0;
      h.Frame();
      const Element* bubble = h.gui.FindStyle(c.style);
      ExpectAt(bubble, layout == 0 ? c.bubble_landscape : c.bubble_portrait, c.style);
      const Element* thinking = h.gui.Find("Thinking...");
      ASSERT_NE(thinking, nullptr);
      // Within the cloud's round body, clear of its edge and of its trail of puffs.
      const platform::Rect& in = thinking->rect;
      const platform::Rect& cloud = bubble->rect;
      // The text has to keep a tenth of the width free at both sides and stay in the upper 70% of
      // the height. For a landscape cloud 70.4 high that puts its lower edge at most 49.3 below
      // the cloud's top.
      EXPECT_GE(in.x, cloud.x + 0.1f * cloud.w);
      EXPECT_LE(in.x + in.w, cloud.x + 0.9f * cloud.w);
      EXPECT_GE(in.y, cloud.y);
      EXPECT_LE(in.y + in.h, cloud.y + 0.7f * cloud.h);
      // 0.035 of 640 is 22.4 and 0.045 of 480 is 21.6, cut to 22 and 21.
      EXPECT_EQ(thinking->font_size, layout == 0 ? static_cast<int>(0.035f * 640) : static_cast<int>(0.045f * 480));
      // Nobody has called yet: no call box stands empty.
      EXPECT_EQ(h.gui.FindStyle("bidbox1_style"), nullptr);
      EXPECT_EQ(h.gui.FindStyle("bidbox2_style"), nullptr);
      EXPECT_FALSE(h.gui.Shows("0"));
    }
  }
}

TEST_F(DealWindows, CallsAppearInTheirBoxes) {
  GameControl& t = Boot();
  h.Press("New Deal");
  t.first_bidder = t.current_bidder = 1;
  // These calls are written straight into the table while it is the person's turn, so a box
  // depends on its player having a call and not on whose turn it is.
  t.player4_bid = 6;
  t.player3_bid = 11;
  h.Frame();
  ExpectAt(h.gui.Find("6"), {0.035f, 0.618f, 0.085f, 0.065f}, "player 4's call");
  ExpectAt(h.gui.Find("11"), {0.542f, 0.13f, 0.085f, 0.065f}, "player 3's call");
  EXPECT_EQ(h.gui.Find("6")->font_size, static_cast<int>(0.035f * 640));
  ASSERT_NE(h.gui.FindStyle("bidbox1_style"), nullptr);
  ExpectAt(h.gui.FindStyle("bidbox1_style"), {0.035f, 0.605f, 0.085f, 0.075f}, "player 4's box");
  // The second argument asks for a further element of the same style. Players 2 and 4 share
  // bidbox1_style, so null here means that only player 4's box was drawn.
  EXPECT_EQ(h.gui.FindStyle("bidbox1_style", 1), nullptr) << "player 2 has not called: no box of its own yet";
  ExpectAt(h.gui.FindStyle("bidbox2_style"), {0.537f, 0.13f, 0.09f, 0.065f}, "player 3's box");
  EXPECT_EQ(h.gui.FindStyle("think1_style"), nullptr) << "no bubble while the person calls";
  EXPECT_EQ(h.gui.FindStyle("think2_style"), nullptr);
}

TEST_F(DealWindows, SideOffNoticeInBothLayouts) {
  struct Case {
    std::array<int, 4> off;
    std::vector<std::string> landscape;
    std::string portrait;
  };
  // Landscape has one notice for players 1 and 2 on the right and one for players 3 and 4 on the
  // left, so two marked players share a notice only when they are on the same side. Portrait names
  // all marked players in a single line.
  const Case cases[] = {
      {{0, 1, 0, 1}, {"Side Off\nNorth", "Side Off\nSouth"}, "Side Off:  North, South"},
      {{1, 1, 0, 0}, {"Side Off\nEast\nNorth"}, "Side Off:  East, North"},
      {{0, 0, 1, 0}, {"Side Off\nWest"}, "Side Off:  West"},
      {{0, 0, 0, 0}, {}, ""},
  };
  for (const Case& c : cases) {
    for (int layout : {0, 1}) {
      GameControl& t = BootFresh(layout);
      h.Press("New Deal");
      // Written after the New Deal press, because dealing sets these flags from the real hands.
      std::tie(t.player1_side_off, t.player2_side_off, t.player3_side_off, t.player4_side_off) =
          std::tie(c.off[0], c.off[1], c.off[2], c.off[3]);
      h.Frame();
      int notices = 0;
      for (const Element& e : h.gui.elements())
        if (e.text.rfind("Side Off", 0) == 0) ++notices;
      if (layout == 0) {
        EXPECT_EQ(notices, static_cast<int>(c.landscape.size()));
        for (const std::string& text : c.landscape) EXPECT_TRUE(h.gui.Shows(text)) << text;
        // The right notice is listed first, so front() is its text whenever player 2 is marked,
        // and back() is the left one's whenever player 3 is.
        if (c.off[1] == 1) ExpectAt(h.gui.Find(c.landscape.front()), {0.73f, 0.345f, 0.1f, 0.1f}, "right pair");
        if (c.off[2] == 1) ExpectAt(h.gui.Find(c.landscape.back()), {0.17f, 0.345f, 0.1f, 0.1f}, "left pair");
      } else {
        EXPECT_EQ(notices, c.portrait.empty() ? 0 : 1);
        if (!c.portrait.empty()) {
          ExpectAt(h.gui.Find(c.portrait), {0.34f, 0.715f, 0.64f, 0.06f}, c.portrait);
          EXPECT_EQ(h.gui.Find(c.portrait)->font_size, static_cast<int>(0.035f * 480));
        }
      }
    }
  }
}

TEST_F(DealWindows, ForfeitCountsALossAndStartsAFreshTable) {
  GameControl& t = Show(PlayState::NewGame, 0);
  // The state that No goes back to, checked just below.
  t.playSaveState = PlayState::GameOn;
  t.Save();
  ASSERT_TRUE(h.Press("No"));
  EXPECT_EQ(t.mPlayState, PlayState::GameOn);

  // No has closed the question, so it is opened again for Yes.
  t.mPlayState = PlayState::NewGame;
  t.player1_total_score = 9;
  // Only the old loss total is set, with no count of games played. The forfeit makes it 5, and
  // games played comes out as those four losses plus this one, while the losing streak starts at 1
  // because it does not take the old losses in.
  h.prefs.SetInt("TOTAL_LOSE", 4);
  ASSERT_TRUE(h.Press("Yes"));
  EXPECT_EQ(h.prefs.GetInt("TOTAL_LOSE"), 5);
  // Also a game played and not won: an earlier build's four losses and this one.
  EXPECT_EQ(h.prefs.GetInt("GAMES_PLAYED"), 5);
  EXPECT_EQ(h.prefs.GetInt("GAMES_WON"), 0);
  EXPECT_EQ(h.prefs.GetInt("LOSE_STREAK"), 1);
  EXPECT_EQ(h.prefs.GetInt("LONGEST_LOSE_STREAK"), 1);
  EXPECT_EQ(h.prefs.GetInt("SAVE_GAME_FLAG"), 0);
  // Yes builds the table scene anew, so from here the table is read through h.table() and no
  // longer through `t`, which was bound to the earlier one.
  ASSERT_NE(h.table(), nullptr);
  EXPECT_EQ(h.table()->player1_total_score, 0) << "the table scene was built afresh";
  EXPECT_EQ(h.table()->mPlayState, PlayState::NewDeal);
  EXPECT_EQ(h.table()->save_game_flag, 0);
}

TEST_F(DealWindows, DecliningTheSavedGameDiscardsIt) {
  // Set before Boot, which then opens the table in the SaveGame state.
  h.prefs.SetInt("SAVE_GAME_FLAG", 1);
  GameControl& t = Boot();
  ASSERT_EQ(t.mPlayState, PlayState::SaveGame);
  ASSERT_TRUE(h.Press("No"));
  EXPECT_EQ(t.mPlayState, PlayState::NewDeal);
  EXPECT_EQ(t.save_game_flag, 0);
  EXPECT_EQ(h.prefs.GetInt("SAVE_GAME_FLAG"), 0);
  // Boot and not BootFresh, which would clear the flag itself and so hide whether No had done it.
  GameControl& again = Boot();
  EXPECT_EQ(again.mPlayState, PlayState::NewDeal) << "leaving and returning offers nothing";
}

TEST_F(DealWindows, NextPreparesTheNextDeal) {
  GameControl& t = Show(PlayState::GameFinished, 0);
  // The next deal's first caller is one seat on, so 2 becomes 3.
  t.first_bidder = 2;
  ASSERT_TRUE(h.Press("Next"));
  EXPECT_EQ(t.mPlayState, PlayState::NewDeal);
  EXPECT_EQ(t.first_bidder, 3);
  // SetMidDeal's highest total is 17, which does not end the game.
  EXPECT_EQ(t.mGameState, GameState::OnGoing) << "no total reached the target";
  EXPECT_EQ(h.prefs.GetInt("CUR_PLAYSTATE"), 0);
  // The table is saved again between deals, so leaving now still offers the game on return.
  EXPECT_EQ(h.prefs.GetInt("SAVE_GAME_FLAG"), 1);
}

}  // namespace
