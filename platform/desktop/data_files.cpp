/*
 * Turns the program's own location and the environment into an ordered list of folders, then takes
 * the first regular file of the wanted name found along it. The list is built afresh for each
 * lookup by name or language, so no state is kept between calls. Nothing here throws for a missing
 * file: the result is an empty string.
 */
#include "platform/desktop/data_files.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

// The folders a build folder's marker names, one a line (relative ones are ignored).
std::vector<fs::path> BuildDataFolders(const fs::path& program_dir) {
  // Without a marker file the stream fails to open, the loop reads no line and the list stays
  // empty.
  std::ifstream marker(program_dir / "tarrowin-data-dir");
  std::vector<fs::path> folders;
  for (std::string line; std::getline(marker, line);)
    if (const fs::path folder(line); folder.is_absolute()) folders.push_back(folder);
  return folders;
}

}  // namespace

std::vector<fs::path> DataFolders(const fs::path& program_dir, const char* xdg_data_dirs) {
  std::vector<fs::path> folders;
  if (!program_dir.empty()) folders.push_back((program_dir / ".." / "share" / "tarrowin").lexically_normal());
  const std::string dirs = xdg_data_dirs != nullptr && *xdg_data_dirs != '\0' ? xdg_data_dirs : kDefaultDataDirs;
  std::size_t from = 0;
  while (from <= dirs.size()) {
    // With no colon left, the end of the string stands in: "/a:/b" gives 0 to 2, then 3 to 5, and
    // from = 6 ends the loop.
    const std::size_t colon = std::min(dirs.find(':', from), dirs.size());
    const fs::path dir(dirs.substr(from, colon - from));
    // Relative entries are invalid and ignored.
    if (dir.is_absolute()) folders.push_back((dir / "tarrowin").lexically_normal());
    from = colon + 1;
  }
  if (!program_dir.empty()) {
    for (fs::path& folder : BuildDataFolders(program_dir)) folders.push_back(std::move(folder));
  }
  return folders;
}

std::string FindIn(const std::vector<fs::path>& folders, const std::string& name) {
  for (const fs::path& folder : folders) {
    std::error_code ignored;
    const fs::path file = folder / name;
    // The error_code overload makes an unreadable folder count as a miss instead of throwing.
    if (fs::is_regular_file(file, ignored)) return file.string();
  }
  return {};
}

fs::path ProgramFolder() {
  fs::path program_dir;
  if (char* base = SDL_GetBasePath(); base != nullptr) {
    program_dir = base;
    SDL_free(base);
  }
  return program_dir;
}

std::string FindDataFile(const std::string& name) {
  return FindIn(DataFolders(ProgramFolder(), std::getenv("XDG_DATA_DIRS")), name);
}

std::string FindRulesPage(const std::vector<fs::path>& folders, const std::string& language) {
  if (language != "en") {
    // A translated page in a later folder wins over rules.html in an earlier one.
    if (std::string page = FindIn(folders, "rules." + language + ".html"); !page.empty()) return page;
  }
  return FindIn(folders, "rules.html");
}

std::string FindRulesPage(const std::string& language) {
  return FindRulesPage(DataFolders(ProgramFolder(), std::getenv("XDG_DATA_DIRS")), language);
}

}  // namespace desktop
