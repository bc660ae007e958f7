// The desktop install: what `cmake --install` puts in place, that the
// installed game finds its files from wherever it lies, that desktops can read
// its entry and metadata, and that the manual and --help tell every option,
// file and environment variable.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/shell_command.h"
#include "tests/support/compiled_languages.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kId = TARROWIN_APP_ID;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using desktop_test::Outcome;
using desktop_test::Shell;

// The lines of text that begin with `start`.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(start, 0) == 0) lines.push_back(line);
  return lines;
}

// How a manual page writes a name: every hyphen as "\-".
std::string InRoff(const std::string& name) {
  std::string roff;
  for (const char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

bool Have(const char* tool) { return Shell(std::string("command -v ") + tool).status == 0; }

// One install into a fresh prefix for the whole suite.
class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    stage_ = fs::temp_directory_path() / ("tarrowin-install-" + std::to_string(getpid()));
    fs::remove_all(stage_);
    installed_ = Shell("env ASAN_OPTIONS=detect_leaks=0 '" TARROWIN_CMAKE "' --install '" TARROWIN_BINARY_DIR
                     "' --prefix '" + prefix().string() + "'");
  }
  static void TearDownTestSuite() { fs::remove_all(stage_); }
  void SetUp() override { ASSERT_EQ(installed_.status, 0) << installed_.output; }

  static fs::path prefix() { return stage_ / "prefix"; }
  static fs::path share() { return prefix() / "share"; }

  static fs::path stage_;
  static Outcome installed_;
};

fs::path Install::stage_;
Outcome Install::installed_;

TEST_F(Install, PutsEveryFileInItsPlace) {
  const std::string files[] = {
      "bin/tarrowin",
      "bin/tarrowin-sim",
      "share/tarrowin/rules.html",
      std::string("share/applications/") + kId + ".desktop",
      std::string("share/metainfo/") + kId + ".metainfo.xml",
      "share/man/man6/tarrowin.6",
      "share/man/man6/tarrowin-sim.6",
      "share/doc/tarrowin/LICENSE",
      "share/doc/tarrowin/THIRD-PARTY-NOTICES",
      "share/locale/de/LC_MESSAGES/tarrowin.mo",
      "share/locale/fr/LC_MESSAGES/tarrowin.mo",
      "share/locale/es/LC_MESSAGES/tarrowin.mo",
  };
  for (const std::string& file : files) EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
  EXPECT_NE(ReadAll(share() / "doc/tarrowin/LICENSE").find("MIT License"), std::string::npos);
  EXPECT_FALSE(fs::exists(prefix() / "bin/tarrowin-data-dir")) << "the build folder's marker is not installed";
}

// Each size is its own drawing in its own folder: square, of the folder's
// size, with transparent corners (the rounded square) and a solid middle.
TEST_F(Install, IconsAtEverySizeDesktopsLookFor) {
  for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = share() / "icons/hicolor" / folder / "apps" / (std::string(kId) + ".png");
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(icon.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << icon;
    EXPECT_EQ(w, size);
    EXPECT_EQ(h, size);
    EXPECT_EQ(pixels[3], 0) << "top-left corner";
    EXPECT_EQ(pixels[(static_cast<std::size_t>(size) * size / 2 + size / 2) * 4 + 3], 255) << "middle";
    stbi_image_free(pixels);
  }
}

// The committed icons are what the art code draws now (scripts/icons makes them).
TEST_F(Install, CommittedIconsAreWhatTheArtCodeDraws) {
  const fs::path drawn = stage_ / "drawn";
  const Outcome run = Shell("env ASAN_OPTIONS=detect_leaks=0 '" TARROWIN_BINARY_DIR "/tarrowin-art-sheet' icons '" +
                          drawn.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const auto& entry : fs::recursive_directory_iterator(drawn)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), drawn);
    SCOPED_TRACE(relative.string());
    int w = 0, h = 0, cw = 0, ch = 0, channels = 0;
    unsigned char* now = stbi_load(entry.path().c_str(), &w, &h, &channels, 4);
    unsigned char* kept = stbi_load((fs::path(TARROWIN_SOURCE_DIR) / "docs/icons" / relative).c_str(), &cw, &ch,
                                    &channels, 4);
    ASSERT_NE(now, nullptr);
    ASSERT_NE(kept, nullptr) << "not committed: run scripts/icons";
    ASSERT_EQ(w, cw);
    ASSERT_EQ(h, ch);
    long long difference = 0;
    for (int i = 0; i < w * h * 4; ++i) difference += std::abs(now[i] - kept[i]);
    stbi_image_free(now);
    stbi_image_free(kept);
    EXPECT_LE(difference, static_cast<long long>(w) * h) << "the icon was drawn anew: run scripts/icons";
  }
}

