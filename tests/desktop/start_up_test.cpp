// Where the game looks for its data and which display it opens, decided at
// run time from where the program lies and from the environment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/data_files.h"
#include "platform/desktop/video_driver.h"

namespace {

namespace fs = std::filesystem;
using desktop::DataFolders;

// The folder beside the program is its parent's share/tarrowin, with or without a trailing slash:
// /opt/tarrowin/bin/ gives /opt/tarrowin/share/tarrowin. An unset or empty list falls back to the
// two usual system folders, and relative or empty entries in it are dropped. A folder reached
// twice stays twice, and an empty program folder adds nothing.
TEST(DataFilesTest, BesideTheProgramThenTheSystemsFoldersThenABuildsSourceTree) {
  struct Case {
    const char* program_dir;
    const char* xdg_data_dirs;
    std::vector<fs::path> folders;
  };
  const Case cases[] = {
      {"/opt/tarrowin/bin/", nullptr,
       {"/opt/tarrowin/share/tarrowin", "/usr/local/share/tarrowin", "/usr/share/tarrowin"}},
      {"/usr/games/", "", {"/usr/share/tarrowin", "/usr/local/share/tarrowin", "/usr/share/tarrowin"}},
      {"/usr/games", "/var/lib/flatpak/exports/share:relative/share::/usr/share/",
       {"/usr/share/tarrowin", "/var/lib/flatpak/exports/share/tarrowin", "/usr/share/tarrowin"}},
      {"", "/usr/share", {"/usr/share/tarrowin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program_dir);
    // Compares whole lists, so order and repeats count as well.
    EXPECT_EQ(DataFolders(c.program_dir, c.xdg_data_dirs), c.folders);
  }
}

// Gives each test its own tree, with a build folder, a source folder and a system folder. The
// process number in its name keeps test programs that run side by side apart.
class BuildFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarrowin-data-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "build");
    fs::create_directories(dir_ / "source/docs");
    fs::create_directories(dir_ / "system/tarrowin");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next lookup. An existing file is replaced, but a missing folder is not created.
  void Write(const fs::path& file, const std::string& text) { std::ofstream(dir_ / file) << text; }

  fs::path dir_;
};

TEST_F(BuildFolderTest, TheSourceTreeIsLookedInOnlyForABuildAndAfterTheSystemsFolders) {
  // Naming a system folder of the test's own replaces the usual ones, so a game installed on this
  // machine can't answer the lookup.
  const std::string xdg = (dir_ / "system").string();
  Write("source/docs/rules.html", "<html>");
  // No marker beside the program: the source tree is unknown.
  EXPECT_EQ(desktop::FindIn(DataFolders(dir_ / "build", xdg.c_str()), "rules.html"), "");

  // The marker's path is used as it stands, with no tarrowin added. DataFolders is called again
  // after each change because it reads the marker.
  Write("build/tarrowin-data-dir", (dir_ / "source/docs").string() + "\n");
  EXPECT_EQ(desktop::FindIn(DataFolders(dir_ / "build", xdg.c_str()), "rules.html"),
            (dir_ / "source/docs/rules.html").string());

  // The marker is still there, so this shows that the system's copy wins over the source tree.
  Write("system/tarrowin/rules.html", "<html>");
  EXPECT_EQ(desktop::FindIn(DataFolders(dir_ / "build", xdg.c_str()), "rules.html"),
            (dir_ / "system/tarrowin/rules.html").string());

  // A marker naming a relative folder is not trusted.
  fs::remove(dir_ / "system/tarrowin/rules.html");
  Write("build/tarrowin-data-dir", "source/docs\n");
  EXPECT_EQ(desktop::FindIn(DataFolders(dir_ / "build", xdg.c_str()), "rules.html"), "");
}

// The build's marker names the source tree and the folder of the pages the
// build translated; the page in the player's language comes first.
TEST_F(BuildFolderTest, TheRulesPageInThePlayersLanguageElseInEnglish) {
  fs::create_directories(dir_ / "build/rules");
  Write("source/docs/rules.html", "<html>");
  Write("build/rules/rules.de.html", "<html lang=\"de\">");
  Write("build/tarrowin-data-dir", (dir_ / "source/docs").string() + "\n" + (dir_ / "build/rules").string() + "\n");
  // One list serves all the lookups below: FindRulesPage looks at the disk on each call, so it
  // notices the page removed later.
  const std::vector<fs::path> folders = DataFolders(dir_ / "build", (dir_ / "system").string().c_str());
  EXPECT_EQ(desktop::FindRulesPage(folders, "de"), (dir_ / "build/rules/rules.de.html").string());
  EXPECT_EQ(desktop::FindRulesPage(folders, "fr"), (dir_ / "source/docs/rules.html").string()) << "no French page";
  // The English page carries no language in its name, so "en" ends at the same file as a language
  // without a page.
  EXPECT_EQ(desktop::FindRulesPage(folders, "en"), (dir_ / "source/docs/rules.html").string());
  fs::remove(dir_ / "source/docs/rules.html");
  // The German page still exists, but it is not offered to a French player.
  EXPECT_EQ(desktop::FindRulesPage(folders, "fr"), "");
}

// SDL's own variable outranks everything, even a hidden window, and leaves the driver list empty.
// Otherwise hidden means offscreen, and so does having no display; empty strings count as unset.
// With both displays named, x11 is listed before wayland.
TEST(VideoDriverTest, ANamedDisplayIsTheOnlyOneOpened) {
  struct Case {
    const char* sdl_videodriver;
    const char* display;
    const char* wayland_display;
    bool hidden;
    const char* drivers;
    // Serves both as the expected description and as the row's label in a failure.
    const char* what;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, false, "offscreen", "the offscreen video driver"},
      {"", "", "", false, "offscreen", "the offscreen video driver"},
      {nullptr, ":99", nullptr, false, "x11", "the X display :99"},
      {nullptr, nullptr, "wayland-1", false, "wayland", "the Wayland display wayland-1"},
      {nullptr, ":0", "wayland-0", false, "x11,wayland", "the X display :0 or the Wayland display wayland-0"},
      {nullptr, ":0", "wayland-0", true, "offscreen", "the offscreen video driver"},
      {"kmsdrm", ":0", nullptr, false, "", "the video driver kmsdrm"},
      {"x11", nullptr, nullptr, true, "", "the video driver x11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const desktop::VideoChoice choice = desktop::ChooseVideo(c.sdl_videodriver, c.display, c.wayland_display, c.hidden);
    EXPECT_EQ(choice.drivers, c.drivers);
    EXPECT_EQ(choice.what, c.what);
  }
}

}  // namespace
