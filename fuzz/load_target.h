// The fuzz target for the table's start on a store of any content (the input
// format is in store_input.h). A broken table rule aborts the process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

enum class Outcome { NoSavedGame, Loaded, Refused };

// Fills a store from the input, starts the table on it, answers "Yes" to the
// load dialog when it is offered, then makes the input's moves; checks the
// table's rules after the start and after every move.
Outcome StartOnStore(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