// The desktop entry, the metadata and the window class name one id, and the
// versions agree with the program's.
TEST_F(Install, EntryMetadataAndWindowShareOneId) {
  const std::string id = kId;
  const std::string entry = ReadAll(share() / "applications" / (id + ".desktop"));
  EXPECT_NE(entry.find("\nExec=tarrowin\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=" + id + "\n"), std::string::npos);
  EXPECT_NE(entry.find("\nStartupWMClass=" + id + "\n"), std::string::npos);
  const std::string meta = ReadAll(share() / "metainfo" / (id + ".metainfo.xml"));
  EXPECT_NE(meta.find("<id>" + id + "</id>"), std::string::npos);
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
  EXPECT_NE(meta.find("<project_license>MIT</project_license>"), std::string::npos);
  EXPECT_NE(meta.find("<release version=\"" TARROWIN_VERSION "\""), std::string::npos) << "a release per version";
  const std::string changelog = ReadAll(fs::path(TARROWIN_SOURCE_DIR) / "debian/changelog");
  EXPECT_EQ(changelog.rfind("tarrowin (" TARROWIN_VERSION ")", 0), 0u) << changelog.substr(0, 80);
}

TEST_F(Install, PassesTheDesktopValidators) {
  if (!Have("appstreamcli") || !Have("desktop-file-validate")) GTEST_SKIP() << "appstream or desktop-file-utils missing";
  // The whole tree: the metadata, its desktop entry and its icons together.
  const Outcome tree = Shell("appstreamcli validate-tree --pedantic --no-net '" + prefix().string() + "'");
  EXPECT_EQ(tree.status, 0) << tree.output;
  for (const char* severity : {"E: ", "W: ", "I: ", "P: "}) EXPECT_EQ(tree.output.find(severity), std::string::npos) << tree.output;
  const Outcome entry =
      Shell("desktop-file-validate '" + (share() / "applications" / (std::string(kId) + ".desktop")).string() + "'");
  EXPECT_EQ(entry.status, 0) << entry.output;
  EXPECT_EQ(entry.output, "");
}

// The installed game finds its rules page beside itself, not in the build's
// source tree.
TEST_F(Install, InstalledGameTakesTheRulesPageBesideItself) {
  const Outcome help = Shell("env XDG_DATA_DIRS=/nonexistent '" + (prefix() / "bin/tarrowin").string() + "' --help");
  ASSERT_EQ(help.status, 0) << help.output;
  EXPECT_NE(help.output.find("This run's rules page: " + (share() / "tarrowin/rules.html").string() + "\n"),
            std::string::npos)
      << help.output;
}

// No folder of the build is written into the programs, so the same sources
// give the same programs wherever they are built.
TEST_F(Install, InstalledProgramsNameNoFolderOfTheBuild) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers keep whole source paths for their reports; such a build is not installed";
#endif
  for (const char* program : {"bin/tarrowin", "bin/tarrowin-sim"}) {
    const std::string bytes = ReadAll(prefix() / program);
    EXPECT_EQ(bytes.find(TARROWIN_SOURCE_DIR), std::string::npos) << program << " names the source folder";
    EXPECT_EQ(bytes.find(TARROWIN_BINARY_DIR), std::string::npos) << program << " names the build folder";
  }
}

// Run from the build folder, the game takes the rules page from its source tree.
TEST(BuildFolder, GameTakesTheRulesPageFromItsSourceTree) {
  const Outcome help = Shell("env XDG_DATA_DIRS=/nonexistent '" TARROWIN_BINARY_DIR "/tarrowin' --help");
  EXPECT_NE(help.output.find("This run's rules page: " TARROWIN_SOURCE_DIR "/docs/rules.html\n"), std::string::npos)
      << help.output;
}

