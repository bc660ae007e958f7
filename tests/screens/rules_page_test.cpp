// The rules page opened from the Help page: readable offline, and in step
// with the game's own tables.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Script/GameControl.h"

namespace {

std::string RulesPage() {
  std::ifstream in(std::string(TARROWIN_SOURCE_DIR) + "/docs/rules.html", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Points as the page writes them: groups of three digits set apart by a space.
std::string Grouped(int n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

TEST(RulesPage, NeedsNothingFromOutside) {
  const std::string page = RulesPage();
  ASSERT_FALSE(page.empty());
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  for (const char* outside : {"<script", "<link", "src=", "url(", "@import", "http://", "https://"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST(RulesPage, NamesEveryLevelWithTheFirstPointsOfIt) {
  const std::string page = RulesPage();
  for (int level = 1; level <= 25; ++level) {
    SCOPED_TRACE(level);
    const std::string row = "<td class=\"num\">" + std::to_string(level) + "</td><td>" +
                            GameControl::Levels[static_cast<std::size_t>(level - 1)] + "</td><td class=\"num\">" +
                            Grouped(GameControl::LevelLowerBound(level)) + "</td>";
    EXPECT_NE(page.find(row), std::string::npos) << row;
  }
}

TEST(RulesPage, ExplainsTheResultWordsAndTheThreeReasonsToThrowADealIn) {
  const std::string page = RulesPage();
  for (const char* text : {"“Perfect”", "“Undertrick”", "“Penalty”", "has no Spade card", "has all 4 Aces",
                           "Total bid is less than 10", "Must Trump", "Must Over Trump", "Low Call Penalty",
                           "Scores to Finish the Game", "Minimum Call to Start Game", "<kbd>Esc</kbd>"})
    EXPECT_NE(page.find(text), std::string::npos) << text;
}

}  // namespace
