// Where the game's own files (the rules page) are found at run time, so that
// an install works from any prefix and a build works from its build folder:
//   1. beside the program: PROGRAM_DIR/../share/tarrowin (any install prefix,
//      /usr/games and /usr/bin alike);
//   2. tarrowin/ in each folder of $XDG_DATA_DIRS (default /usr/local/share
//      and /usr/share);
//   3. only for a program run from its build folder: the source tree's data
//      folder and the folder of pages the build made, named by the file
//      "tarrowin-data-dir" that the build writes beside the program (it is not
//      installed).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

// The folders to look in, in order. xdg_data_dirs may be null.
std::vector<std::filesystem::path> DataFolders(const std::filesystem::path& program_dir, const char* xdg_data_dirs);

// The first folder's NAME that exists, as an absolute path; empty when none has it.
std::string FindIn(const std::vector<std::filesystem::path>& folders, const std::string& name);

// The folder the running program is in; empty when it cannot be told.
std::filesystem::path ProgramFolder();

// NAME in the folders of this program and this environment.
std::string FindDataFile(const std::string& name);

// The rules page in the language of that code (rules.de.html), else the
// English one (rules.html); empty when there is neither.
std::string FindRulesPage(const std::vector<std::filesystem::path>& folders, const std::string& language);
std::string FindRulesPage(const std::string& language);

}  // namespace desktop
