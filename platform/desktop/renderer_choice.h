// Which renderer draws the game. In this order: the person's choice
// (--renderer, else TARROWIN_RENDERER); the software renderer when
// LIBGL_ALWAYS_SOFTWARE asks Mesa for software OpenGL anyway; the answer of an
// earlier check of this machine, kept in the preferences; else a check now.
//
// The check asks Mesa for its OpenGL renderer's name in a child process
// (Mesa's driver is one file that loads LLVM for every GPU, and LLVM never
// unloads, so the game itself must not load it to find out): a software
// rasteriser's name means SDL's software renderer is the cheaper one. The
// check runs while the game goes on starting and is waited for only when the
// window is made.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/renderer.h"

namespace desktop {

struct RendererSources {
  std::optional<RendererKind> option;           // --renderer
  const char* environment = nullptr;            // $TARROWIN_RENDERER
  const char* libgl_always_software = nullptr;  // $LIBGL_ALWAYS_SOFTWARE
  const char* checked = nullptr;                // the kept answer of an earlier check ("gl", "software")
};

struct RendererDecision {
  std::optional<RendererKind> kind;  // none: the machine must be checked
  std::string warning;               // one line for stderr about a value not understood; may be empty
};

RendererDecision DecideRenderer(const RendererSources& sources);

// The renderer for an OpenGL renderer of that name: software for Mesa's
// software rasterisers (llvmpipe, softpipe, swrast) and for none at all.
RendererKind KindForGlRenderer(std::string_view gl_renderer);

// The check of the machine, running in a child process from Start to Answer.
class GlCheck {
 public:
  GlCheck() = default;
  ~GlCheck();
  GlCheck(const GlCheck&) = delete;
  GlCheck& operator=(const GlCheck&) = delete;

  // Forks the child. Call before any thread of the game starts.
  void Start();
  // The OpenGL renderer's name the child found, empty when it found none, could
  // not start or took longer than two seconds (it is then ended).
  std::string Answer();

 private:
  int pid_ = -1;
  int pipe_ = -1;  // the read end
};

// What the child does: the name of the OpenGL renderer of a hidden window, empty when there is none.
std::string GlRendererName();

}  // namespace desktop
