/*
 * Turns the program's arguments into an Options value and one error line, and builds the text of
 * --help. ParseOptions walks the arguments once, with the two parsers above it checking numbers
 * and sizes, and stops at the first error. Nothing is printed or carried out here. A caller has to
 * look at the error before the options, since these still hold whatever was read up to the bad
 * argument.
 */
#include "platform/desktop/options.h"

#include <charconv>

namespace desktop {
namespace {

// Used when --screenshot comes without --frames. The help text writes the same 10 out by hand, so
// change both together.
constexpr int kScreenshotFrames = 10;
// Both bounds are allowed values. The error message for --size spells them out as digits and has
// to follow any change here.
constexpr int kSmallestSide = 200, kLargestSide = 16384;

// Succeeds when the whole text is one number that fits T, which the caller's variable decides: int
// for sides and frames, 64 bits unsigned for the seed. from_chars skips no blanks and takes no
// plus sign, and for an unsigned T no minus either.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  // For "12x" the conversion itself succeeds with 12 but stops at the x, so comparing stop with
  // end is what refuses it. A number too large for T comes back as an error in ec.
  const auto [stop, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && stop == end && !text.empty();
}

// "WIDTH" "x" "HEIGHT", each side within the bounds.
bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" for the
  // height, which ParseNumber refuses. A capital X does not count, and a missing side is an empty
  // text, refused as well.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  // Parsed into locals so that the caller's width and height stay as they were when either side is
  // bad.
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < kSmallestSide || h < kSmallestSide || w > kLargestSide || h > kLargestSide) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

// Both arguments are pasted in as given, except that an empty rules page reads "none found". The
// option list, the default of 10 frames and the exit statuses are plain text, so a change to the
// parser must be repeated here by hand.
std::string Usage(const std::string& data_folder, const std::string& rules_page) {
  return "Usage: tarrowin [options]\n"
         "  --help               show this text\n"
         "  --version            show the version\n"
         "  --data-dir DIR       keep preferences and the saved game in DIR\n"
         "  --landscape          play in the landscape layout this time (the stored choice is kept)\n"
         "  --portrait           play in the portrait layout this time (the stored choice is kept)\n"
         "  --fullscreen         start in full screen (F11 switches)\n"
         "  --size WxH           open the window W by H pixels this time (its remembered place is kept)\n"
         "  --seed N             shuffle from seed N, for repeatable deals\n"
         "  --screenshot FILE    write a PNG of the window after the last frame and exit\n"
         "  --frames N           render N frames, then exit (10 with --screenshot)\n"
         "  --write-icon FILE    write the game's icon as a 256x256 PNG and exit\n"
         "  --demo               the computer plays your seat too, pressing the buttons itself\n"
         "  --renderer NAME      draw with OpenGL (gl) or SDL's software renderer (software);\n"
         "                       else $TARROWIN_RENDERER, else the one that suits this machine\n"
         "Escape is the back key; F11 switches full screen.\n"
         "\n"
         "Files:\n"
         "  The data folder holds preferences.sqlite3 (settings, career and the saved game),\n"
         "  profiles.sqlite3 (the local leaderboard and achievements) and tarrowin.lock (held\n"
         "  while a copy of the game uses the folder). It is --data-dir DIR, else\n"
         "  $TARROWIN_DATA_DIR, else $XDG_DATA_HOME/tarrowin, else ~/.local/share/tarrowin.\n"
         "  The rules page is share/tarrowin/rules.html beside the program's folder, else\n"
         "  tarrowin/rules.html in a folder of $XDG_DATA_DIRS; rules.LANG.html beside it is\n"
         "  the page in the language the game speaks (rules.de.html).\n"
         "  Export (Statistics) writes tarrowin-career.json and .csv where zenity's chooser\n"
         "  says, else in the documents folder ($XDG_DOCUMENTS_DIR, else the one named in\n"
         "  $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Documents).\n"
         "  This run's data folder: " +
         data_folder + "\n  This run's rules page: " + (rules_page.empty() ? std::string("none found") : rules_page) +
         "\n"
         "\n"
         "Environment:\n"
         "  TARROWIN_DATA_DIR    the data folder, when --data-dir is not given\n"
         "  XDG_DATA_HOME, HOME  where the data folder is by default\n"
         "  XDG_DATA_DIRS        where the rules page is looked for (/usr/local/share:/usr/share)\n"
         "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG  the language of the texts, unless Settings\n"
         "                       chooses one (LANGUAGE=de, or LANG=de_DE.UTF-8; xx: the test language)\n"
         "  XDG_DOCUMENTS_DIR, XDG_CONFIG_HOME  where an export goes without a file chooser\n"
         "  PATH                 where zenity, the file chooser of an export, is looked for\n"
         "  TARROWIN_RULES_URL   the address Help opens instead of the rules page\n"
         "  TARROWIN_STORE_URL   the maker's store page; unset, the game offers none\n"
         "  DISPLAY, WAYLAND_DISPLAY  the display to open; with neither, the game draws\n"
         "                       off screen (SDL's offscreen driver)\n"
         "  SDL_VIDEODRIVER, SDL_AUDIODRIVER  SDL's video and sound drivers (dummy: no sound)\n"
         "  TARROWIN_RENDERER    gl or software, when --renderer is not given\n"
         "  LIBGL_ALWAYS_SOFTWARE  set (not 0): Mesa draws in software, so the software renderer is used\n"
         "  TARROWIN_REPORT_FIRST_FRAME  1: the moment of the first frame on stderr\n"
         "\n"
         "Exit status: 0 when closed, 1 when the window or the display cannot be opened,\n"
         "another copy of the game uses the data folder or a picture cannot be written,\n"
         "2 for a bad option.\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  // The index also moves inside value(), which steps over an argument it has used as a value.
  for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inline_value;
    // Cuts at the first "=", so a value may contain more of them: "--data-dir=/a=b" gives the
    // folder "/a=b". "--seed=" gives a value that is present but empty, which is not the same as
    // none. Arguments without the two dashes are left whole.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inline_value = name.substr(eq + 1);
      name.resize(eq);
    }
    // The value of an option that takes one: after "=", else the next argument.
    // "--data-dir --demo" forgot the folder: the next option is not taken for it.
    auto value = [&]() -> std::optional<std::string> {
      // A value after "=" is taken as it stands, even one that starts with "--", which is how such
      // a folder or file name can be given.
      if (inline_value) return inline_value;
      // Just two dashes mark the next argument as an option. "--seed -5" therefore takes "-5" as
      // the value, and ParseNumber then refuses it with the message about whole numbers.
      if (i + 1 < args.size() && !args[i + 1].starts_with("--")) return args[++i];
      result.error = "tarrowin: option '" + name + "' needs a value";
      return std::nullopt;
    };
    // Has to name the same options as the branches below that call value(). One left out would
    // work as "--name value" but be refused as "--name=value".
    const bool takes_value = name == "--data-dir" || name == "--seed" || name == "--screenshot" ||
                             name == "--frames" || name == "--write-icon" || name == "--renderer" ||
                             name == "--size";
    if (inline_value && !takes_value) {
      result.error = "tarrowin: option '" + name + "' takes no value";
    } else if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    } else if (name == "--landscape" || name == "--portrait") {
      const int asked = name == "--portrait" ? 1 : 0;
      // Orientation is still -1 until a layout is asked for, so repeating the same option passes
      // and just the two different ones clash.
      if (o.orientation >= 0 && o.orientation != asked)
        result.error = "tarrowin: options '--landscape' and '--portrait' cannot both be given";
      o.orientation = asked;
    } else if (name == "--fullscreen") {
      o.fullscreen = true;
    } else if (name == "--demo") {
      o.demo = true;
    } else if (name == "--data-dir") {
      if (auto v = value()) {
        o.data_dir = *v;
        // Reached by "--data-dir=" or by an empty next argument. An empty data_dir means the
        // default folder in Options, so letting it through would quietly ignore the option.
        if (v->empty()) result.error = "tarrowin: option '--data-dir' needs a folder";
      }
    } else if (name == "--seed") {
      if (auto v = value()) {
        // Kept apart from o.seed, an optional, so that seed 0 counts as given and a bad number
        // leaves it unset.
        std::uint64_t seed = 0;
        if (ParseNumber(*v, seed))
          o.seed = seed;
        else
          result.error = "tarrowin: option '--seed' needs a whole number, not '" + *v + "'";
      }
    } else if (name == "--size") {
      // When value() finds nothing, the test ends at v and the error it has already set stands.
      // Otherwise ParseSize writes straight into the options.
      if (auto v = value(); v && !ParseSize(*v, o.width, o.height))
        result.error = "tarrowin: option '--size' needs WIDTHxHEIGHT, each from 200 to 16384, not '" + *v + "'";
    } else if (name == "--frames") {
      if (auto v = value()) {
        // Zero is refused because in Options it means running until closed, and the default for
        // screenshots below relies on it meaning "not given".
        if (!ParseNumber(*v, o.frames) || o.frames <= 0)
          result.error = "tarrowin: option '--frames' needs a positive whole number, not '" + *v + "'";
      }
    } else if (name == "--screenshot") {
      if (auto v = value()) {
        o.screenshot = *v;
        // An empty name would look the same as no --screenshot at all.
        if (v->empty()) result.error = "tarrowin: option '--screenshot' needs a file name";
      }
    } else if (name == "--write-icon") {
      if (auto v = value()) {
        o.write_icon = *v;
        if (v->empty()) result.error = "tarrowin: option '--write-icon' needs a file name";
      }
    } else if (name == "--renderer") {
      if (auto v = value()) {
        // The names match exactly and in small letters: "GL" gives no kind and so the error.
        o.renderer = RendererNamed(*v);
        if (!o.renderer) result.error = "tarrowin: option '--renderer' needs gl or software, not '" + *v + "'";
      }
    } else {
      // Single words without dashes end here too, since the program takes no arguments besides
      // options.
      result.error = "tarrowin: unknown option '" + args[i] + "' (try --help)";
    }
  }
  // Done after the loop so that the order of the two options does not matter: "--screenshot a.png"
  // alone gives 10 frames, and with "--frames 3" before or after it the 3 stays.
  if (result.error.empty() && !o.screenshot.empty() && o.frames == 0) o.frames = kScreenshotFrames;
  return result;
}

}  // namespace desktop
