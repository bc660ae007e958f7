// The built game run as a person or a script would run it: screenshots through
// SDL's offscreen video driver (no X server needed), a display named but not
// there, and its command line.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sqlite/folder_claim.h"
#include "platform/sqlite/sqlite_prefs.h"
#include "tests/desktop/shell_command.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using desktop_test::Outcome;

// Runs the game with no display and no sound card. In a sanitizer build the
// leak check is left out for the game: Mesa's software renderer keeps memory
// of its compiled shaders to the end, which is not the game's to free (the
// game's own code is leak-checked in the other tests, in their own process).
Outcome Tarrowin(const std::string& args, const std::string& display = "SDL_VIDEODRIVER=offscreen") {
  return desktop_test::Shell(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + display + " SDL_AUDIODRIVER=dummy TARROWIN_DATA_DIR= "
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
      "'" TARROWIN_BINARY_DIR "/tarrowin' " +
      args);
}

class ProgramTest : public test_support::ScratchFolderTest {
 protected:
  ProgramTest() : ScratchFolderTest("tarrowin-desktop-") {}
  std::string Path(const char* name) const { return (dir_ / name).string(); }
};

// A second copy of the game on a data folder in use would write its stale
// career over the first's: it is turned away before it opens the store.
TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderIsTurnedAway) {
  const std::string data = Path("data");
  sqlite_store::OpenPrefs(data)->SetInt("MY_PROGRESS", 138);
  {
    const auto first = sqlite_store::FolderClaim::Claim(data);
    ASSERT_NE(first, nullptr);
    const Outcome second = Tarrowin("--data-dir '" + data + "' --frames 2");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.output.find("another copy of the game is using the data folder " + data), std::string::npos)
        << second.output;
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << "one line: " << second.output;
    EXPECT_EQ(sqlite_store::OpenPrefs(data)->GetInt("MY_PROGRESS"), 138);
  }
  const Outcome alone = Tarrowin("--data-dir '" + data + "' --frames 2");
  EXPECT_EQ(alone.status, 0) << alone.output;
}

struct Shot {
  const char* layout;
  int width;
  int height;
};

TEST_F(ProgramTest, ScreenshotHasTheWindowsSizeAndShowsAPicture) {
  for (const char* renderer : {"gl", "software"})
  for (const Shot& shot : {Shot{"--landscape", 1280, 640}, Shot{"--portrait", 480, 960}}) {
    SCOPED_TRACE(std::string(renderer) + " " + shot.layout);
    const std::string png = Path("shot.png");
    const Outcome run = Tarrowin(std::string(shot.layout) + " --renderer " + renderer + " --data-dir '" + Path("data") +
                                 "' --seed 3 --screenshot '" + png + "' --frames 3");
    ASSERT_EQ(run.status, 0) << run.output;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << run.output;
    EXPECT_EQ(w, shot.width);
    EXPECT_EQ(h, shot.height);
    int differing = 0;
    for (int i = 1; i < w * h; ++i)
      if (pixels[3 * i] != pixels[0] || pixels[3 * i + 1] != pixels[1] || pixels[3 * i + 2] != pixels[2]) ++differing;
    stbi_image_free(pixels);
    EXPECT_GT(differing, w * h / 100) << "the picture is (nearly) one flat colour";
    EXPECT_NE(run.output.find("video driver offscreen, renderer " + std::string(renderer)), std::string::npos)
        << run.output;
  }
}

// Both renderers paint the same picture: the same home screen, pixel for pixel
// but for the edges of shapes and letters, which each rasterises its own way.
TEST_F(ProgramTest, BothRenderersPaintTheSamePicture) {
  std::vector<stbi_uc> shots[2];
  int w = 0, h = 0, channels = 0;
  const char* renderers[2] = {"gl", "software"};
  for (int i = 0; i < 2; ++i) {
    const std::string png = Path("shot.png");
    const Outcome run = Tarrowin(std::string("--landscape --renderer ") + renderers[i] + " --data-dir '" +
                                 Path("data") + "' --seed 3 --screenshot '" + png + "' --frames 3");
    ASSERT_EQ(run.status, 0) << run.output;
    stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    shots[i].assign(pixels, pixels + static_cast<std::size_t>(w) * h * 3);
    stbi_image_free(pixels);
  }
  ASSERT_EQ(shots[0].size(), shots[1].size());
  std::size_t close = 0;
  for (std::size_t p = 0; p < shots[0].size(); p += 3) {
    int worst = 0;
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(shots[0][p + k] - shots[1][p + k]));
    close += worst <= 8;
  }
  EXPECT_GT(close, shots[0].size() / 3 * 95 / 100) << "more than 5% of the pixels differ";
}

