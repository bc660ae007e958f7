#include "platform/desktop/options.h"

#include <charconv>

namespace desktop {
namespace {

constexpr int kScreenshotFrames = 10;

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && stop == end && !text.empty();
}

}  // namespace

std::string Usage() {
  return "Usage: tarrowin [options]\n"
         "  --help               show this text\n"
         "  --version            show the version\n"
         "  --data-dir DIR       keep preferences and the saved game in DIR\n"
         "  --landscape          play in the landscape layout this time (the stored choice is kept)\n"
         "  --portrait           play in the portrait layout this time (the stored choice is kept)\n"
         "  --fullscreen         start in full screen (F11 switches)\n"
         "  --seed N             shuffle from seed N, for repeatable deals\n"
         "  --screenshot FILE    write a PNG of the window after the last frame and exit\n"
         "  --frames N           render N frames, then exit (10 with --screenshot)\n"
         "  --write-icon FILE    write the game's icon as a 256x256 PNG and exit\n"
         "  --demo               the computer plays your seat too, pressing the buttons itself\n"
         "Escape is the back key; F11 switches full screen.\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inline_value;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inline_value = name.substr(eq + 1);
      name.resize(eq);
    }
    // The value of an option that takes one: after "=", else the next argument.
    auto value = [&]() -> std::optional<std::string> {
      if (inline_value) return inline_value;
      if (i + 1 < args.size()) return args[++i];
      result.error = "tarrowin: option '" + name + "' needs a value";
      return std::nullopt;
    };
    const bool takes_value = name == "--data-dir" || name == "--seed" || name == "--screenshot" ||
                             name == "--frames" || name == "--write-icon";
    if (inline_value && !takes_value) {
      result.error = "tarrowin: option '" + name + "' takes no value";
    } else if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    } else if (name == "--landscape") {
      o.orientation = 0;
    } else if (name == "--portrait") {
      o.orientation = 1;
    } else if (name == "--fullscreen") {
      o.fullscreen = true;
    } else if (name == "--demo") {
      o.demo = true;
    } else if (name == "--data-dir") {
      if (auto v = value()) {
        o.data_dir = *v;
        if (v->empty()) result.error = "tarrowin: option '--data-dir' needs a folder";
      }
    } else if (name == "--seed") {
      if (auto v = value()) {
        std::uint64_t seed = 0;
        if (ParseNumber(*v, seed))
          o.seed = seed;
        else
          result.error = "tarrowin: option '--seed' needs a whole number, not '" + *v + "'";
      }
    } else if (name == "--frames") {
      if (auto v = value()) {
        if (!ParseNumber(*v, o.frames) || o.frames <= 0)
          result.error = "tarrowin: option '--frames' needs a positive whole number, not '" + *v + "'";
      }
    } else if (name == "--screenshot") {
      if (auto v = value()) {
        o.screenshot = *v;
        if (v->empty()) result.error = "tarrowin: option '--screenshot' needs a file name";
      }
    } else if (name == "--write-icon") {
      if (auto v = value()) {
        o.write_icon = *v;
        if (v->empty()) result.error = "tarrowin: option '--write-icon' needs a file name";
      }
    } else {
      result.error = "tarrowin: unknown option '" + args[i] + "' (try --help)";
    }
  }
  if (result.error.empty() && !o.screenshot.empty() && o.frames == 0) o.frames = kScreenshotFrames;
  return result;
}

}  // namespace desktop
