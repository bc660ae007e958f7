// The home screen: home art by layout, music on and off, credits, quit, play
// and the layout switch, played through the headless harness.
#include <gtest/gtest.h>

#include "Script/GameControl.h"
#include "Script/MenuControl.h"
#include "Script/Scenes.h"
#include "tools/harness.h"

namespace {

// Home and credits are two places in one scene: the credits lie 12 units higher and x and z stay
// the same, so the camera's position alone tells which page is in view.
constexpr platform::Vec3 kHomeView{0, 0, -10};
constexpr platform::Vec3 kCreditsView{0, 12, -10};

// Looks the menu up at each call, because loading a scene replaces its objects. Call it only while
// the home scene is loaded: the pointer is dereferenced right after the check.
MenuControl& Menu(headless::Harness& h) {
  platform::GameObject* menu = h.engine.Find("Menu");
  EXPECT_NE(menu, nullptr);
  return *menu->GetComponent<MenuControl>();
}

// The downcast is unchecked and rests on the harness giving the menu its fake source, which
// exposes the loop, clip and volume to the tests.
headless::FakeSource& Music(headless::Harness& h) {
  return static_cast<headless::FakeSource&>(*Menu(h).audio_source);
}

// False for a missing object as well as for an inactive one, so a false result alone does not
// prove that the object exists.
bool Active(headless::Harness& h, const char* name) {
  platform::GameObject* o = h.engine.Find(name);
  return o != nullptr && o->ActiveInHierarchy();
}

platform::Vec3 CameraAt(headless::Harness& h) { return h.engine.camera_object()->position; }

// Exactly one of the two home pictures shows, the one of the layout.
void ExpectLayout(headless::Harness& h, int orientation) {
  // Orientation 0 shows Home at aspect 2.0, twice as wide as high; orientation 1 shows Home2 at
  // 0.5. Both pictures are checked, so showing the two together fails as well.
  EXPECT_EQ(Active(h, "Home"), orientation == 0);
  EXPECT_EQ(Active(h, "Home2"), orientation == 1);
  EXPECT_FLOAT_EQ(h.engine.camera().aspect, orientation == 1 ? 0.5f : 2.0f);
  EXPECT_EQ(Menu(h).orientation_value, orientation);
}

TEST(HomeScreen, FirstLaunchIsLandscapeWithMusicOn) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();

  ExpectLayout(h, 0);
  EXPECT_TRUE(Menu(h).music_flag);
  EXPECT_TRUE(Music(h).IsPlaying());
  EXPECT_TRUE(Music(h).loop());
  EXPECT_EQ(Music(h).clip(), platform::Clip::HomeMusic);
  EXPECT_FLOAT_EQ(Music(h).volume(), 1.0f);
  EXPECT_EQ(CameraAt(h), kHomeView);

  EXPECT_NE(h.gui.FindButton("PLAY"), nullptr);
  // The layout button is drawn in the style of the layout in force and leads to the other one, so
  // in landscape lanscape_style is there and potrait_style is not.
  for (const char* style : {"quit_style", "lanscape_style", "credit_style", "sound_on_style"})
    EXPECT_NE(h.gui.FindStyle(style), nullptr) << style;
  EXPECT_EQ(h.gui.FindStyle("potrait_style"), nullptr);
  EXPECT_FALSE(h.engine.quit_requested());
}

TEST(HomeScreen, BackKeyClosesTheCreditsThenQuits) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();

  ASSERT_TRUE(h.PressStyle("credit_style"));
  EXPECT_TRUE(Menu(h).credit_flag);
  EXPECT_EQ(CameraAt(h), kCreditsView);
  // The press has already moved the camera and set the flag, but the credits page is recorded only
  // when another frame is drawn.
  h.Frame();
  EXPECT_TRUE(h.gui.Shows("Credits"));
  EXPECT_TRUE(h.gui.Shows(MenuControl::kCreditsText));
  EXPECT_EQ(h.gui.FindButton("PLAY"), nullptr) << "the credits page shows only itself";

  h.Back();
  EXPECT_FALSE(Menu(h).credit_flag);
  EXPECT_EQ(CameraAt(h), kHomeView);
  EXPECT_FALSE(h.engine.quit_requested()) << "the back key on the credits only closes them";

  h.Back();
  EXPECT_TRUE(h.engine.quit_requested());
}

