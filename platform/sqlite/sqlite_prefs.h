// PLACEHOLDER: the SQLite preference store, to be written by its owner.
#pragma once
