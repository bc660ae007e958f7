// PLACEHOLDER: to be replaced by its owner.
#include "platform/sqlite/sqlite_prefs.h"
