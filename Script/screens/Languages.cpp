#include "Script/screens/Languages.h"

#include <array>
#include <string>

#include "Script/persistence/PrefKeys.h"
#include "platform/text.h"

namespace {

// Each language by its own name, so that a person finds theirs whatever the game speaks now.
constexpr std::array<LanguageChoice, 5> kChoices = {{
    {"", platform::TrMarkC("language", "System")},
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"es", "Español"},
}};

}  // namespace

std::span<const LanguageChoice> LanguageChoices() { return kChoices; }

std::size_t StoredLanguage(platform::Prefs& prefs) {
  const std::string code = prefs.GetString(keys::LANGUAGE, "");
  for (std::size_t i = 0; i < kChoices.size(); ++i)
    if (code == kChoices[i].code) return i;
  return 0;
}
