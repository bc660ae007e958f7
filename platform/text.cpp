#include "platform/text.h"

#include <cstdlib>

namespace platform {
namespace {

Catalogue* current = nullptr;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The accented form the test language gives a letter: letters of the four
// languages' alphabets, from Latin-1 and Latin Extended-A.
std::string_view Accented(char c) {
  switch (c) {
    case 'a': return "ä";
    case 'c': return "ç";
    case 'e': return "é";
    case 'i': return "î";
    case 'n': return "ñ";
    case 'o': return "ö";
    case 's': return "ş";
    case 'u': return "ü";
    case 'y': return "ÿ";
    case 'A': return "Å";
    case 'C': return "Ç";
    case 'E': return "É";
    case 'I': return "Î";
    case 'N': return "Ñ";
    case 'O': return "Œ";
    case 'S': return "Ş";
    case 'U': return "Ü";
    default: return {};
  }
}

bool IsPlace(std::string_view text, std::size_t i) {
  return text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}';
}

// Whether `text` is `pattern` filled, the values found so far in `values`.
bool Matches(std::string_view pattern, std::string_view text, std::vector<std::string>& values) {
  if (pattern.empty()) return text.empty();
  if (!IsPlace(pattern, 0)) return !text.empty() && text[0] == pattern[0] && Matches(pattern.substr(1), text.substr(1), values);
  const auto n = static_cast<std::size_t>(pattern[1] - '1');
  if (values.size() <= n) values.resize(n + 1);
  // The shortest value that lets the rest match (a name may be blank).
  for (std::size_t length = 0; length <= text.size(); ++length) {
    values[n] = std::string(text.substr(0, length));
    if (Matches(pattern.substr(3), text.substr(length), values)) return true;
  }
  return false;
}

// The length of the HTML tag or entity that starts at i ("<b>", "</td>",
// "&amp;"), 0 when none does: a translated page keeps its markup.
std::size_t MarkupLength(std::string_view text, std::size_t i) {
  const auto letter_at = [&](std::size_t at) { return at < text.size() && IsAsciiLetter(text[at]); };
  if (text[i] == '<' && (letter_at(i + 1) || (i + 2 < text.size() && text[i + 1] == '/' && letter_at(i + 2)))) {
    const std::size_t close = text.find('>', i);
    return close == std::string_view::npos ? 0 : close - i + 1;
  }
  if (text[i] == '&' && letter_at(i + 1)) {
    std::size_t end = i + 1;
    while (letter_at(end)) ++end;
    return end < text.size() && text[end] == ';' ? end - i + 1 : 0;
  }
  return 0;
}

void AppendLetter(std::string& out, char c) {
  const std::string_view accented = Accented(c);
  if (accented.empty()) out += c;
  else out += accented;
}

}  // namespace

void UseCatalogue(Catalogue* catalogue) { current = catalogue; }
Catalogue* CurrentCatalogue() { return current; }

void ChooseLanguage(const std::string& language) {
  if (current) current->Choose(language);
}

std::string CurrentLanguage() { return current != nullptr ? current->Language() : "en"; }

// An empty text is its own translation (gettext would give the catalogue's header for it).
const char* Tr(const char* text) { return current && *text != '\0' ? current->Find(nullptr, text) : text; }
const char* TrC(const char* context, const char* text) {
  return current && *text != '\0' ? current->Find(context, text) : text;
}

const char* TrN(const char* one, const char* other, long n) { return TrCN(nullptr, one, other, n); }
const char* TrCN(const char* context, const char* one, const char* other, long n) {
  // A language's plural rule is written for counts; a negative total takes the form of its size.
  const unsigned long count = static_cast<unsigned long>(std::labs(n));
  if (current) return current->FindPlural(context, one, other, count);
  return count == 1 ? one : other;
}

std::optional<std::vector<std::string>> Unfill(std::string_view pattern, std::string_view text) {
  std::vector<std::string> values;
  if (!Matches(pattern, text, values)) return std::nullopt;
  return values;
}

std::string FillTexts(std::string_view pattern, const std::string* values, std::size_t count) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t n = IsPlace(pattern, i) ? static_cast<std::size_t>(pattern[i + 1] - '1') : count;
    if (n < count) {
      out += values[n];
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string Pseudo(std::string_view text) {
  std::string out = "[";
  std::size_t in_word = 0;  // letters of the current word so far
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsPlace(text, i)) {  // a numbered place stays as it is
      out.append(text.substr(i, 3));
      i += 2;
      in_word = 0;
      continue;
    }
    if (const std::size_t markup = MarkupLength(text, i); markup > 0) {  // so does a page's markup
      out.append(text.substr(i, markup));
      i += markup - 1;
      in_word = 0;
      continue;
    }
    if (!IsAsciiLetter(c)) {
      out += c;
      in_word = 0;
      continue;
    }
    AppendLetter(out, c);
    // The third and fifth letters of every five said twice: about 40% longer,
    // and inside the word, where a long compound has no space to break at.
    if (in_word % 5 == 2 || in_word % 5 == 4) out += c;
    ++in_word;
  }
  out += ']';
  return out;
}

}  // namespace platform