// Every option of --help, and every environment variable the game's code
// reads, is in the manual page; the variables are in --help too.
TEST(Manual, NamesEveryOptionAndEnvironmentVariable) {
  struct Program {
    const char* name;
    const char* page;
  };
  for (const Program& p : {Program{"tarrowin", "docs/tarrowin.6"}, Program{"tarrowin-sim", "docs/tarrowin-sim.6"}}) {
    SCOPED_TRACE(p.name);
    const Outcome help = Shell(std::string("'" TARROWIN_BINARY_DIR "/") + p.name + "' --help");
    ASSERT_EQ(help.status, 0) << help.output;
    const std::string page = ReadAll(fs::path(TARROWIN_SOURCE_DIR) / p.page);
    const std::vector<std::string> lines = LinesStartingWith(help.output, "  --");
    for (const std::string& line : lines) {
      const std::string option = line.substr(2, line.find(' ', 2) - 2);
      EXPECT_NE(page.find(InRoff(option)), std::string::npos) << option << " is not in " << p.page;
    }
    EXPECT_GT(lines.size(), 3u) << help.output;
    for (const char* section : {".SH OPTIONS", ".SH FILES", ".SH ENVIRONMENT", ".SH EXIT STATUS"})
      EXPECT_NE(page.find(section), std::string::npos) << section;
  }

  std::set<std::string> variables;
  const std::string call = "getenv(\"";
  for (const char* folder : {"Script", "platform", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TARROWIN_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      const std::string source = ReadAll(entry.path());
      for (std::size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
        const std::size_t from = at + call.size();
        variables.insert(source.substr(from, source.find('"', from) - from));
      }
    }
  }
  EXPECT_TRUE(variables.count("TARROWIN_DATA_DIR")) << "the search for getenv found nothing";
  const std::string page = ReadAll(fs::path(TARROWIN_SOURCE_DIR) / "docs/tarrowin.6");
  const std::string environment = page.substr(page.find(".SH ENVIRONMENT"));
  const Outcome help = Shell("'" TARROWIN_BINARY_DIR "/tarrowin' --help");
  for (const std::string& variable : variables) {
    EXPECT_NE(environment.find(variable), std::string::npos) << variable << " is not in the manual's ENVIRONMENT";
    EXPECT_NE(help.output.find(variable), std::string::npos) << variable << " is not in --help";
  }
}

}  // namespace

// The rules page is installed in every language the build compiles, each page
// saying which it is, beside the English one.
TEST_F(Install, TheRulesPageInEveryLanguage) {
  for (const std::string& lang : test_support::CompiledLanguages()) {
    SCOPED_TRACE(lang);
    const std::string page = ReadAll(share() / "tarrowin" / ("rules." + lang + ".html"));
    EXPECT_NE(page.find("<html lang=\"" + lang + "\">"), std::string::npos);
    EXPECT_NE(page.find("<section id=\"controls\">"), std::string::npos) << "the whole page";
  }
}

// The desktop entry and the metadata carry the name, summary and description
// in each language whose catalogue translates them.
TEST_F(Install, EntryAndMetadataSpeakEveryLanguageThatTranslatesThem) {
  const std::string entry = ReadAll(share() / "applications" / (std::string(kId) + ".desktop"));
  const std::string meta = ReadAll(share() / "metainfo" / (std::string(kId) + ".metainfo.xml"));
  const std::string summary = "A trick-taking card game against three computer players";
  int languages = 0;
  for (const std::string& lang : test_support::CompiledLanguages()) {
    ++languages;
    const fs::path po = fs::path(TARROWIN_SOURCE_DIR) / "po" / (lang + ".po");
    // The summary among the catalogue's translated texts, not fuzzy.
    const Outcome translated = Shell("msgattrib --translated --no-fuzzy --no-obsolete '" + po.string() +
                                     "' | grep -c -F 'msgid \"" + summary + "\"'");
    if (translated.output.rfind("0", 0) == 0) continue;
    SCOPED_TRACE(lang);
    EXPECT_NE(entry.find("\nComment[" + lang + "]="), std::string::npos);
    EXPECT_NE(meta.find("<summary xml:lang=\"" + lang + "\">"), std::string::npos);
    EXPECT_NE(meta.find("<p xml:lang=\"" + lang + "\">"), std::string::npos);
  }
  EXPECT_GE(languages, 3) << "German, French and Spanish at least";
}
