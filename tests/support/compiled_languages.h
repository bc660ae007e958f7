// The languages the build compiles a catalogue for: those po/LINGUAS lists.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

inline std::vector<std::string> CompiledLanguages() {
  std::ifstream linguas(std::filesystem::path(TARROWIN_SOURCE_DIR) / "po" / "LINGUAS");
  std::vector<std::string> languages;
  for (std::string lang; std::getline(linguas, lang);)
    if (!lang.empty() && lang[0] != '#') languages.push_back(lang);
  return languages;
}

}  // namespace test_support
