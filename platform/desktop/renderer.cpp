#include "platform/desktop/renderer.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>

namespace desktop {

std::unique_ptr<Renderer> MakeGlRenderer(SDL_Window* window, ImFontAtlas& atlas);
std::unique_ptr<Renderer> MakeSoftwareRenderer(SDL_Window* window, ImFontAtlas& atlas);

const char* NameOf(RendererKind kind) { return kind == RendererKind::OpenGL ? "gl" : "software"; }

std::optional<RendererKind> RendererNamed(std::string_view name) {
  if (name == "gl") return RendererKind::OpenGL;
  if (name == "software") return RendererKind::Software;
  return std::nullopt;
}

unsigned WindowFlagsFor(RendererKind kind) { return kind == RendererKind::OpenGL ? SDL_WINDOW_OPENGL : 0; }

void PrepareWindowFor(RendererKind kind) {
  if (kind == RendererKind::OpenGL) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    return;
  }
  // Without this SDL makes a hidden OpenGL context to paint the window's
  // surface, which loads Mesa and its LLVM, and those never unload.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::unique_ptr<Renderer> MakeRenderer(RendererKind kind, SDL_Window* window, ImFontAtlas& atlas) {
  return kind == RendererKind::OpenGL ? MakeGlRenderer(window, atlas) : MakeSoftwareRenderer(window, atlas);
}

ClipScope::ClipScope(ImDrawData& data, const PixelRect& area) : data_(data) {
  const float x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
  const float x1 = x0 + static_cast<float>(area.w), y1 = y0 + static_cast<float>(area.h);
  for (int n = 0; n < data.CmdListsCount; ++n) {
    for (ImDrawCmd& cmd : data.CmdLists[n]->CmdBuffer) {
      ImVec4& c = cmd.ClipRect;
      saved_.insert(saved_.end(), {c.x, c.y, c.z, c.w});
      c = ImVec4(std::max(c.x, x0), std::max(c.y, y0), std::min(c.z, x1), std::min(c.w, y1));
    }
  }
}

ClipScope::~ClipScope() {
  std::size_t i = 0;
  for (int n = 0; n < data_.CmdListsCount; ++n) {
    for (ImDrawCmd& cmd : data_.CmdLists[n]->CmdBuffer) {
      cmd.ClipRect = ImVec4(saved_[i], saved_[i + 1], saved_[i + 2], saved_[i + 3]);
      i += 4;
    }
  }
}

}  // namespace desktop
