// The preference store on SQLite: one table (key TEXT PRIMARY KEY, ivalue
// INTEGER, svalue TEXT) in WAL mode, prepared statements with bound
// parameters, every value cached in memory, unchanged values not rewritten.
// A batch is one transaction.
//
// A file that cannot be opened or is damaged is kept aside under a new name
// (never deleted), a fresh store is made in its place, and notice() says so
// in one line (also written to stderr).
#pragma once

#include <memory>
#include <string>

#include "platform/prefs.h"

namespace sqlite_store {

// The name of the store's file inside its folder.
inline constexpr const char* kFileName = "preferences.sqlite3";

// $TARROWIN_DATA_DIR if set, else $XDG_DATA_HOME/tarrowin, else ~/.local/share/tarrowin.
std::string DefaultDataDir();

// Opens (creating the folder and file as needed) DIR/preferences.sqlite3.
// Never fails: when even a fresh file cannot be made, the store keeps its
// values in memory for this run and notice() says so.
std::unique_ptr<platform::Prefs> OpenPrefs(const std::string& dir);

}  // namespace sqlite_store
