// The command line of the desktop game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/renderer.h"

namespace desktop {

struct Options {
  bool help = false;
  bool version = false;
  std::string data_dir;          // empty: $TARROWIN_DATA_DIR or the default folder
  int orientation = -1;          // -1 the stored layout, 0 landscape, 1 portrait (this run only)
  bool fullscreen = false;
  int width = 0, height = 0;     // --size: the window's size this run (0: the remembered place)
  std::optional<std::uint64_t> seed;
  std::string screenshot;        // write this PNG after the last frame, then exit
  int frames = 0;                // frames to render before exiting; 0 runs until closed
  std::string write_icon;        // write the icon as a PNG and exit
  bool demo = false;             // the computer plays the person's seat too
  std::optional<RendererKind> renderer;  // none: chosen as renderer_choice.h says
};

struct ParseResult {
  Options options;
  std::string error;  // one line naming the bad option; empty when all was well
};

// Options take their value as the next argument or after "=" ("--seed 7", "--seed=7").
ParseResult ParseOptions(const std::vector<std::string>& args);

// The text of --help, with the data folder and the rules page (empty: none
// found) that this run would use.
std::string Usage(const std::string& data_folder, const std::string& rules_page);

}  // namespace desktop
