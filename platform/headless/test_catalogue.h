// A catalogue for tests: the test language (every text bracketed and
// lengthened) for every language but English, so a test sees which texts went
// through the catalogue; it remembers the language chosen.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/text.h"

namespace headless {

class TestCatalogue : public platform::Catalogue {
 public:
  // `system_language`: what choosing the system's language turns to.
  explicit TestCatalogue(std::string system_language = platform::kPseudoLanguage);
  const char* Find(const char* context, const char* text) override;
  const char* FindPlural(const char* context, const char* one, const char* other, unsigned long n) override;
  void Choose(const std::string& language) override;
  std::string Language() const override { return language_; }

 private:
  std::string system_language_, language_;
  std::unordered_map<std::string, std::string> made_;
};

}  // namespace headless
