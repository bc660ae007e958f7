// The rules page opened from the Help page: readable offline, and in step
// with the game's own tables.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"
#include "Script/screens/RulesText.h"
#include "platform/headless/test_catalogue.h"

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

// The achievements table names each one as the game's achievements window
// does, in the same order.
TEST(RulesPage, NamesEveryAchievementAsTheGameDoes) {
  const std::string page = RulesPage();
  std::size_t at = page.find("<section id=\"achievements\">");
  ASSERT_NE(at, std::string::npos);
  for (int i = 0; i < GameControl::kAchievements; ++i) {
    const std::string row = std::string("<tr><td>") + PlayGamesControl::AchievementName(i) + "</td>";
    const std::size_t found = page.find(row, at);
    EXPECT_NE(found, std::string::npos) << "achievement " << i << ": " << row;
    if (found != std::string::npos) at = found;
  }
}

TEST(RulesPage, ExplainsTheResultWordsAndTheThreeReasonsToThrowADealIn) {
  const std::string page = RulesPage();
  for (const char* text : {"“Perfect”", "“Undertrick”", "“Penalty”", "has no spade", "has all four aces",
                           "The total call is less than 10", "Must Trump", "Must Over Trump", "Low Call Penalty",
                           "Score to Finish the Game", "Minimum Total Call for a Deal", "<kbd>Esc</kbd>"})
    EXPECT_NE(page.find(text), std::string::npos) << text;
}

using Kind = RulesParagraph::Kind;

struct ReadCase {
  const char* what;
  const char* html;
  std::vector<RulesParagraph> paragraphs;
};

