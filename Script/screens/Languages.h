// The languages the Settings page offers, and the one the store holds.
#pragma once

#include <span>

#include "platform/prefs.h"

struct LanguageChoice {
  const char* code;  // as the store and the catalogue know it; "" for the system's language
  const char* name;  // the language's own name (the system's choice: a text to translate)
};

// System, English, Deutsch, Français, Español, in the order the Settings page cycles through them.
std::span<const LanguageChoice> LanguageChoices();

// The place in LanguageChoices of the stored choice; 0 (the system's) for none or one not offered.
std::size_t StoredLanguage(platform::Prefs& prefs);
