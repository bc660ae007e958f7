// The texts a person reads, in the person's language.
//
// Provides: one call for every visible text (Tr), with a context where one
// English word has two meanings (TrC), and plural forms where a number is
// shown (TrN, TrCN); TrMark marks a text for the catalogue where it is only
// named (a table of names), to be translated where it is shown; Fill puts
// values into a translated text's numbered places ({1}, {2}, …), so that a
// language may put them in any order.
//
// The catalogue in use is the process's one, as with gettext: the program
// installs its realisation at start, tests install a double; with none
// installed the English texts are shown as they are written.
//
// Promises:
//   - a translation never becomes a format: Fill only replaces {1}…{9} with
//     the values given, and leaves any other brace as it stands;
//   - the pointers returned stay valid until the language is changed (the
//     English ones are the texts passed in);
//   - texts kept in the store (keys, saved words) are never translated by
//     this layer: the game translates them when it shows them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// The code that turns the catalogue to the system's language (the Settings page's "System").
inline constexpr const char* kLanguageSystem = "";

class Catalogue {
 public:
  virtual ~Catalogue() = default;
  // The translation of `text` (context null for none); `text` itself when there is none.
  virtual const char* Find(const char* context, const char* text) = 0;
  // The form of `one`/`other` that suits the number n in the language.
  virtual const char* FindPlural(const char* context, const char* one, const char* other, unsigned long n) = 0;
  // Turns to a language by its code ("de", "fr", …), or to the system's with
  // kLanguageSystem; a code without a catalogue shows English.
  virtual void Choose(const std::string& language) = 0;
  // The code of the language in force ("en" for English).
  virtual std::string Language() const = 0;
};

// Installs the catalogue every call below uses; nullptr for English as written.
void UseCatalogue(Catalogue* catalogue);
Catalogue* CurrentCatalogue();
// Turns the catalogue in use to a language (see Catalogue::Choose).
void ChooseLanguage(const std::string& language);
// The code of the language in force: "en" with no catalogue installed.
std::string CurrentLanguage();

// Installs a catalogue for the life of the scope, and English again after it.
class CatalogueScope {
 public:
  explicit CatalogueScope(Catalogue& catalogue) { UseCatalogue(&catalogue); }
  ~CatalogueScope() { UseCatalogue(nullptr); }
  CatalogueScope(const CatalogueScope&) = delete;
  CatalogueScope& operator=(const CatalogueScope&) = delete;
};

const char* Tr(const char* text);
inline const char* Tr(const std::string& text) { return Tr(text.c_str()); }
const char* TrC(const char* context, const char* text);
inline const char* TrC(const char* context, const std::string& text) { return TrC(context, text.c_str()); }
const char* TrN(const char* one, const char* other, long n);
const char* TrCN(const char* context, const char* one, const char* other, long n);
constexpr const char* TrMark(const char* text) { return text; }
constexpr const char* TrMarkC(const char*, const char* text) { return text; }

// The values at the numbered places of `pattern` when `text` is that pattern
// filled (in the order of their numbers), so that a text kept in the store in
// English can be shown in another language; nullopt when it is not.
std::optional<std::vector<std::string>> Unfill(std::string_view pattern, std::string_view text);

// `pattern` with {1}…{9} replaced by the first `count` of `values`.
std::string FillTexts(std::string_view pattern, const std::string* values, std::size_t count);
template <class T>
std::string FillValue(const T& value) {
  if constexpr (std::is_arithmetic_v<T>) return std::to_string(value);
  else return std::string(value);
}
template <class... T>
std::string Fill(std::string_view pattern, const T&... values) {
  const std::string texts[] = {FillValue(values)..., std::string()};
  return FillTexts(pattern, texts, sizeof...(T));
}

// The test language: every text bracketed, its letters accented and its words
// lengthened by about 40%, the numbered places and any HTML tags and entities
// (the rules page's) kept, so that a screen shows at a glance which texts
// missed the catalogue and which do not fit.
inline constexpr const char* kPseudoLanguage = "xx";
std::string Pseudo(std::string_view text);

}  // namespace platform
