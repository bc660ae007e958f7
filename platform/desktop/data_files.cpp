#include "platform/desktop/data_files.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

// The folder a build folder's marker names, or an empty path.
fs::path SourceDataFolder(const fs::path& program_dir) {
  std::ifstream marker(program_dir / "tarrowin-data-dir");
  std::string line;
  if (!marker || !std::getline(marker, line)) return {};
  const fs::path folder(line);
  return folder.is_absolute() ? folder : fs::path();
}

}  // namespace

std::vector<fs::path> DataFolders(const fs::path& program_dir, const char* xdg_data_dirs) {
  std::vector<fs::path> folders;
  if (!program_dir.empty()) folders.push_back((program_dir / ".." / "share" / "tarrowin").lexically_normal());
  const std::string dirs = xdg_data_dirs != nullptr && *xdg_data_dirs != '\0' ? xdg_data_dirs : kDefaultDataDirs;
  std::size_t from = 0;
  while (from <= dirs.size()) {
    const std::size_t colon = std::min(dirs.find(':', from), dirs.size());
    const fs::path dir(dirs.substr(from, colon - from));
    // Relative entries are invalid and ignored.
    if (dir.is_absolute()) folders.push_back((dir / "tarrowin").lexically_normal());
    from = colon + 1;
  }
  if (!program_dir.empty()) {
    if (fs::path source = SourceDataFolder(program_dir); !source.empty()) folders.push_back(source);
  }
  return folders;
}

std::string FindIn(const std::vector<fs::path>& folders, const std::string& name) {
  for (const fs::path& folder : folders) {
    std::error_code ignored;
    const fs::path file = folder / name;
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

}  // namespace desktop
