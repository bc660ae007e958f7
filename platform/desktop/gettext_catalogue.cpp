/*
 * Settles on one language and answers text lookups in it, through glibc's gettext. The constructor
 * notes what the environment asks for, sets the locale, binds the domain and calls Choose, which
 * exports its pick as LANGUAGE. Find and FindPlural answer English and the pseudo language
 * themselves and ask gettext for the rest.
 */
#include "platform/desktop/gettext_catalogue.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// glibc's count of catalogue changes: raised, it makes gettext forget the
// translations it looked up under the language before.
extern "C" int _nl_msg_cat_cntr;

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDomain = "tarrowin";

std::string Bare(std::string_view code) {
  code = code.substr(0, code.find_first_of(".@"));
  if (code == "C" || code == "POSIX") return "en";
  return std::string(code);
}

void AddList(std::vector<std::string>& out, const char* list) {
  if (list == nullptr) return;
  const std::string all(list);
  std::size_t from = 0;
  while (from <= all.size()) {
    // A missing colon counts as one at the end: "de:fr" gives "de" (colon at 2), then "fr" (colon
    // taken as 5), and from = 6 ends the loop. Empty pieces are dropped.
    const std::size_t colon = std::min(all.find(':', from), all.size());
    if (std::string code = Bare(std::string_view(all).substr(from, colon - from)); !code.empty()) out.push_back(code);
    from = colon + 1;
  }
}

// The locale gettext is run under: one every glibc has, whose name is not
// "C" (under "C" gettext would not read LANGUAGE).
void UseMessagesLocale() {
  for (const char* name : {"C.UTF-8", "C.utf8", ""})
    if (const char* set = std::setlocale(LC_MESSAGES, name); set != nullptr && std::strcmp(set, "C") != 0) return;
}

}  // namespace

std::vector<std::string> WantedLanguages(const Environment& environment) {
  std::vector<std::string> wanted;
  AddList(wanted, environment("LANGUAGE"));
  // Only the first of these that is set and not empty counts; it is added after LANGUAGE's list.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value != nullptr && *value != '\0') {
      AddList(wanted, value);
      break;
    }
  }
  return wanted;
}

std::string PickLanguage(const std::vector<std::string>& wanted, const std::function<bool(const std::string&)>& has) {
  for (const std::string& code : wanted) {
    if (has(code)) return code;
    if (const std::string language = code.substr(0, code.find('_')); has(language)) return language;
  }
  return "en";
}

std::string LocaleFolder(const std::string& program_dir) {
  const fs::path dir(program_dir);
  std::error_code ignored;
  if (fs::is_directory(dir / "locale", ignored)) return (dir / "locale").string();
  return (dir / ".." / "share" / "locale").lexically_normal().string();
}

GettextCatalogue::GettextCatalogue(std::string locale_dir, const Environment& environment)
    : locale_dir_(std::move(locale_dir)), system_wanted_(WantedLanguages(environment)) {
  UseMessagesLocale();
  bindtextdomain(kDomain, locale_dir_.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  Choose(platform::kLanguageSystem);
}

bool GettextCatalogue::Has(const std::string& language) const {
  if (language == "en" || language == platform::kPseudoLanguage) return true;
  std::error_code ignored;
  return fs::is_regular_file(fs::path(locale_dir_) / language / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), ignored);
}

void GettextCatalogue::Choose(const std::string& language) {
  const std::vector<std::string> wanted =
      language.empty() ? system_wanted_ : std::vector<std::string>{language};
  // An explicit language without a catalogue ends as "en"; the environment's wishes are not tried
  // for it.
  language_ = PickLanguage(wanted, [this](const std::string& code) { return Has(code); });
  setenv("LANGUAGE", language_.c_str(), 1);
  ++_nl_msg_cat_cntr;
}

const char* GettextCatalogue::Find(const char* context, const char* text) {
  if (language_ == "en") return text;
  if (language_ == platform::kPseudoLanguage) {
    // Kept in the map because the caller gets a bare pointer, which has to outlive this call.
    auto [it, made] = pseudo_.try_emplace(text);
    if (made) it->second = platform::Pseudo(text);
    return it->second.c_str();
  }
  if (context == nullptr) return dgettext(kDomain, text);
  key_ = std::string(context) + '\4' + text;
  const char* found = dgettext(kDomain, key_.c_str());
  // gettext returns the very pointer it was given when it has no translation, so comparing
  // addresses tells a miss; the bare text is then returned, without the context in front.
  return found == key_.c_str() ? text : found;
}

const char* GettextCatalogue::FindPlural(const char* context, const char* one, const char* other, unsigned long n) {
  if (language_ == "en" || language_ == platform::kPseudoLanguage) return Find(nullptr, n == 1 ? one : other);
  if (context == nullptr) return dngettext(kDomain, one, other, n);
  key_ = std::string(context) + '\4' + one;
  // On a miss gettext returns the key for n = 1 and `other` for the rest; only the key carries the
  // context and has to be swapped for `one`.
  const char* found = dngettext(kDomain, key_.c_str(), other, n);
  return found == key_.c_str() ? one : found;
}

}  // namespace desktop