TEST_F(ProgramTest, TheMachinesRendererIsCheckedOnceAndKept) {
  const std::string data = "--data-dir '" + Path("data") + "'";
  const Outcome first = Tarrowin(data + " --frames 1");
  ASSERT_EQ(first.status, 0) << first.output;
  const Outcome again = Tarrowin(data + " --frames 1");
  ASSERT_EQ(again.status, 0) << again.output;
  // No hardware OpenGL here: Mesa's software rasteriser is found, and the cheaper renderer chosen.
  EXPECT_NE(first.output.find("renderer software"), std::string::npos) << first.output;
  EXPECT_NE(again.output.find("renderer software"), std::string::npos) << again.output;
  const Outcome asked = Tarrowin(data + " --renderer gl --frames 1");
  EXPECT_NE(asked.output.find("renderer gl"), std::string::npos) << asked.output;
}

TEST_F(ProgramTest, LayoutOptionLeavesTheStoredChoiceAlone) {
  // A portrait run over a fresh store, then a plain run: the plain one must come up in landscape.
  const std::string data = "--data-dir '" + Path("data") + "'";
  ASSERT_EQ(Tarrowin("--portrait " + data + " --frames 2").status, 0);
  const std::string png = Path("plain.png");
  ASSERT_EQ(Tarrowin(data + " --screenshot '" + png + "' --frames 2").status, 0);
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  stbi_image_free(pixels);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 640);
}

TEST_F(ProgramTest, IconIsASquarePictureWithTransparency) {
  const std::string png = Path("icon.png");
  const Outcome run = Tarrowin("--write-icon '" + png + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 256);
  int opaque = 0;
  for (int i = 0; i < w * h; ++i) opaque += pixels[4 * i + 3] == 255;
  stbi_image_free(pixels);
  EXPECT_GT(opaque, w * h / 10) << "the icon is (nearly) empty";
}

// An X display number with no server: no socket and no lock file.
std::string DeadXDisplay() {
  for (int n = 300; n < 400; ++n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock")) return ":" + number;
  }
  return ":399";
}

// A display named but not there is said in one line, and the game does not
// go on unseen; a screenshot is drawn off screen whatever the display.
TEST_F(ProgramTest, ANamedDisplayThatCannotBeOpenedEndsTheGame) {
  const std::string x = DeadXDisplay();
  struct Case {
    std::string env;
    std::string says;
  };
  const Case cases[] = {
      {"DISPLAY=" + x, "tarrowin: cannot open the X display " + x + "\n"},
      {"XDG_RUNTIME_DIR=" + dir_.string() + " WAYLAND_DISPLAY=no-such-wayland",
       "tarrowin: cannot open the Wayland display no-such-wayland\n"},
      {"XDG_RUNTIME_DIR=" + dir_.string() + " DISPLAY=" + x + " WAYLAND_DISPLAY=no-such-wayland",
       "tarrowin: cannot open the X display " + x + " or the Wayland display no-such-wayland\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = Tarrowin("--data-dir '" + Path("data") + "'", c.env);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, c.says);
  }
  const std::string png = Path("shot.png");
  const Outcome shot = Tarrowin("--data-dir '" + Path("data") + "' --screenshot '" + png + "' --frames 1", "DISPLAY=" + x);
  EXPECT_EQ(shot.status, 0) << shot.output;
  EXPECT_TRUE(fs::exists(png));
}

TEST_F(ProgramTest, CommandLine) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"--version", 0, "tarrowin " TARROWIN_VERSION},
      {"--help", 0, "--screenshot FILE"},
      {"--bogus", 2, "'--bogus'"},
      {"--frames", 2, "'--frames'"},
      {"--frames zero", 2, "'--frames'"},
      {"--seed -4", 2, "'--seed'"},
      {"--fullscreen=yes", 2, "'--fullscreen'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome run = Tarrowin(c.args);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    if (c.status == 2) {
      EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    }
  }
}

}  // namespace
