// The desktop's catalogue on gettext: which language the environment asks
// for, which catalogue is picked for it, and translations read from a
// compiled catalogue on a system that has no locale for the language.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/gettext_catalogue.h"
#include "platform/text.h"
#include "tests/desktop/shell_command.h"

namespace {

namespace fs = std::filesystem;
using Variables = std::map<std::string, std::string>;

// Stands in for the process environment, so the tests need not change the real one. The map is
// copied into the function because callers pass temporaries, and the pointers handed out stay
// valid as long as that copy lives. A name not in the map gives null, as getenv does, while one
// set to "" gives an empty string.
desktop::Environment From(const Variables& variables) {
  return [variables](const char* name) -> const char* {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  };
}

TEST(GettextCatalogue, TheEnvironmentNamesTheLanguagesWantedMostWantedFirst) {
  struct Case {
    Variables variables;
    std::vector<std::string> wanted;
  };
  // LC_ALL beats LC_MESSAGES, which beats LANG, and the encoding and any @ part are cut off:
  // "es_ES.UTF-8@euro" becomes es_ES. LANGUAGE is a list that goes ahead of that locale, with its
  // empty entries dropped. C and POSIX count as English, so "::de" with POSIX gives de, then en.
  const std::vector<Case> cases = {
      {{}, {}},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "es_ES.UTF-8@euro"}}, {"es_ES"}},
      {{{"LANGUAGE", "fr:de"}, {"LANG", "es_ES.UTF-8"}}, {"fr", "de", "es_ES"}},
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "fr_CA.UTF-8"}}, {"fr_CA"}},  // empty ones are not set
      {{{"LANG", "C.UTF-8"}}, {"en"}},
      {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "::de"}}, {"de", "en"}},
  };
  for (const Case& c : cases) {
    // Lists the row's variables, so that a failure tells which environment it was.
    std::string names;
    for (const auto& [name, value] : c.variables) names += name + "=" + value + " ";
    EXPECT_EQ(desktop::WantedLanguages(From(c.variables)), c.wanted) << names;
  }
}

TEST(GettextCatalogue, TheFirstLanguageWithACatalogueIsPickedByItsFullCodeOrItsLanguage) {
  // Has pt_BR but no plain pt, which is what sends pt_PT to English: another country's variant is
  // not taken in its place.
  const auto has = [](const std::string& code) { return code == "de" || code == "fr" || code == "pt_BR" || code == "en"; };
  struct Case {
    std::vector<std::string> wanted;
    std::string picked;
  };
  // Each wanted language is tried in full and then without its country before the next has its
  // turn. For it, fr_CA, de: there is no it and no fr_CA, but there is fr, so de is not reached.
  // When nothing matches, the answer is en.
  const std::vector<Case> cases = {
      {{"de_AT"}, "de"},     {{"pt_BR"}, "pt_BR"}, {{"pt_PT"}, "en"},  {{"it", "fr_CA", "de"}, "fr"},
      {{}, "en"},            {{"en_GB", "de"}, "en"},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop::PickLanguage(c.wanted, has), c.picked) << c.picked;
}

class CompiledCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("tarrowin-gettext-" + std::to_string(::getpid()));
    // Gettext looks for a catalogue at language/LC_MESSAGES/name.mo under its folder, so the
    // compiled file has to lie there.
    fs::create_directories(dir_ / "de" / "LC_MESSAGES");
    // The header entry matters: it names the encoding of the ü, and its plural rule gives form 0
    // for one and form 1 for any other number. The stream is closed by the end of the statement,
    // before msgfmt reads the file.
    std::ofstream(dir_ / "de.po") << "msgid \"\"\n"
                                     "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                                     "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
                                     "msgid \"Next\"\nmsgstr \"Weiter\"\n\n"
                                     "msgctxt \"deal result\"\nmsgid \"Penalty\"\nmsgstr \"Strafe\"\n\n"
                                     "msgid \"Low Call Penalty: \"\nmsgstr \"Strafe für niedrige Ansage: \"\n\n"
                                     "msgid \"{1} trick\"\nmsgid_plural \"{1} tricks\"\n"
                                     "msgstr[0] \"{1} Stich\"\nmsgstr[1] \"{1} Stiche\"\n";
    const desktop_test::Outcome made =
        desktop_test::Shell("msgfmt --check -o '" + (dir_ / "de" / "LC_MESSAGES" / "tarrowin.mo").string() + "' '" +
                            (dir_ / "de.po").string() + "'");
    // A fatal failure in SetUp skips the test body, so a missing or failing msgfmt is reported
    // here with its output.
    ASSERT_EQ(made.status, 0) << made.output;
  }
  void TearDown() override {
    // Takes any catalogue out of use before its files are removed, and leaves none set for the
    // next test.
    platform::UseCatalogue(nullptr);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(CompiledCatalogue, TranslatesWithContextsAndPluralsWhereNoLocaleOfTheLanguageExists) {
  // This machine may have only C.UTF-8: the catalogue is found all the same.
  desktop::GettextCatalogue catalogue(dir_.string(), From({{"LANG", "de_DE.UTF-8"}}));
  const platform::CatalogueScope scope(catalogue);
  // The environment asks for de_DE, but the folder holds only de.
  EXPECT_EQ(catalogue.Language(), "de");
  EXPECT_STREQ(platform::Tr("Next"), "Weiter");
  EXPECT_STREQ(platform::TrC("deal result", "Penalty"), "Strafe");
  EXPECT_STREQ(platform::Tr("Penalty"), "Penalty") << "the context is part of the text";
  EXPECT_STREQ(platform::Tr("Low Call Penalty: "), "Strafe für niedrige Ansage: ");
  EXPECT_STREQ(platform::TrN("{1} trick", "{1} tricks", 1), "{1} Stich");
  // 5 is not 1, so the plural rule picks the second form.
  EXPECT_STREQ(platform::TrN("{1} trick", "{1} tricks", 5), "{1} Stiche");
  EXPECT_STREQ(platform::TrC("nowhere", "Yes"), "Yes") << "a text without a translation stays English";
}

TEST_F(CompiledCatalogue, AChoiceAppliesAtOnceAndTheSystemsLanguageComesBack) {
  desktop::GettextCatalogue catalogue(dir_.string(), From({{"LANGUAGE", "de"}}));
  const platform::CatalogueScope scope(catalogue);
  EXPECT_STREQ(platform::Tr("Next"), "Weiter");
  platform::ChooseLanguage("en");
  // The fixture makes no folder for English: the texts in the code are already English, so this
  // choice needs no catalogue.
  EXPECT_EQ(catalogue.Language(), "en");
  EXPECT_STREQ(platform::Tr("Next"), "Next");
  platform::ChooseLanguage("fr");  // no catalogue here for it
  // A language without a catalogue gives English, not the German the environment asked for.
  EXPECT_EQ(catalogue.Language(), "en");
  platform::ChooseLanguage(platform::kPseudoLanguage);
  // Made into a std::string so that the characters are compared and not two pointers.
  EXPECT_EQ(std::string(platform::Tr("Next")), platform::Pseudo("Next"));
  // The system's language is the one the environment asked for at the start,
  // even though choosing sets LANGUAGE for gettext.
  platform::ChooseLanguage(platform::kLanguageSystem);
  EXPECT_EQ(catalogue.Language(), "de");
  EXPECT_STREQ(platform::Tr("Next"), "Weiter");
}

TEST(GettextCatalogue, TheBuildsCataloguesLieBesideThePrograms) {
  const std::string folder = desktop::LocaleFolder(TARROWIN_BINARY_DIR);
  // For the build's own folder the catalogues are in a locale folder directly inside it. The
  // installed path at the end goes up from games to share/locale instead.
  EXPECT_EQ(folder, (fs::path(TARROWIN_BINARY_DIR) / "locale").string());
  // The build must have compiled these three catalogues before the test runs.
  for (const char* lang : {"de", "fr", "es"})
    EXPECT_TRUE(fs::exists(fs::path(folder) / lang / "LC_MESSAGES" / "tarrowin.mo")) << lang;
  EXPECT_EQ(desktop::LocaleFolder("/opt/tarrowin/games"), "/opt/tarrowin/share/locale");
}

}  // namespace
