// The preference store on SQLite: one table (key TEXT PRIMARY KEY, ivalue
// INTEGER, svalue TEXT) in WAL mode with synchronous=FULL, prepared
// statements with bound parameters, every value cached in memory, unchanged
// values not rewritten. A batch is one transaction.
//
// A write that fails is kept in memory and made again, with everything else
// unsaved, in the transaction of the next write or batch, on RetrySaving()
// and as the store closes; save_problem() says why meanwhile. The log is
// copied into the file every 16 pages and cut back to 64 kB; on a full disk
// it is cut to nothing and the transaction tried once more. When another
// program has written to the file meanwhile (which the folder's claim should
// prevent), the file is read again before the next write.
//
// A file that is damaged is kept aside under a new name (never deleted) and a
// fresh store is made in its place; a log beside it that is not its own is
// kept aside first and the file tried without it. A file that cannot be
// written (a read-only folder) is read as it lies and its values are kept in
// memory for this run. notice() says what happened in one line (also written
// to stderr).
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
