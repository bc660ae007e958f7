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

OneListDrawData::OneListDrawData(ImDrawList& list, ImVec2 size) : lists{&list} {
  data.Valid = true;
  data.CmdLists = lists;
  data.CmdListsCount = 1;
  data.TotalVtxCount = list.VtxBuffer.Size;
  data.TotalIdxCount = list.IdxBuffer.Size;
  data.DisplayPos = ImVec2(0, 0);
  data.DisplaySize = size;
  data.FramebufferScale = ImVec2(1, 1);
}

ClipScope::ClipScope(ImDrawData& data, const PixelRect& area, LeaveOut leave_out) {
  const float x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
  const float x1 = x0 + static_cast<float>(area.w), y1 = y0 + static_cast<float>(area.h);
  const auto outside = [&](const ImVec2& a, const ImVec2& b, const ImVec2& c) {
    return std::max({a.x, b.x, c.x}) < x0 || std::min({a.x, b.x, c.x}) > x1 || std::max({a.y, b.y, c.y}) < y0 ||
           std::min({a.y, b.y, c.y}) > y1;
  };
  // Whether the triangles [first, end) of the indices all lie outside.
  const auto all_outside = [&](const ImDrawVert* base, const ImDrawIdx* first, const ImDrawIdx* end) {
    for (const ImDrawIdx* t = first; t + 3 <= end; t += 3)
      if (!outside(base[t[0]].pos, base[t[1]].pos, base[t[2]].pos)) return false;
    return true;
  };
  kept_.reserve(static_cast<std::size_t>(data.CmdListsCount));  // ImVector cannot move: nothing is reallocated
  for (int n = 0; n < data.CmdListsCount; ++n) {
    ImDrawList* list = data.CmdLists[n];
    Kept& k = kept_.emplace_back();
    k.list = list;
    k.commands.assign(list->CmdBuffer.begin(), list->CmdBuffer.end());
    k.indices.swap(list->IdxBuffer);  // the list gets the triangles that show, in their order
    const ImDrawVert* v = list->VtxBuffer.Data;
    for (ImDrawCmd& cmd : list->CmdBuffer) {
      ImVec4& c = cmd.ClipRect;
      c = ImVec4(std::max(c.x, x0), std::max(c.y, y0), std::min(c.z, x1), std::min(c.w, y1));
      const unsigned first = cmd.IdxOffset;
      cmd.IdxOffset = static_cast<unsigned>(list->IdxBuffer.Size);
      if (c.z > c.x && c.w > c.y && cmd.UserCallback == nullptr) {
        const ImDrawVert* base = v + cmd.VtxOffset;
        const ImDrawIdx* begin = k.indices.Data + first;
        const ImDrawIdx* end = begin + cmd.ElemCount;
        if (leave_out == LeaveOut::Commands) {
          if (!all_outside(base, begin, end)) {
            const int at = list->IdxBuffer.Size;
            list->IdxBuffer.resize(at + static_cast<int>(cmd.ElemCount));
            std::copy(begin, end, list->IdxBuffer.Data + at);
          }
        } else {
          for (const ImDrawIdx* t = begin; t + 3 <= end; t += 3)
            if (!outside(base[t[0]].pos, base[t[1]].pos, base[t[2]].pos)) {
              list->IdxBuffer.push_back(t[0]);
              list->IdxBuffer.push_back(t[1]);
              list->IdxBuffer.push_back(t[2]);
            }
        }
      }
      cmd.ElemCount = static_cast<unsigned>(list->IdxBuffer.Size) - cmd.IdxOffset;
      // A command with nothing left to paint gets an empty clip rectangle,
      // which every backend passes by. Given to SDL as it is, a list with no
      // triangles left at all comes with no index list, which SDL reads as
      // all the list's vertices painted in their order: long triangles in
      // stray places, between the list's far-apart shapes.
      if (cmd.ElemCount == 0 && cmd.UserCallback == nullptr) c = ImVec4(c.x, c.y, c.x, c.y);
    }
  }
}

ClipScope::~ClipScope() {
  for (Kept& k : kept_) {
    std::copy(k.commands.begin(), k.commands.end(), k.list->CmdBuffer.begin());
    k.list->IdxBuffer.swap(k.indices);
  }
}

}  // namespace desktop
