// The rules of the game as the Help page shows them in the game: the same
// page that opens in the browser, read into plain paragraphs, in the player's
// language.
//
// The page is translated a piece at a time: the contents of each paragraph,
// heading and list item, and each cell of a table, as the page writes them
// (inline markup and entities kept, every run of white space one space). The
// same pieces make the game's catalogue entries and the translated pages the
// browser opens.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct RulesParagraph {
  enum class Kind { Title, Heading, Subheading, Text, Item, Row };
  Kind kind = Kind::Text;
  std::string text;  // plain UTF-8: no tags, entities resolved; a table row's cells set apart by " · "
  friend bool operator==(const RulesParagraph&, const RulesParagraph&) = default;
};

// The context the pieces of the rules page have in the catalogue.
inline constexpr const char* kRulesContext = "rules page";

// A piece's translation (the piece itself where there is none).
using RulesTranslation = std::function<std::string(const std::string& piece)>;

// The paragraphs of the page's body, in reading order: headings, paragraphs,
// list items and table rows, each piece translated. The page's title and its
// contents list are left out (the list only links within the page).
std::vector<RulesParagraph> RulesParagraphs(std::string_view html, const RulesTranslation& translation);
std::vector<RulesParagraph> RulesParagraphs(std::string_view html);

// A piece of the page for the catalogue: only pieces with a letter in them,
// the title and the contents list included, each with the line it starts on.
struct RulesPiece {
  std::string text;
  int line = 1;
};
std::vector<RulesPiece> RulesPieces(std::string_view html);

// The page with every piece translated and its language set to `language`.
std::string TranslatedRulesPage(std::string_view html, const std::string& language,
                                const RulesTranslation& translation);

// The rules page built into the game, in the language in force.
const std::vector<RulesParagraph>& GameRules();
