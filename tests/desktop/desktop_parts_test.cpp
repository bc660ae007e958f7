// The small pieces of the desktop program: its command line, the layout pinned
// for one run, addresses of the rules page and notices shown over the game.
#include <gtest/gtest.h>

#include "platform/desktop/desktop_system.h"
#include "platform/desktop/options.h"
#include "platform/desktop/pinned_prefs.h"
#include "platform/headless/memory_prefs.h"
#include "platform/headless/recording_gui.h"

namespace {

using desktop::Options;
using desktop::ParseOptions;

// Each row pairs a command line with a function that looks at the parsed options. The loop asks
// for an empty error text and then runs the row's check. Both are EXPECT checks, so one bad row
// does not keep the rest from being tried.
TEST(OptionsTest, GoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*check)(const Options&);
  };
  // A flag may be repeated, and a value may follow its option after a space or an equals sign. The
  // equals sign also lets a value begin with dashes: "--data-dir=--demo" gives the folder
  // "--demo", while the table of bad lines refuses the same two words set apart. The long seed is
  // 2^64 - 1, the largest a 64-bit unsigned number holds.
  const Case cases[] = {
      {{}, [](const Options& o) {
         // -1 means that no layout was asked for, which keeps it apart from the 1 that --portrait
         // gives.
         EXPECT_EQ(o.orientation, -1);
         EXPECT_FALSE(o.seed.has_value());
         EXPECT_EQ(o.frames, 0);
       }},
      {{"--portrait"}, [](const Options& o) { EXPECT_EQ(o.orientation, 1); }},
      {{"--portrait", "--portrait"}, [](const Options& o) { EXPECT_EQ(o.orientation, 1); }},
      {{"--data-dir=--demo"}, [](const Options& o) { EXPECT_EQ(o.data_dir, "--demo"); }},
      {{"--seed", "42"}, [](const Options& o) { EXPECT_EQ(o.seed, 42u); }},
      {{"--seed=18446744073709551615"}, [](const Options& o) { EXPECT_EQ(o.seed, 18446744073709551615u); }},
      {{"--data-dir", "/tmp/a b", "--fullscreen"}, [](const Options& o) {
         EXPECT_EQ(o.data_dir, "/tmp/a b");
         EXPECT_TRUE(o.fullscreen);
       }},
      {{"--screenshot", "x.png"}, [](const Options& o) {
         EXPECT_EQ(o.screenshot, "x.png");
         // The ten frames are a default: the next row adds "--frames 3" to a screenshot and gets
         // 3.
         EXPECT_EQ(o.frames, 10) << "a screenshot alone waits ten frames";
       }},
      {{"--screenshot=x.png", "--frames", "3"}, [](const Options& o) { EXPECT_EQ(o.frames, 3); }},
      {{"--write-icon", "icon.png"}, [](const Options& o) { EXPECT_EQ(o.write_icon, "icon.png"); }},
      {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {{"--version"}, [](const Options& o) { EXPECT_TRUE(o.version); }},
      {{"--renderer", "software"}, [](const Options& o) { EXPECT_EQ(o.renderer, desktop::RendererKind::Software); }},
      {{"--renderer=gl"}, [](const Options& o) { EXPECT_EQ(o.renderer, desktop::RendererKind::OpenGL); }},
  };
  for (const Case& c : cases) {
    const auto result = ParseOptions(c.args);
    EXPECT_EQ(result.error, "");
    c.check(result.options);
  }
}

TEST(OptionsTest, BadCommandLinesNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  // A word beginning with dashes is not taken as the value of the option before it, so
  // "--screenshot --frames 3" is blamed on --screenshot. The two layouts exclude each other, and
  // the message names them in the same order whichever came first.
  const Case cases[] = {
      {{"--colour"}, "'--colour'"},
      {{"-x"}, "'-x'"},
      {{"--seed"}, "'--seed'"},
      {{"--seed", "twelve"}, "'--seed'"},
      {{"--seed", "-1"}, "'--seed'"},
      {{"--frames", "0"}, "'--frames'"},
      {{"--frames", "2x"}, "'--frames'"},
      {{"--data-dir="}, "'--data-dir'"},
      {{"--portrait=1"}, "'--portrait'"},
      {{"--screenshot"}, "'--screenshot'"},
      {{"--data-dir", "--demo"}, "'--data-dir'"},
      {{"--screenshot", "--frames", "3"}, "'--screenshot'"},
      {{"--portrait", "--landscape"}, "'--landscape' and '--portrait'"},
      {{"--landscape", "--portrait"}, "'--landscape' and '--portrait'"},
      {{"--renderer", "vulkan"}, "'--renderer'"},
      {{"--renderer"}, "'--renderer'"},
  };
  for (const Case& c : cases) {
    const auto result = ParseOptions(c.args);
    // Looks for the quoted name anywhere in the message, so the wording around it may change. An
    // empty error fails here too, because nothing can be found in it.
    EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
    // The message has to fit on one line.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
  }
}

