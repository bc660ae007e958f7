// Reads the rules page (a page this game writes itself, in plain HTML) into
// pieces. Only what that page uses is understood: block elements start a
// paragraph, a table row's cells are pieces of their own, inline elements
// stay inside their piece, the few entities it writes are resolved.
#include "Script/screens/RulesText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Kind = RulesParagraph::Kind;

// Where a piece stands in the page: [begin, end).
struct Span {
  std::size_t begin = 0, end = 0;
  bool attribute = false;  // an attribute's value, between double quotes
};

// A paragraph as the page writes it: its pieces (one, or a row's cells).
struct Block {
  Kind kind = Kind::Text;
  bool in_game = true;  // the title and the contents list are only for the browser
  std::vector<Span> pieces;
};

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

bool HasClass(std::string_view tag, std::string_view name) {
  return tag.find("class=\"" + std::string(name) + "\"") != std::string_view::npos;
}

class Reader {
 public:
  std::vector<Block> Read(std::string_view html) {
    for (std::size_t i = html.find('<'); i != std::string_view::npos; i = html.find('<', i)) {
      const std::size_t close = html.find('>', i);
      if (close == std::string_view::npos) break;
      Tag(html.substr(i + 1, close - i - 1), i, close + 1);
      i = close + 1;
    }
    Close(html.size());
    return std::move(blocks_);
  }

 private:
  // A tag from `at` to just before `after`.
  void Tag(std::string_view tag, std::size_t at, std::size_t after) {
    const bool closing = !tag.empty() && tag.front() == '/';
    const std::string_view name = TagName(tag);
    if (!body_) {
      if (name == "body") body_ = true;
      // The page's title names the page in the browser.
      else if (name == "title") closing ? Close(at) : Open({Kind::Title, false, {}}, after);
      return;
    }
    if (name == "nav") {
      contents_ += closing ? -1 : 1;
      return;
    }
    Label(tag, at + 1);
    Kind kind;
    // The drawing of the four seats reads as a list of them; the felt's label is only for the drawing.
    const bool seat = name == "div" && !closing && (HasClass(tag, "seat") || HasClass(tag, "you"));
    const bool felt = name == "div" && !closing && HasClass(tag, "table-felt");
    if (seat || felt) {
      Open({Kind::Item, !felt && contents_ == 0, {}}, after, at);
    } else if (name == "div" && closing && open_ && block_.kind == Kind::Item) {
      Close(at);
    } else if (StartsParagraph(name, kind)) {
      Close(at);
      if (!closing) Open({kind, contents_ == 0, {}}, after);
    } else if ((name == "td" || name == "th") && open_ && block_.kind == Kind::Row) {
      EndCell(at);
      if (!closing) cell_ = after, in_cell_ = true;
    }
  }

  // The name a screen reader gives a drawing is translated as well; the game
  // has no use for it. `from` is where the tag's text begins in the page.
  void Label(std::string_view tag, std::size_t from) {
    constexpr std::string_view kLabel = "aria-label=\"";
    const std::size_t start = tag.find(kLabel);
    if (start == std::string_view::npos) return;
    const std::size_t begin = start + kLabel.size(), end = tag.find('"', begin);
    if (end != std::string_view::npos) blocks_.push_back({Kind::Text, false, {{from + begin, from + end, true}}});
  }

  void Open(Block block, std::size_t after, std::size_t at) {
    Close(at);
    Open(std::move(block), after);
  }
  void Open(Block block, std::size_t after) {
    block_ = std::move(block);
    open_ = true;
    start_ = after;
    in_cell_ = false;
  }

  void EndCell(std::size_t at) {
    if (in_cell_) block_.pieces.push_back({cell_, at});
    in_cell_ = false;
  }

  void Close(std::size_t at) {
    if (!open_) return;
    open_ = false;
    if (block_.kind == Kind::Row) EndCell(at);
    else block_.pieces.push_back({start_, at});
    blocks_.push_back(std::move(block_));
  }

