// JSON text for the files the game and its tools write (the career export,
// the simulator's trace).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends `text` as a JSON string: quotes, backslashes and control characters
// escaped; other bytes, UTF-8 included, as they are.
void AppendJsonString(std::string& out, std::string_view text);

// The same, as a string of its own.
std::string JsonString(std::string_view text);

}  // namespace platform