TEST(HomeScreen, CreditsBackButtonReturnsHome) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();
  ASSERT_TRUE(h.PressStyle("credit_style"));
  h.Frame();
  ASSERT_TRUE(h.PressStyle("back_style"));
  EXPECT_FALSE(Menu(h).credit_flag);
  EXPECT_EQ(CameraAt(h), kHomeView);
  h.Frame();
  EXPECT_NE(h.gui.FindButton("PLAY"), nullptr);
}

TEST(HomeScreen, QuitButtonQuits) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();
  ASSERT_TRUE(h.PressStyle("quit_style"));
  EXPECT_TRUE(h.engine.quit_requested());
}

TEST(HomeScreen, PlayLoadsTheTable) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();
  ASSERT_TRUE(h.Press("PLAY"));
  EXPECT_EQ(h.engine.scene_index(), kTableScene);
  EXPECT_EQ(h.engine.Find("Menu"), nullptr) << "the home screen is gone";
}

TEST(HomeScreen, LayoutSwitchRewritesTheFlagEachTime) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();

  // Pressing the landscape button means leaving landscape, so it stores 1. The default of -1
  // differs from both layouts, so an entry that was not written fails the check.
  ASSERT_TRUE(h.PressStyle("lanscape_style"));
  EXPECT_EQ(h.prefs.GetInt("ORIENTATION_FLAG", -1), 1);
  ExpectLayout(h, 1);
  h.Frame();
  EXPECT_NE(h.gui.FindStyle("potrait_style"), nullptr);
  EXPECT_EQ(h.gui.FindStyle("lanscape_style"), nullptr);

  ASSERT_TRUE(h.PressStyle("potrait_style"));
  EXPECT_EQ(h.prefs.GetInt("ORIENTATION_FLAG", -1), 0);
  ExpectLayout(h, 0);

  ASSERT_TRUE(h.PressStyle("lanscape_style"));
  EXPECT_EQ(h.prefs.GetInt("ORIENTATION_FLAG", -1), 1);
  ExpectLayout(h, 1);
}

TEST(HomeScreen, TheTableStartedAfterASwitchUsesTheNewLayout) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();
  ASSERT_TRUE(h.PressStyle("lanscape_style"));
  ASSERT_TRUE(h.Press("PLAY"));
  h.Frame();
  // The table is another object with its own orientation_value, so both its field and the camera
  // must show the layout chosen on the home screen.
  ASSERT_NE(h.table(), nullptr);
  EXPECT_EQ(h.table()->orientation_value, 1);
  EXPECT_FLOAT_EQ(h.engine.camera().aspect, 0.5f);
}

TEST(HomeScreen, StoredLayoutIsShownAtLaunch) {
  struct Case {
    int stored;
    int shown;
  };
  // Only 1 is portrait, as for the table; a damaged value falls back to landscape.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.stored);
    headless::Harness h;
    // Stored before Boot, since the subject is what a launch makes of a value already there.
    h.prefs.SetInt("ORIENTATION_FLAG", c.stored);
    h.Boot(kHomeScene);
    h.Frame();
    ExpectLayout(h, c.shown);
  }
}

TEST(HomeScreen, MusicOffSurvivesARelaunchAndComesBackAtOnce) {
  // The store outlives both harnesses: the second one reads what the first wrote, which plays the
  // part of a relaunch.
  headless::MemoryPrefs store;
  {
    headless::Harness h(1, &store);
    h.Boot(kHomeScene);
    h.Frame();
    ASSERT_TRUE(h.PressStyle("sound_on_style"));
    EXPECT_FALSE(Menu(h).music_flag);
    // The flag is inverted, 1 meaning music off. The default given here and further down is the
    // opposite of the value expected, so a missing entry cannot pass.
    EXPECT_EQ(store.GetInt("MUSIC_FLAG", 0), 1);
    EXPECT_FLOAT_EQ(Music(h).volume(), 0.0f);
  }
  headless::Harness h(1, &store);
  h.Boot(kHomeScene);
  // Half a second instead of one frame, so that music starting a little late would be caught too.
  h.Advance(0.5f);
  EXPECT_FALSE(Menu(h).music_flag);
  EXPECT_FALSE(Music(h).IsPlaying()) << "a launch with the music off starts silent";
  EXPECT_NE(h.gui.FindStyle("sound_off_style"), nullptr);

  ASSERT_TRUE(h.PressStyle("sound_off_style"));
  EXPECT_EQ(store.GetInt("MUSIC_FLAG", 1), 0);
  h.Frame();
  EXPECT_TRUE(Music(h).IsPlaying());
  EXPECT_TRUE(Music(h).loop());
  EXPECT_FLOAT_EQ(Music(h).volume(), 1.0f);
}