  std::vector<Block> blocks_;
  Block block_;
  bool open_ = false;
  bool body_ = false;
  bool in_cell_ = false;
  std::size_t start_ = 0;  // where the open paragraph's contents begin
  std::size_t cell_ = 0;   // where the open cell's contents begin
  int contents_ = 0;       // inside the contents list
};

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Runs of white space become one space; a text has none at its ends.
void AppendText(std::string& out, char c) {
  if (!IsSpace(c)) {
    out += c;
    return;
  }
  if (!out.empty() && out.back() != ' ') out += ' ';
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// A piece as the catalogue knows it: the page's markup, its white space joined.
std::string PieceText(std::string_view raw) {
  std::string out;
  for (char c : raw) AppendText(out, c);
  return Trimmed(std::move(out));
}

// A text that stands between an attribute's double quotes.
std::string QuotesEscaped(std::string_view text) {
  std::string out;
  for (char c : text) c == '"' ? out += "&quot;" : out += c;
  return out;
}

bool HasLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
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

// A piece as the player reads it: no tags (a line break is a space), entities resolved.
std::string PlainText(std::string_view html) {
  std::string out;
  for (std::size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t close = html.find('>', i);
      if (close == std::string_view::npos) break;
      if (TagName(html.substr(i + 1, close - i - 1)) == "br") AppendText(out, ' ');
      i = close;
      continue;
    }
    if (c == '&') {
      if (const std::size_t semi = html.find(';', i); semi != std::string_view::npos && semi - i <= 8) {
        AppendEntity(out, html.substr(i + 1, semi - i - 1));
        i = semi;
        continue;
      }
    }
    AppendText(out, c);
  }
  return Trimmed(std::move(out));
}

// The piece in the page's language: a piece without a letter (a number, a sign) stays as it is.
std::string Translated(std::string_view raw, const RulesTranslation& translation) {
  const std::string piece = PieceText(raw);
  return translation && HasLetter(piece) ? translation(piece) : piece;
}

std::string RowText(std::string_view html, const Block& block, const RulesTranslation& translation) {
  std::string text;
  for (const Span& cell : block.pieces) {
    const std::string shown = PlainText(Translated(html.substr(cell.begin, cell.end - cell.begin), translation));
    if (shown.empty()) continue;
    if (!text.empty()) text += " · ";
    text += shown;
  }
  return text;
}

}  // namespace

std::vector<RulesParagraph> RulesParagraphs(std::string_view html, const RulesTranslation& translation) {
  std::vector<RulesParagraph> paragraphs;
  for (const Block& block : Reader().Read(html)) {
    if (!block.in_game || block.pieces.empty()) continue;
    const Span& piece = block.pieces.front();
    std::string text = block.kind == Kind::Row
                           ? RowText(html, block, translation)
                           : PlainText(Translated(html.substr(piece.begin, piece.end - piece.begin), translation));
    if (!text.empty()) paragraphs.push_back({block.kind, std::move(text)});
  }
  return paragraphs;
}

std::vector<RulesParagraph> RulesParagraphs(std::string_view html) { return RulesParagraphs(html, nullptr); }

std::vector<RulesPiece> RulesPieces(std::string_view html) {
  std::vector<RulesPiece> pieces;
  for (const Block& block : Reader().Read(html))
    for (const Span& span : block.pieces) {
      std::string text = PieceText(html.substr(span.begin, span.end - span.begin));
      if (!HasLetter(text)) continue;
      const auto line = 1 + std::count(html.begin(), html.begin() + static_cast<std::ptrdiff_t>(span.begin), '\n');
      pieces.push_back({std::move(text), static_cast<int>(line)});
    }
  return pieces;
}

std::string TranslatedRulesPage(std::string_view html, const std::string& language,
                                const RulesTranslation& translation) {
  std::vector<Span> spans;
  for (const Block& block : Reader().Read(html)) spans.insert(spans.end(), block.pieces.begin(), block.pieces.end());
  // A label is met in its tag, before the paragraph still open around it has closed.
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
  std::string page(html);
  // From the end, so that the spans still to come stand where they were.
  for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
    const std::string_view raw = html.substr(span->begin, span->end - span->begin);
    const std::string piece = PieceText(raw);
    if (!HasLetter(piece)) continue;
    // An untranslated piece keeps the page's own line breaks.
    std::string shown = translation(piece);
    if (shown == piece) continue;
    if (span->attribute) shown = QuotesEscaped(shown);
    page.replace(span->begin, raw.size(), shown);
  }
  const std::string english = "<html lang=\"en\">";
  if (const std::size_t at = page.find(english); at != std::string::npos)
    page.replace(at, english.size(), "<html lang=\"" + language + "\">");
  return page;
}
