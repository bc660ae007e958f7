// The fuzz target for the table's start on a store of any content (the input
// format is in store_input.h). A broken table rule aborts the process.
//
// Built with clang and libFuzzer (Debian: clang, libclang-rt-14-dev), run on a
// copy of the seeds:
//   CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DTARROWIN_FUZZ=ON -DTARROWIN_BENCH=OFF
//   ninja -C build/fuzz fuzz_load
//   mkdir -p /tmp/corpus && cp fuzz/corpus/* /tmp/corpus
//   build/fuzz/fuzz_load -max_len=4096 -timeout=30 -max_total_time=600 /tmp/corpus
// An input it reports is a fault to mend; it then joins fuzz/corpus, which
// the test suite "fuzz" replays in every build. fuzz_make_corpus DIR writes
// the seeds made from real games afresh.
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
