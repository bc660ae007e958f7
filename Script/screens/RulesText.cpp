// Reads the rules page (a page this game writes itself, in plain HTML) into
// paragraphs. Only what that page uses is understood: block elements start a
// paragraph, inline ones are dropped, the few entities it writes are resolved.
#include "Script/screens/RulesText.h"

#include <array>
#include <utility>

namespace {

using Kind = RulesParagraph::Kind;

// The element's name in lower case letters and digits, without a leading '/'.
std::string_view TagName(std::string_view tag) {
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  std::size_t end = 0;
  while (end < tag.size() && tag[end] != ' ' && tag[end] != '>' && tag[end] != '/' && tag[end] != '\n') ++end;
  return tag.substr(0, end);
}

// Whether an element starts a paragraph, and of which kind.
bool StartsParagraph(std::string_view name, Kind& kind) {
  static constexpr std::array<std::pair<std::string_view, Kind>, 7> kBlocks = {{
      {"h1", Kind::Title}, {"h2", Kind::Heading}, {"h3", Kind::Subheading}, {"p", Kind::Text},
      {"li", Kind::Item}, {"tr", Kind::Row}, {"footer", Kind::Text},
  }};
  for (const auto& [block, k] : kBlocks)
    if (name == block) {
      kind = k;
      return true;
    }
  return false;
}

void AppendEntity(std::string& out, std::string_view entity) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kEntities = {{
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"nbsp", " "}, {"times", "×"},
  }};
  for (const auto& [name, text] : kEntities)
    if (entity == name) {
      out += text;
      return;
    }
  out += '&';
  out += entity;
  out += ';';
}

// Runs of white space become one space; a paragraph has none at its ends.
void AppendText(std::string& out, char c) {
  const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
  if (!space) {
    out += c;
    return;
  }
  if (!out.empty() && out.back() != ' ') out += ' ';
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}

class Reader {
 public:
  std::vector<RulesParagraph> Read(std::string_view html) {
    const std::size_t body = html.find("<body");
    if (body == std::string_view::npos) return {};
    std::size_t i = body;
    while (i < html.size()) {
      const char c = html[i];
      if (c == '<') {
        const std::size_t close = html.find('>', i);
        if (close == std::string_view::npos) break;
        Tag(html.substr(i + 1, close - i - 1));
        i = close + 1;
      } else if (c == '&') {
        const std::size_t semi = html.find(';', i);
        if (semi == std::string_view::npos || semi - i > 8) {
          Text(c);
          ++i;
          continue;
        }
        if (open_ && skip_ == 0) AppendEntity(current_.text, html.substr(i + 1, semi - i - 1));
        i = semi + 1;
      } else {
        Text(c);
        ++i;
      }
    }
    Close();
    return std::move(paragraphs_);
  }

 private:
  void Tag(std::string_view tag) {
    const bool closing = !tag.empty() && tag.front() == '/';
    const std::string_view name = TagName(tag);
    if (name == "nav") {
      skip_ += closing ? -1 : 1;
      return;
    }
    if (skip_ > 0) return;
    Kind kind;
    // The drawing of the four seats reads as a list of them.
    const bool seat = name == "div" && (tag.find("class=\"seat\"") != std::string_view::npos ||
                                        tag.find("class=\"you\"") != std::string_view::npos);
    if (seat) kind = Kind::Item;
    if (seat || (name == "div" && closing && open_ && current_.kind == Kind::Item) || StartsParagraph(name, kind)) {
      Close();
      if (!closing) {
        current_ = {kind, {}};
        open_ = true;
        cells_ = 0;
      }
      return;
    }
    if (name == "br") {
      Text(' ');
    } else if ((name == "td" || name == "th") && !closing && open_) {
      if (cells_++ > 0 && !current_.text.empty()) current_.text += " · ";
    } else if ((name == "td" || name == "th") && closing && open_) {
      while (!current_.text.empty() && current_.text.back() == ' ') current_.text.pop_back();
    }
  }

  void Text(char c) {
    if (open_ && skip_ == 0) AppendText(current_.text, c);
  }

  void Close() {
    if (!open_) return;
    open_ = false;
    current_.text = Trimmed(std::move(current_.text));
    // A row's empty cells leave a trailing separator.
    while (current_.text.size() >= 2 && current_.text.ends_with("·"))
      current_.text = Trimmed(current_.text.substr(0, current_.text.size() - std::string_view("·").size()));
    if (!current_.text.empty()) paragraphs_.push_back(std::move(current_));
  }

  std::vector<RulesParagraph> paragraphs_;
  RulesParagraph current_;
  bool open_ = false;
  int skip_ = 0;   // inside the contents list
  int cells_ = 0;  // cells of the current table row so far
};

}  // namespace

std::vector<RulesParagraph> RulesParagraphs(std::string_view html) { return Reader().Read(html); }