TEST(RulesReader, TurnsThePageIntoParagraphs) {
  const ReadCase cases[] = {
      {"nothing before the body", "<head><title>T</title><style>p { x }</style></head><body><p>A</p></body>",
       {{Kind::Text, "A"}}},
      {"headings by level", "<body><h1>T</h1><h2>1. One</h2><h3>Sub</h3>", {{Kind::Title, "T"},
       {Kind::Heading, "1. One"}, {Kind::Subheading, "Sub"}}},
      {"inline tags dropped, spaces joined", "<body><p>Press <b>New\n   Deal</b> to <i>deal</i>.</p>",
       {{Kind::Text, "Press New Deal to deal."}}},
      {"entities", "<body><p>A &amp; B &lt;C&gt; &quot;D&quot; 2&times;3 &bogus; &</p>",
       {{Kind::Text, "A & B <C> \"D\" 2×3 &bogus; &"}}},
      {"list items", "<body><ul><li>One</li><li>Two <b>2</b></li></ul>", {{Kind::Item, "One"}, {Kind::Item, "Two 2"}}},
      {"table rows with empty cells", "<body><table><tr><th>A</th><th>B</th></tr><tr><td>1</td><td></td></tr></table>",
       {{Kind::Row, "A · B"}, {Kind::Row, "1"}}},
      {"contents list left out", "<body><nav><h2>Contents</h2><ol><li>x</li></ol></nav><p>After</p>",
       {{Kind::Text, "After"}}},
      {"text outside paragraphs left out", "<body><div>loose</div><div class=\"box\"><p>kept</p></div>",
       {{Kind::Text, "kept"}}},
      {"the seats drawn as boxes", "<body><div class=\"seats\"><div></div><div class=\"seat\">Seat 3<br>West</div>"
       "<div class=\"you\">Seat 1: you</div></div>", {{Kind::Item, "Seat 3 West"}, {Kind::Item, "Seat 1: you"}}},
      {"no body", "<p>A</p>", {}},
      {"cut off inside a tag", "<body><p>A</p><p", {{Kind::Text, "A"}}},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(RulesParagraphs(c.html), c.paragraphs) << c.what;
}

// The rules built into the game are the page's: every section, in order, and
// not a tag left over.
TEST(RulesReader, TheGamesRulesAreThePage) {
  const std::vector<RulesParagraph>& rules = GameRules();
  std::vector<std::string> headings;
  for (const RulesParagraph& p : rules) {
    EXPECT_EQ(p.text.find('<'), std::string::npos) << p.text;
    if (p.kind == Kind::Heading) headings.push_back(p.text);
  }
  ASSERT_EQ(headings.size(), 12u);
  EXPECT_EQ(headings.front(), "1. The game at a glance");
  EXPECT_EQ(headings.back(), "12. Controls and keys");
  EXPECT_EQ(rules.front().text, "Tarrowin");
}

// A translation that marks what it was given, as the test language does.
std::string Marked(const std::string& piece) { return "[" + piece + "]"; }

// Each paragraph is translated whole, with its markup, and shown without it;
// a table's cells one by one, numbers as they stand.
TEST(RulesReader, TranslatesEachPieceWithItsMarkup) {
  const char* page =
      "<html lang=\"en\"><head><title>The\n  rules</title></head><body>"
      "<nav><ol><li><a href=\"#a\">Calling</a></li></ol></nav>"
      "<p>Press <b>New\n Deal</b> &amp; play.</p>"
      "<table><tr><td class=\"num\">3</td><td><span class=\"minus\">−4</span> Undertrick</td><td></td></tr></table>"
      "<div class=\"seats\" aria-label=\"The four seats\"><div class=\"seat\">Seat 3<br>“West”</div>"
      "<div class=\"table-felt\">table</div></div></body></html>";
  std::vector<std::string> asked;
  const auto translation = [&](const std::string& piece) {
    asked.push_back(piece);
    return Marked(piece);
  };
  const std::vector<RulesParagraph> expected = {
      {Kind::Text, "[Press New Deal & play.]"}, {Kind::Row, "3 · [−4 Undertrick]"}, {Kind::Item, "[Seat 3 “West”]"}};
  EXPECT_EQ(RulesParagraphs(page, translation), expected);
  EXPECT_EQ(asked, (std::vector<std::string>{"Press <b>New Deal</b> &amp; play.",
                                             "<span class=\"minus\">−4</span> Undertrick", "Seat 3<br>“West”"}))
      << "the title, the contents, the drawing's label and the felt's label are not the game's to show";

  // The catalogue gets every piece with a letter, the browser's own among them, at its line.
  std::vector<std::string> texts;
  for (const RulesPiece& piece : RulesPieces(page)) texts.push_back(piece.text + " @" + std::to_string(piece.line));
  EXPECT_EQ(texts, (std::vector<std::string>{"The rules @1", "<a href=\"#a\">Calling</a> @2",
                                             "Press <b>New Deal</b> &amp; play. @2",
                                             "<span class=\"minus\">−4</span> Undertrick @3", "The four seats @3",
                                             "Seat 3<br>“West” @3", "table @3"}));

  // The browser's page: each piece replaced in place, the rest of the page as it was.
  const std::string translated = TranslatedRulesPage(page, "de", Marked);
  EXPECT_EQ(translated,
            "<html lang=\"de\"><head><title>[The rules]</title></head><body>"
            "<nav><ol><li>[<a href=\"#a\">Calling</a>]</li></ol></nav>"
            "<p>[Press <b>New Deal</b> &amp; play.]</p>"
            "<table><tr><td class=\"num\">3</td><td>[<span class=\"minus\">−4</span> Undertrick]</td><td></td></tr>"
            "</table><div class=\"seats\" aria-label=\"[The four seats]\"><div class=\"seat\">[Seat 3<br>“West”]</div>"
            "<div class=\"table-felt\">[table]</div></div></body></html>");
  // A label's translation stays inside its quotes.
  const std::string quoted = TranslatedRulesPage(page, "de", [](const std::string& piece) {
    return piece == "The four seats" ? std::string("Die \"vier\" Plätze") : piece;
  });
  EXPECT_NE(quoted.find("aria-label=\"Die &quot;vier&quot; Plätze\">"), std::string::npos) << quoted;
}

// The page the browser opens in a language reads as the game's Help page does
// in that language, and with nothing translated it is the English page.
TEST(RulesPage, TheTranslatedPageSaysWhatTheHelpPageSays) {
  const std::string page = RulesPage();
  const std::string translated = TranslatedRulesPage(page, "xx", platform::Pseudo);
  EXPECT_NE(translated.find("<html lang=\"xx\">"), std::string::npos);
  EXPECT_NE(translated.find("<style>"), std::string::npos);
  EXPECT_EQ(RulesParagraphs(translated), RulesParagraphs(page, platform::Pseudo));
  for (const RulesPiece& piece : RulesPieces(translated))
    EXPECT_EQ(piece.text.front(), '[') << "left in English: " << piece.text;

  std::string english = TranslatedRulesPage(page, "en", [](const std::string& piece) { return piece; });
  EXPECT_EQ(english, page);
}

// The Help page shows the rules in the language in force, and follows a change.
TEST(RulesReader, TheGamesRulesFollowTheLanguage) {
  const std::string english = GameRules().at(1).text;
  {
    headless::TestCatalogue catalogue;
    const platform::CatalogueScope scope(catalogue);
    platform::ChooseLanguage(platform::kPseudoLanguage);
    EXPECT_EQ(GameRules().at(1).text, RulesParagraphs(RulesPage(), platform::Pseudo).at(1).text);
    platform::ChooseLanguage("en");
    EXPECT_EQ(GameRules().at(1).text, english);
  }
  EXPECT_EQ(GameRules().at(1).text, english);
}

}  // namespace
