/*
 * Draws the game-over pages of a stand-alone controller through the recording GUI and checks their
 * order, buttons, texts and layout. Two flags in the controller choose the page: the level-up
 * message goes before the achievement message, and with neither set the results are shown. A press
 * is queued first and takes effect in the next pass, which may change those flags, book points and
 * unlocks, or request a scene. A requested scene is loaded only by a further engine frame. Layouts
 * are checked at 1280 x 640 and 480 x 960.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/PlayGamesControl.h"
#include "Script/Scenes.h"
#include "tests/career/career_table.h"

namespace {

using headless::Element;
using headless::ElementKind;

// The game-over pages of a controller of our own, drawn through the recording GUI.
struct GameOverTable : CareerTable {
  // The base constructor has already sized the award lists, which the pages' buttons index when
  // they look for unlocks. Here the screen is set up by hand, and each style gets the name by
  // which the recording GUI finds it.
  explicit GameOverTable(bool portrait = false) {
    h.Boot(kHomeScene);  // a running engine, so that a requested scene load can be carried out
    g.orientation_value = portrait ? 1 : 0;
    g.SW = portrait ? 480 : 1280;
    g.SH = portrait ? 960 : 640;
    g.mGameState = GameState::GameOver;
    // Only the first entry spells out std::pair. The element type of the list is deduced from it,
    // and the remaining braces are converted to that type.
    for (auto [style, name] : {std::pair{&g.congra_style, "congra_style"}, {&g.game_over_style, "game_over_style"},
                               {&g.winner_style_1, "winner_style_1"}, {&g.winner_style_2, "winner_style_2"},
                               {&g.winner_style_3, "winner_style_3"}, {&g.loser_style, "loser_style"},
                               {&g.next_style, "next_style"}, {&g.leader_style, "leader_style"},
                               {&g.achive_style, "achive_style"}, {&g.store_style, "store_style"},
                               {&g.back_style, "back_style"}, {&g.text_style, "text_style"}})
      style->name = name;
  }

  // One complete drawing of the current page. The Find and Shows calls in the tests read what such
  // a pass recorded, so a change to the controller is visible only after another pass.
  void Pass() {
    h.gui.BeginPass(g.SW, g.SH);
    g.GameOverScreens();
    h.gui.EndPass();
  }
  // The press has to be queued before the pass, since a button of this GUI reports its click while
  // it is being drawn. The result is false when the page drew no button of that style.
  bool Press(const char* style) {
    h.gui.PressStyle(style);
    Pass();
    return h.gui.last_press_found();
  }
  // The scene a button asked for, once the engine has loaded it; -1 when none was asked for.
  int LoadedScene() {
    // The load is only pending after the press, and the frame carries it out. The controller under
    // test belongs to the fixture and not to the scene, so it can still be read afterwards.
    if (!h.engine.scene_load_pending()) return -1;
    h.Frame();
    return h.engine.scene_index();
  }

  // Names the page by something only it draws: the results by their heading style, the messages by
  // their text. The prefix "You have reached level " is 23 characters long, so substr(23) leaves
  // just the number, as in "level 4".
  std::string Page() {
    if (h.gui.FindStyle("game_over_style")) return "results";
    if (h.gui.Shows("You unlocked an achievement")) return "achievement";
    for (const auto& text : h.gui.Texts())
      if (text.rfind("You have reached level ", 0) == 0) return "level " + text.substr(23);
    return "none";
  }

  // Walks the chain by the next button from the page shown now to the new table.
  std::vector<std::string> WalkChain() {
    std::vector<std::string> pages;
    // The longest chain has three pages, so five steps are ample, and the limit ends the loop even
    // if the next button never leads to a scene.
    for (int step = 0; step < 5; ++step) {
      Pass();
      pages.push_back(Page());
      EXPECT_TRUE(Press("next_style")) << "no next button on the " << pages.back() << " page";
      if (h.engine.scene_load_pending()) {
        pages.push_back("scene " + std::to_string(LoadedScene()));
        break;
      }
    }
    return pages;
  }

  // A missing element is reported without ending the test, because gtest's fatal assertions need a
  // function returning void. The empty element then stands in, so that callers can go on reading a
  // rectangle.
  const Element& Drawn(const char* style) {
    const Element* e = h.gui.FindStyle(style);
    EXPECT_NE(e, nullptr) << style << " is not drawn";
    static const Element none{};
    return e ? *e : none;
  }
};

// The tolerance absorbs the rounding of float products such as 217.6. A failure is reported at
// these lines, so the caller has to be found from the test's name.
void ExpectRect(const platform::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.w, w, 0.01f);
  EXPECT_NEAR(r.h, h, 0.01f);
}

// ---------------------------------------------------------------------------
// The chain of pages
// ---------------------------------------------------------------------------

struct ChainCase {
  bool level_up;
  bool unlock;
  std::vector<std::string> pages;
};

// The parameterized cases are registered as Combinations/PageChain, so the plain tests of the
// PageChain suite below do not clash with them.
class PageChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(PageChain, ByTheNextButton) {
  const ChainCase c = GetParam();
  GameOverTable t;
  t.g.my_level = 1;
  // Level 2 starts at 200 points, so 200 brings a level-up and 150 does not. In the unlock case
  // without a level-up, the 100 points for the award make 250, yet the expected chain has no level
  // page.
  t.g.my_progress = c.level_up ? 200 : 150;
  if (c.unlock) t.g.award_count[GameControl::N_GAIN] = 10;

  EXPECT_EQ(t.WalkChain(), c.pages);
  EXPECT_FALSE(t.g.level_changed_flag);
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, PageChain,
    ::testing::Values(ChainCase{false, false, {"results", "scene 1"}},
                      ChainCase{true, false, {"results", "level 2", "scene 1"}},
                      ChainCase{false, true, {"results", "achievement", "scene 1"}},
                      ChainCase{true, true, {"results", "level 2", "achievement", "scene 1"}}));

TEST(PageChain, AHeroLevelUnlocksItsAchievementOnTheWay) {
  GameOverTable t;
  // The award's 100 points come on top of these, which gives the 5100 checked below.
  t.g.my_progress = 5000;  // level 6 straight from level 1
  t.WalkChain();
  EXPECT_EQ(t.g.my_level, 6);
  EXPECT_EQ(t.Stored(keys::MY_LEVEL), 6);
  // Level 5 or more unlocks the hero on the way: the level-up is followed by the achievement.
  EXPECT_EQ(t.g.award_flag[GameControl::B_HERO], 1);
  EXPECT_EQ(t.g.my_progress, 5100);
}

TEST(PageChain, TheLevelUpPageShowsTheNewLevel) {
  GameOverTable t;
  t.g.my_progress = 1200;
  t.Pass();
  t.Press("next_style");
  // The pass that took the press had begun on the results page, so the new page is read from a
  // fresh one.
  t.Pass();
  EXPECT_EQ(t.Page(), "level 4");
  EXPECT_TRUE(t.g.level_changed_flag);
  EXPECT_TRUE(t.h.gui.FindStyle("congra_style"));
}

// The leaderboard or achievements button books the level change and the unlock
// at once, and the next button then has nothing new to announce.
TEST(PageChain, AButtonThatAlreadyFoundThemSkipsTheMessages) {
  for (const char* button : {"leader_style", "achive_style"}) {
    GameOverTable t;
    t.g.my_progress = 200;
    t.g.award_count[GameControl::N_GAIN] = 10;
    t.Pass();
    ASSERT_TRUE(t.Press(button)) << button;
    EXPECT_EQ(t.g.my_level, 2) << button;
    EXPECT_EQ(t.g.award_flag[GameControl::N_GAIN], 1) << button;
    EXPECT_EQ(t.g.my_progress, 300) << button;
    // This still reads the pass that took the press. The walk below draws anew and shows that no
    // message page was queued.
    EXPECT_EQ(t.Page(), "results") << button;

    EXPECT_EQ(t.WalkChain(), (std::vector<std::string>{"results", "scene 1"})) << button;
  }
}

TEST(PageChain, BackReturnsHomeFromEveryPage) {
  for (int page = 0; page < 3; ++page) {
    GameOverTable t;
    // Setting a flag directly opens its page without earning anything: page 0 is the results, 1
    // the level-up and 2 the achievement.
    t.g.level_changed_flag = page == 1;
    t.g.got_achivement_flag = page == 2;
    t.Pass();
    ASSERT_TRUE(t.Press("back_style"));
    EXPECT_EQ(t.LoadedScene(), kHomeScene) << "page " << page;
  }
}

// ---------------------------------------------------------------------------
// The common buttons
// ---------------------------------------------------------------------------

TEST(CommonButtons, OnEveryPage) {
  for (int page = 0; page < 3; ++page) {
    GameOverTable t;
    t.g.level_changed_flag = page == 1;
    t.g.got_achivement_flag = page == 2;
    t.Pass();
    for (const char* style : {"next_style", "leader_style", "achive_style", "store_style", "back_style"}) {
      const Element* e = t.h.gui.FindStyle(style);
      ASSERT_NE(e, nullptr) << style << " on page " << page;
      EXPECT_EQ(e->kind, ElementKind::Button);
      EXPECT_EQ(e->text, "") << "icon buttons carry no caption";
    }
    EXPECT_TRUE(t.h.gui.Shows("Check out our other apps")) << "page " << page;
  }
}

TEST(CommonButtons, StoreOpensTheMakersPage) {
  GameOverTable t;
  t.Pass();
  t.Press("store_style");
  EXPECT_EQ(t.h.system.opened, (std::vector<std::string>{t.h.system.store_url}));
  // The store page is opened through the system, so no scene is requested and the game-over page
  // stays.
  EXPECT_EQ(t.LoadedScene(), -1);
}

TEST(CommonButtons, WithoutAStorePageTheStoreButtonAndItsLineAreLeftOut) {
  for (int page = 0; page < 3; ++page) {
    GameOverTable t;
    t.h.system.store_url.clear();
    t.g.level_changed_flag = page == 1;
    t.g.got_achivement_flag = page == 2;
    t.Pass();
    EXPECT_EQ(t.h.gui.FindStyle("store_style"), nullptr) << "page " << page;
    EXPECT_FALSE(t.h.gui.Shows("Check out our other apps")) << "page " << page;
    EXPECT_NE(t.h.gui.FindStyle("back_style"), nullptr) << "the other buttons stay";
  }
}

TEST(CommonButtons, WithoutAGameServiceOnlyTheCareerIsUpdated) {
  GameOverTable t;
  ASSERT_EQ(t.g.playGamesControl, nullptr);
  // One win is enough to unlock this award. The button looks for unlocks even with no service to
  // show a leaderboard, and it asks for no scene.
  t.g.award_count[GameControl::F_WIN] = 1;
  t.Pass();
  t.Press("leader_style");
  EXPECT_EQ(t.g.award_flag[GameControl::F_WIN], 1);
  EXPECT_EQ(t.LoadedScene(), -1);
}

TEST(CommonButtons, SignInStartsForTheLeaderboardAndTheAchievements) {
  for (const char* button : {"leader_style", "achive_style"}) {
    GameOverTable t;
    PlayGamesControl services(t.h.platform);
    // The two controllers are linked in both directions before the button is pressed.
    services.gameControl = &t.g;
    t.g.playGamesControl = &services;
    t.Pass();
    t.Press(button);
    EXPECT_TRUE(services.mWaitingForAuth) << button;
  }
}

// ---------------------------------------------------------------------------
// The results page
// ---------------------------------------------------------------------------

TEST(ResultsPage, PlacingsInOrder) {
  GameOverTable t;
  t.g.player1_name = "Me";
  t.SetTotals(18, 22, -3, 18);
  // The order of the lines comes from this calculation, so it must run before the page is drawn.
  // The tie at 18 keeps seat 1 ahead of seat 4, and a negative total is listed like any other.
  t.g.PositionCalculation();
  t.Pass();
  EXPECT_TRUE(t.h.gui.Shows("North: 22\nMe: 18\nSouth: 18\nWest: -3"));
}

// The text depends on the layout: two lines beside the picture in landscape, one line in portrait.
// Place 0, which no finished game gives, falls to the same text and picture as fourth.
struct MedalCase {
  int my_pos;
  bool portrait;
  const char* text;
  const char* picture;
};

class Medals : public ::testing::TestWithParam<MedalCase> {};

TEST_P(Medals, PictureAndText) {
  const MedalCase c = GetParam();
  GameOverTable t(c.portrait);
  t.g.my_pos = c.my_pos;
  t.Pass();
  EXPECT_TRUE(t.h.gui.Shows(c.text));
  const Element& picture = t.Drawn(c.picture);
  EXPECT_EQ(picture.kind, ElementKind::Box);
  for (const char* other : {"winner_style_1", "winner_style_2", "winner_style_3", "loser_style"}) {
    // Compared as strings, since two equal literals need not share an address.
    if (std::string(other) == c.picture) continue;
    EXPECT_EQ(t.h.gui.FindStyle(other), nullptr) << other;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, Medals,
    ::testing::Values(MedalCase{1, false, "You win a\nGold medal", "winner_style_1"},
                      MedalCase{2, false, "You win a\nSilver medal", "winner_style_2"},
                      MedalCase{3, false, "You win a\nBronze medal", "winner_style_3"},
                      MedalCase{4, false, "Play again to\nget a medal", "loser_style"},
                      MedalCase{1, true, "You win a Gold medal", "winner_style_1"},
                      MedalCase{2, true, "You win a Silver medal", "winner_style_2"},
                      MedalCase{3, true, "You win a Bronze medal", "winner_style_3"},
                      MedalCase{4, true, "Play again to get a medal", "loser_style"},
                      MedalCase{0, true, "Play again to get a medal", "loser_style"}));

// The medal is square in both layouts; landscape centres it on the screen.
TEST(ResultsPage, TheMedalIsSquare) {
  GameOverTable landscape;
  landscape.g.my_pos = 2;
  landscape.Pass();
  ExpectRect(landscape.Drawn("winner_style_2").rect, 640 - 108.8f, 153.6f, 217.6f, 217.6f);

  GameOverTable portrait(true);
  portrait.g.my_pos = 1;
  portrait.Pass();
  // Portrait centres it as well: 153.6 + 172.8 + 153.6 = 480, the full width.
  ExpectRect(portrait.Drawn("winner_style_1").rect, 153.6f, 192, 172.8f, 172.8f);
}

TEST(ResultsPage, TheBackButtonIsMeasuredOnTheHeight) {
  GameOverTable landscape;
  landscape.Pass();
  // The side is 13% of the height in landscape, 0.13 x 640 = 83.2, and 8% in portrait, 0.08 x 960
  // = 76.8. In both, the gap to the left edge equals the gap to the bottom: 12.8 and 9.6.
  ExpectRect(landscape.Drawn("back_style").rect, 12.8f, 544, 83.2f, 83.2f);
  GameOverTable portrait(true);
  portrait.Pass();
  ExpectRect(portrait.Drawn("back_style").rect, 9.6f, 873.6f, 76.8f, 76.8f);
}

TEST(ResultsPage, LayoutInLandscape) {
  GameOverTable t;
  t.g.my_pos = 4;
  t.Pass();
  ExpectRect(t.Drawn("game_over_style").rect, 320, 89.6f, 640, 96);
  ExpectRect(t.Drawn("loser_style").rect, 486.4f, 179.2f, 307.2f, 153.6f);
  ExpectRect(t.Drawn("next_style").rect, 601.6f, 396.8f, 76.8f, 76.8f);
  // The leaderboard and achievements buttons mirror each other: 409.6 lies to the left of the one,
  // and 1280 - 793.6 - 76.8 = 409.6 to the right of the other.
  ExpectRect(t.Drawn("leader_style").rect, 409.6f, 396.8f, 76.8f, 76.8f);
  ExpectRect(t.Drawn("achive_style").rect, 793.6f, 396.8f, 76.8f, 76.8f);
  ExpectRect(t.Drawn("store_style").rect, 608, 544, 64, 64);
  const Element* placings = t.h.gui.FindStyle("text_style", 0);
  const Element* medal_text = t.h.gui.Find("Play again to\nget a medal");
  ASSERT_NE(placings, nullptr);
  ASSERT_NE(medal_text, nullptr);
  ExpectRect(placings->rect, 64, 211.2f, 256, 128);
  ExpectRect(medal_text->rect, 960, 211.2f, 256, 128);
  EXPECT_EQ(placings->font_size, 25);
  EXPECT_EQ(medal_text->font_size, 25);
  const Element* apps = t.h.gui.Find("Check out our other apps");
  ASSERT_NE(apps, nullptr);
  // The line ends where the store button begins: 499.2 + 44.8 = 544.
  ExpectRect(apps->rect, 448, 499.2f, 384, 44.8f);
  EXPECT_EQ(apps->font_size, 25);
}

TEST(ResultsPage, LayoutInPortrait) {
  GameOverTable t(true);
  t.g.my_pos = 4;
  t.Pass();
  ExpectRect(t.Drawn("game_over_style").rect, 96, 134.4f, 288, 76.8f);
  ExpectRect(t.Drawn("loser_style").rect, 144, 220.8f, 192, 153.6f);
  // Unlike in landscape, this button is not square: 62.4 is 13% of the width and 76.8 is 8% of the
  // height.
  ExpectRect(t.Drawn("next_style").rect, 208.8f, 614.4f, 62.4f, 76.8f);
  const Element* placings = t.h.gui.FindStyle("text_style", 0);
  const Element* medal_text = t.h.gui.Find("Play again to get a medal");
  ASSERT_NE(placings, nullptr);
  ASSERT_NE(medal_text, nullptr);
  ExpectRect(placings->rect, 0, 460.8f, 480, 96);
  // Both texts take the full width here, the medal's above the placings: it ends at 384 + 48 =
  // 432, before their 460.8.
  ExpectRect(medal_text->rect, 0, 384, 480, 48);
  EXPECT_EQ(placings->font_size, 24);
  EXPECT_EQ(medal_text->font_size, 24);
}

TEST(MessagePages, LayoutAndFont) {
  GameOverTable landscape;
  // The page prints the stored level as it stands. No points are set here, so drawing alone does
  // not recalculate the level.
  landscape.g.my_level = 7;
  landscape.g.level_changed_flag = true;
  landscape.Pass();
  const Element* text = landscape.h.gui.Find("You have reached level 7");
  ASSERT_NE(text, nullptr);
  ExpectRect(text->rect, 128, 211.2f, 1024, 64);
  EXPECT_EQ(text->font_size, 32);
  ExpectRect(landscape.Drawn("congra_style").rect, 320, 89.6f, 640, 96);

  GameOverTable portrait(true);
  portrait.g.got_achivement_flag = true;
  portrait.Pass();
  const Element* unlocked = portrait.h.gui.Find("You unlocked an achievement");
  ASSERT_NE(unlocked, nullptr);
  EXPECT_EQ(unlocked->font_size, 28);
  ExpectRect(portrait.Drawn("congra_style").rect, 96, 134.4f, 288, 96);
  EXPECT_EQ(portrait.h.gui.FindStyle("game_over_style"), nullptr);
}

TEST(MessagePages, TheLevelUpPageComesBeforeTheAchievementPage) {
  GameOverTable t;
  t.g.level_changed_flag = true;
  t.g.got_achivement_flag = true;
  t.Pass();
  // The controller's level was left at its initial 1, which is why the page names level 1.
  EXPECT_EQ(t.Page(), "level 1");
}

}  // namespace
