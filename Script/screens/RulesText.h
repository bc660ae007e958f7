// The rules of the game as the Help page shows them in the game: the same
// page that opens in the browser, read into plain paragraphs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct RulesParagraph {
  enum class Kind { Title, Heading, Subheading, Text, Item, Row };
  Kind kind = Kind::Text;
  std::string text;  // plain UTF-8: no tags, entities resolved; a table row's cells set apart by " · "
  friend bool operator==(const RulesParagraph&, const RulesParagraph&) = default;
};

// The paragraphs of the page's body, in reading order: headings, paragraphs,
// list items and table rows. The contents list is left out (it only links
// within the page).
std::vector<RulesParagraph> RulesParagraphs(std::string_view html);

// The rules page built into the game, read once.
const std::vector<RulesParagraph>& GameRules();
