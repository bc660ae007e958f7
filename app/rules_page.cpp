// tarrowin-rules-page: the rules page for translators and in translation.
//
//   tarrowin-rules-page --template PAGE             the page's pieces as a catalogue
//                                                   template, on standard output
//   tarrowin-rules-page --translate LOCALE_DIR LANG PAGE OUT
//                                                   PAGE in the language LANG, from the
//                                                   compiled catalogues in LOCALE_DIR
//
// scripts/update-po adds the template to the game's; the build writes a page
// for every language it compiles, which the game opens in the browser.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Script/screens/RulesText.h"
#include "platform/desktop/gettext_catalogue.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  text = all.str();
  return static_cast<bool>(in);
}

// A text as a catalogue writes it between quotes.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// One entry a text, with every line the text stands on, in the page's order.
void PrintTemplate(const std::string& page, const std::string& name) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<int>> lines;
  for (const RulesPiece& piece : RulesPieces(page)) {
    if (lines.find(piece.text) == lines.end()) order.push_back(piece.text);
    lines[piece.text].push_back(piece.line);
  }
  std::printf("msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n");
  for (const std::string& text : order) {
    std::printf("\n#. TRANSLATORS: HTML of the rules page: keep its tags (<b>, <i>, <kbd>, <br>, <span …>) "
                "and entities (&amp;, &times;) as they are\n#:");
    for (int line : lines[text]) std::printf(" %s:%d", name.c_str(), line);
    std::printf("\nmsgctxt %s\nmsgid %s\nmsgstr \"\"\n", Quoted(kRulesContext).c_str(), Quoted(text).c_str());
  }
}

bool WriteTranslated(const std::string& locale_dir, const std::string& language, const std::string& page,
                     const std::string& out_path) {
  desktop::GettextCatalogue catalogue(locale_dir, [](const char*) -> const char* { return nullptr; });
  if (!catalogue.Has(language)) {
    std::fprintf(stderr, "tarrowin-rules-page: no catalogue for %s in %s\n", language.c_str(), locale_dir.c_str());
    return false;
  }
  catalogue.Choose(language);
  const std::string translated = TranslatedRulesPage(page, language, [&](const std::string& piece) {
    return std::string(catalogue.Find(kRulesContext, piece.c_str()));
  });
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out << translated;
  out.close();
  if (!out) std::fprintf(stderr, "tarrowin-rules-page: cannot write %s\n", out_path.c_str());
  return static_cast<bool>(out);
}

int Usage() {
  std::fputs("usage: tarrowin-rules-page --template PAGE\n"
             "       tarrowin-rules-page --translate LOCALE_DIR LANG PAGE OUT\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool make_template = args.size() == 2 && args[0] == "--template";
  const bool translate = args.size() == 5 && args[0] == "--translate";
  if (!make_template && !translate) return Usage();
  const std::string& page_path = make_template ? args[1] : args[3];
  std::string page;
  if (!ReadFile(page_path, page)) {
    std::fprintf(stderr, "tarrowin-rules-page: cannot read %s\n", page_path.c_str());
    return 1;
  }
  if (make_template) {
    PrintTemplate(page, "docs/rules.html");
    return 0;
  }
  return WriteTranslated(args[1], args[2], page, args[4]) ? 0 : 1;
}
