// The translation calls: the values put into a text's numbered places, the
// values read back from a text kept in English, the test language, and the
// calls with and without a catalogue.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui.h"
#include "platform/headless/test_catalogue.h"
#include "platform/text.h"

namespace {

using platform::Fill;
using platform::Tr;

TEST(Fill, PutsEachValueInItsNumberedPlaceInAnyOrder) {
  struct Case {
    const char* pattern;
    std::string expected;
  };
  const Case cases[] = {
      {"{1}: {2}", "West: 3"},
      {"{2} ({1})", "3 (West)"},              // a language may turn them round
      {"{1} and {1}", "West and West"},       // a place may stand twice
      {"{3} stays, {x} too, {", "{3} stays, {x} too, {"},  // braces that are no given place are text
      {"100% {1}", "100% West"},              // a translation is never read as a format
      {"%s %n {2}", "%s %n 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.pattern, "West", 3), c.expected) << c.pattern;
  EXPECT_EQ(Fill("{1}", -12), "-12");
  EXPECT_EQ(Fill("no places"), "no places");
}

TEST(Unfill, ReadsTheValuesOfATextKeptInEnglish) {
  struct Case {
    const char* pattern;
    const char* text;
    std::optional<std::vector<std::string>> values;
  };
  const Case cases[] = {
      {"{1} has no spade", "West has no spade", std::vector<std::string>{"West"}},
      {"{1} has no spade", "Ann Lee has no spade", std::vector<std::string>{"Ann Lee"}},
      {"{1}\nhas no spade", "West has no spade", std::nullopt},
      {"Total Call: {1}\nThe total call is less than {2}", "Total Call: 2+2+1+3=8\nThe total call is less than 10",
       std::vector<std::string>{"2+2+1+3=8", "10"}},
      {"{1} has no spade", " has no spade", std::vector<std::string>{""}},  // a blank name
      {"{1} has all four aces", "West has no spade", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Unfill(c.pattern, c.text), c.values) << c.pattern << " / " << c.text;
}

TEST(Pseudo, BracketsLengthensAndAccentsButKeepsThePlacesAndLines) {
  const std::string made = platform::Pseudo("Call {1}\nSpade");
  EXPECT_EQ(made.front(), '[');
  EXPECT_EQ(made.back(), ']');
  EXPECT_NE(made.find("{1}"), std::string::npos);
  EXPECT_NE(made.find('\n'), std::string::npos);
  EXPECT_EQ(made.find("Call"), std::string::npos) << made;
  // About 40% longer in letters, the brackets aside.
  const std::string word = platform::Pseudo("Undertrick");
  const int letters = platform::Utf8Length(word) - 2;
  EXPECT_GE(letters, 13) << word;
  EXPECT_LE(letters, 15) << word;
  EXPECT_EQ(platform::Pseudo(""), "[]");
}

// The rules page is translated with its markup: the test language leaves it whole.
TEST(Pseudo, KeepsTheTagsAndEntitiesOfAPage) {
  const std::string made = platform::Pseudo("Press <kbd>Esc</kbd> &amp; <span class=\"spade\">spades</span> 1 < 2 &bogus");
  for (const char* kept : {"<kbd>", "</kbd>", "&amp;", "<span class=\"spade\">", "</span>", "1 < 2 &"})
    EXPECT_NE(made.find(kept), std::string::npos) << kept << " in " << made;
  for (const char* changed : {"Press", "Esc", "spades", "bogus"}) EXPECT_EQ(made.find(changed), std::string::npos) << made;
}

TEST(Catalogue, WithoutOneTheEnglishIsShownAndPluralsFollowEnglish) {
  EXPECT_STREQ(Tr("Next"), "Next");
  EXPECT_STREQ(platform::TrC("deal result", "Penalty"), "Penalty");
  EXPECT_STREQ(platform::TrN("{1} trick", "{1} tricks", 1), "{1} trick");
  EXPECT_STREQ(platform::TrN("{1} trick", "{1} tricks", 0), "{1} tricks");
  EXPECT_STREQ(platform::TrN("{1} trick", "{1} tricks", -1), "{1} trick");
}

TEST(Catalogue, AnInstalledOneTranslatesUntilItsScopeEnds) {
  {
    headless::TestCatalogue catalogue;
    const platform::CatalogueScope scope(catalogue);
    EXPECT_EQ(std::string(Tr("Next")), platform::Pseudo("Next"));
    EXPECT_STREQ(Tr(""), "") << "an empty text is never looked up";
    EXPECT_EQ(std::string(platform::TrN("{1} trick", "{1} tricks", 2)), platform::Pseudo("{1} tricks"));
    platform::ChooseLanguage("en");
    EXPECT_EQ(catalogue.Language(), "en");
    EXPECT_STREQ(Tr("Next"), "Next");
    platform::ChooseLanguage(platform::kLanguageSystem);
    EXPECT_EQ(catalogue.Language(), platform::kPseudoLanguage);
  }
  EXPECT_EQ(platform::CurrentCatalogue(), nullptr);
  EXPECT_STREQ(Tr("Next"), "Next");
}

}  // namespace
