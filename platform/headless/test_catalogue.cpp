/*
 * Both lookups end in Find, which hands English back untouched and serves other languages from
 * made_, filled on first use.
 */
#include "platform/headless/test_catalogue.h"

namespace headless {

TestCatalogue::TestCatalogue(std::string system_language)
    : system_language_(std::move(system_language)), language_(system_language_) {}

const char* TestCatalogue::Find(const char*, const char* text) {
  if (language_ == "en") return text;
  auto [it, made] = made_.try_emplace(text);
  if (made) it->second = platform::Pseudo(text);
  // Entries are never erased and a rehash moves no node, so the pointer stays good while the
  // catalogue lives.
  return it->second.c_str();
}

const char* TestCatalogue::FindPlural(const char* context, const char* one, const char* other, unsigned long n) {
  return Find(context, n == 1 ? one : other);
}

void TestCatalogue::Choose(const std::string& language) {
  language_ = language.empty() ? system_language_ : language;
}

}  // namespace headless