TEST(PinnedPrefsTest, PinnedLayoutIsSeenButNeverWritten) {
  headless::MemoryPrefs store;
  store.SetInt("ORIENTATION_FLAG", 0);
  desktop::PinnedPrefs prefs(store, "ORIENTATION_FLAG", 1);
  EXPECT_EQ(prefs.GetInt("ORIENTATION_FLAG", 0), 1);
  EXPECT_TRUE(prefs.HasKey("ORIENTATION_FLAG"));
  prefs.SetInt("MUSIC_FLAG", 1);  // other keys pass through
  EXPECT_EQ(store.GetInt("MUSIC_FLAG", 0), 1);
  // The fallback 7 is neither the stored 0 nor the pinned 1, so getting 0 proves the key is still
  // there with its old value.
  EXPECT_EQ(store.GetInt("ORIENTATION_FLAG", 7), 0) << "the stored choice is untouched";
}

TEST(PinnedPrefsTest, ThePersonsOwnSwitchTakesOver) {
  headless::MemoryPrefs store;
  desktop::PinnedPrefs prefs(store, "ORIENTATION_FLAG", 1);
  // Pinning alone writes nothing to the store.
  EXPECT_FALSE(store.HasKey("ORIENTATION_FLAG"));
  prefs.SetInt("ORIENTATION_FLAG", 0);  // the layout button on the home screen
  // Writing the pinned key ends the pin: 0 comes back instead of 1, and the fallback 5 shows that
  // it was read from a key that exists.
  EXPECT_EQ(prefs.GetInt("ORIENTATION_FLAG", 5), 0);
  EXPECT_EQ(store.GetInt("ORIENTATION_FLAG", 5), 0);
}

TEST(SystemTest, FileUrlsEscapeWhatAnAddressCannotHold) {
  EXPECT_EQ(desktop::FileUrl("/usr/share/tarrowin/rules.html"), "file:///usr/share/tarrowin/rules.html");
  // Slashes stay, and other special characters become percent escapes byte by byte: ë is two bytes
  // in UTF-8, hence %C3%AB. A bare # would start a fragment and a bare % an escape.
  EXPECT_EQ(desktop::FileUrl("/home/zoë/my games/#1%.html"), "file:///home/zo%C3%AB/my%20games/%231%25.html");
}

TEST(SystemTest, RulesPagePrefersTheEnvironmentThenThePageFound) {
  EXPECT_EQ(desktop::RulesUrlFrom("https://example.org/rules", "/usr/share/tarrowin/rules.html"),
            "https://example.org/rules");
  // An empty variable counts the same as one that is not set.
  EXPECT_EQ(desktop::RulesUrlFrom("", "/usr/share/tarrowin/rules.html"), "file:///usr/share/tarrowin/rules.html");
  EXPECT_EQ(desktop::RulesUrlFrom(nullptr, ""), "");
  EXPECT_FALSE(desktop::DesktopSystem(1).OpenUrl("")) << "no page found is nothing opened";
}

TEST(SystemTest, NoticesShowOneAfterAnotherForFourSecondsEach) {
  desktop::DesktopSystem system(1);
  headless::RecordingGui gui;
  system.Notify("The saved game could not be read.");
  system.Notify("");  // nothing to say: nothing shown
  system.Notify("Second");
  // Draws one frame lasting `elapsed` seconds and gives back the first text in it, or an empty
  // string when no notice was drawn.
  auto shown = [&](float elapsed) {
    gui.BeginPass(1280, 640);
    system.DrawNotices(gui, 1280, 640, elapsed);
    gui.EndPass();
    return gui.Texts().empty() ? std::string() : gui.Texts().front();
  };
  // Each frame shows the notice, then counts that frame's time off it.
  EXPECT_EQ(shown(1.0f), "The saved game could not be read.");
  // The first notice has used 3.9 seconds after this frame, so the next one still shows it and
  // takes it to 4.1. "Second" then starts with four seconds of its own, and 1.0 + 3.0 uses them up
  // exactly.
  EXPECT_EQ(shown(2.9f), "The saved game could not be read.");
  EXPECT_EQ(shown(0.2f), "The saved game could not be read.");
  EXPECT_EQ(shown(1.0f), "Second");
  EXPECT_TRUE(system.showing_notice());
  EXPECT_EQ(shown(3.0f), "Second");
  EXPECT_EQ(shown(0.1f), "");
  EXPECT_FALSE(system.showing_notice());
}

TEST(SystemTest, SameSeedSameDraws) {
  desktop::DesktopSystem a(77), b(77);
  // The two systems draw in turn, so this also needs each to keep its own generator state.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.random().Range(0, 52), b.random().Range(0, 52));
}

}  // namespace