TEST(HomeScreen, MusicTurnedOffKeepsTheLoopSilentlyRunning) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();
  ASSERT_TRUE(Music(h).IsPlaying());
  ASSERT_TRUE(h.PressStyle("sound_on_style"));
  h.Frame();
  EXPECT_TRUE(Music(h).IsPlaying());
  EXPECT_FLOAT_EQ(Music(h).volume(), 0.0f);
}

TEST(HomeScreen, AnyMusicFlagButOneIsMusicOn) {
  // Only a stored 1 turns the music off; 0, 2 and -5 all leave it on.
  for (int stored : {0, 2, -5}) {
    headless::Harness h;
    h.prefs.SetInt("MUSIC_FLAG", stored);
    h.Boot(kHomeScene);
    h.Frame();
    EXPECT_TRUE(Menu(h).music_flag) << stored;
  }
}

// Every control lies on the screen and the bottom row's buttons do not
// overlap, in both layouts, on the home page and the credits page.
TEST(HomeScreen, ControlsFitTheScreenInBothLayouts) {
  struct Case {
    int orientation, width, height;
  };
  // The sizes match the two camera aspects: 1280 by 640 and 1920 by 960 are 2.0, 480 by 960 and
  // 360 by 720 are 0.5.
  for (const Case c : {Case{0, 1280, 640}, Case{1, 480, 960}, Case{0, 1920, 960}, Case{1, 360, 720}}) {
    SCOPED_TRACE(c.width);
    headless::Harness h;
    h.prefs.SetInt("ORIENTATION_FLAG", c.orientation);
    h.SetScreen(c.width, c.height);
    h.Boot(kHomeScene);
    // The home page must come first, as the credits are reached by pressing a button on it.
    for (bool credits : {false, true}) {
      if (credits) {
        ASSERT_TRUE(h.PressStyle("credit_style"));
      }
      h.Frame();
      std::vector<platform::Rect> buttons;
      for (const headless::Element& e : h.gui.elements()) {
        EXPECT_GE(e.absolute.x, 0) << e.style << " " << e.text;
        EXPECT_GE(e.absolute.y, 0) << e.style;
        // Half a pixel is allowed for rounding at the right and bottom: on a width of 1280 an edge
        // at 1280.4 passes and one at 1281 fails.
        EXPECT_LE(e.absolute.x + e.absolute.w, c.width + 0.5f) << e.style << " " << e.text;
        EXPECT_LE(e.absolute.y + e.absolute.h, c.height + 0.5f) << e.style;
        if (e.kind == headless::ElementKind::Button) buttons.push_back(e.absolute);
      }
      // Compares each pair once, among all the buttons of the page and not just the bottom row.
      for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
          const platform::Rect& a = buttons[i];
          const platform::Rect& b = buttons[j];
          // Touching edges count as apart: a button from 0 to 100 and another starting at 100 give
          // 100 <= 100.
          const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
          EXPECT_TRUE(apart) << "buttons " << i << " and " << j << " overlap";
        }
    }
  }
}

TEST(HomeScreen, QuittingTheTableComesHome) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();
  // Switched away from the default first, so that coming home in layout 1 shows the choice was
  // kept.
  ASSERT_TRUE(h.PressStyle("lanscape_style"));
  ASSERT_TRUE(h.Press("PLAY"));
  ASSERT_EQ(h.engine.scene_index(), kTableScene);
  h.Frame();
  h.Back();  // the quit dialog
  // The dialog has to be drawn before its Yes button can be pressed.
  h.Frame();
  ASSERT_TRUE(h.Press("Yes"));
  EXPECT_EQ(h.engine.scene_index(), kHomeScene);
  h.Frame();
  EXPECT_NE(h.gui.FindButton("PLAY"), nullptr);
  ExpectLayout(h, 1);
  EXPECT_TRUE(Music(h).IsPlaying());
  // Yes leaves the table only; the program itself goes on.
  EXPECT_FALSE(h.engine.quit_requested());
}

}  // namespace
