// A game is the same in every language: nothing the store keeps is
// translated, so a game saved while the game spoke one language resumes in
// another with its score sheet and the career reading right in the new one.
#include <string>
#include <variant>

#include "Script/Scenes.h"
#include "platform/headless/test_catalogue.h"
#include "platform/text.h"
#include "tests/persistence/Play.h"

namespace {

using persistence_test::PlayUntil;

// Into the second deal, the first on the score sheet.
bool SecondDealCalled(GameControl& t) { return t.deal_history.size() == 1 && t.mPlayState == PlayState::GameOn; }

// No value in the store carries the test language's marks.
void ExpectNothingTranslatedStored(const headless::MemoryPrefs& store) {
  for (const auto& [key, value] : store.values()) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
      EXPECT_EQ(text->find_first_of("[]"), std::string::npos) << key << " = " << *text;
    }
  }
}

// The table resumed from the store, its score sheet open.
GameControl& ResumeWithSheet(headless::Harness& h) {
  h.Boot(kTableScene);
  h.Frame();
  GameControl& t = *h.table();
  EXPECT_EQ(t.mPlayState, PlayState::SaveGame);
  EXPECT_TRUE(h.Press(platform::Tr("Yes")));
  t.OpenScoreSheet();
  h.Frame();
  return t;
}

TEST(Languages, AGameSavedInOneLanguageResumesInAnother) {
  headless::TestCatalogue catalogue;
  const platform::CatalogueScope scope(catalogue);
  for (const bool test_language_first : {true, false}) {
    SCOPED_TRACE(test_language_first ? "from the test language to English" : "from English to the test language");
    platform::ChooseLanguage(test_language_first ? platform::kPseudoLanguage : "en");
    headless::Harness first;
    first.Boot(kTableScene);
    ASSERT_TRUE(PlayUntil(first, SecondDealCalled));
    ExpectNothingTranslatedStored(first.memory_prefs);
    const ScoredDeal played = first.table()->deal_history.front();

    platform::ChooseLanguage(test_language_first ? "en" : platform::kPseudoLanguage);
    headless::Harness second(2, &first.memory_prefs);
    const GameControl& t = ResumeWithSheet(second);
    ASSERT_EQ(t.deal_history.size(), 1u);
    EXPECT_EQ(t.deal_history.front(), played) << "the sheet is the one saved, its words in English";
    for (std::size_t p = 0; p < 4; ++p) {
      // The words as the new language writes them, on the sheet's line of each seat.
      const std::string word = test_language_first ? played.result[p] : platform::Pseudo(played.result[p]);
      const std::string line =
          platform::Fill(platform::Tr("{1} / {2}  {3}"), played.tricks[p], played.bid[p], word);
      EXPECT_TRUE(second.gui.Shows(line)) << line;
    }
  }
}

}  // namespace
