// The game's catalogue on glibc's gettext: the translations of po/, compiled
// into LOCALE_DIR/<language>/LC_MESSAGES/tarrowin.mo.
//
// The language follows the environment the way gettext's own programs read it
// (LANGUAGE's list first, then LC_ALL, LC_MESSAGES, LANG), but the catalogue
// is picked here rather than by setlocale: many systems have no locale
// generated but C.UTF-8, and gettext then would show English whatever the
// variables say. gettext is pointed at the pick through LANGUAGE, under the
// C.UTF-8 locale, which glibc always has.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text.h"

namespace desktop {

// Reads an environment variable; null when it is not set.
using Environment = std::function<const char*(const char*)>;

// The languages the environment asks for, most wanted first, each as written
// there but without its codeset and modifier ("de_AT.UTF-8@euro" is "de_AT");
// the C and POSIX locales are "en".
std::vector<std::string> WantedLanguages(const Environment& environment);

// The first of `wanted` that `has` accepts, by its full code or else by its
// language alone ("de_AT" then "de"); "en" when none.
std::string PickLanguage(const std::vector<std::string>& wanted, const std::function<bool(const std::string&)>& has);

// The folder of compiled catalogues for the program in `program_dir`: the
// build's own beside it, or PROGRAM_DIR/../share/locale.
std::string LocaleFolder(const std::string& program_dir);

class GettextCatalogue : public platform::Catalogue {
 public:
  // Starts in the language the environment asks for.
  GettextCatalogue(std::string locale_dir, const Environment& environment);
  const char* Find(const char* context, const char* text) override;
  const char* FindPlural(const char* context, const char* one, const char* other, unsigned long n) override;
  void Choose(const std::string& language) override;
  std::string Language() const override { return language_; }

  // Whether a compiled catalogue for the language is there (English and the test language always are).
  bool Has(const std::string& language) const;

 private:
  std::string locale_dir_;
  std::vector<std::string> system_wanted_;  // read at start: choosing a language sets LANGUAGE
  std::string language_ = "en";
  std::string key_;  // "context\4text", the form gettext stores a text with a context in
  std::unordered_map<std::string, std::string> pseudo_;
};

}  // namespace desktop
