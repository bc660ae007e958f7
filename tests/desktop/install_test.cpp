// The desktop package: what `cmake --install` puts in place.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Install, PutsTheGameItsRulesPageADesktopEntryAndItsIconInPlace) {
  const fs::path stage = fs::temp_directory_path() / ("tarrowin-install-" + std::to_string(getpid()));
  fs::remove_all(stage);
  const std::string command = "env DESTDIR='" + stage.string() + "' ASAN_OPTIONS=detect_leaks=0 '" TARROWIN_CMAKE
                              "' --install '" TARROWIN_BINARY_DIR "' --prefix /usr/local > /dev/null 2>&1";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;

  const fs::path prefix = stage / "usr/local";
  EXPECT_TRUE(fs::exists(prefix / "bin/tarrowin"));
  EXPECT_NE(ReadAll(prefix / "share/tarrowin/rules.html").find("<html"), std::string::npos);

  const std::string entry = ReadAll(prefix / "share/applications/tarrowin.desktop");
  EXPECT_NE(entry.find("[Desktop Entry]"), std::string::npos);
  EXPECT_NE(entry.find("\nExec=tarrowin\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=tarrowin\n"), std::string::npos);

  int w = 0, h = 0, channels = 0;
  const fs::path icon = prefix / "share/icons/hicolor/256x256/apps/tarrowin.png";
  unsigned char* pixels = stbi_load(icon.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr) << icon;
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 256);
  stbi_image_free(pixels);
  fs::remove_all(stage);
}

}  // namespace
