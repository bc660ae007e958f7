// The software renderer: SDL's SDL_Renderer on the window's own surface, with
// Dear ImGui's imgui_impl_sdlrenderer backend. The window's surface is the
// kept back buffer; presenting hands it to the display. Nothing of OpenGL is
// loaded, which keeps the game small where no GPU would draw it anyway.
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/desktop/renderer.h"

namespace desktop {
namespace {

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// SDL paints a textured rectangle (a glyph of text) that the clip rectangle
// cuts as a scaled blit of the part that shows, which samples the glyph a
// little differently from the whole painting. The area grows until it cuts no
// glyph (no triangle that samples more than the atlas's white pixel), within
// the screen of the given size, so that inside it the picture is the whole
// painting's to the bit. A kept picture is drawn at its own size and copied
// pixel for pixel however the clip cuts it: it may be cut.
PixelRect TakeInGlyphs(const ImDrawData& data, PixelRect area, int width, int height) {
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  const ImTextureID font = ImGui::GetIO().Fonts->TexID;
  const auto plain = [&white](const ImDrawVert& v) { return v.uv.x == white.x && v.uv.y == white.y; };
  for (bool grown = true; grown;) {
    grown = false;
    const float x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
    const float x1 = x0 + static_cast<float>(area.w), y1 = y0 + static_cast<float>(area.h);
    for (int n = 0; n < data.CmdListsCount; ++n) {
      const ImDrawList& list = *data.CmdLists[n];
      for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.UserCallback != nullptr || cmd.TextureId != font) continue;
        const ImDrawVert* v = list.VtxBuffer.Data + cmd.VtxOffset;
        const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
        for (unsigned i = 0; i + 3 <= cmd.ElemCount; i += 3) {
          // A glyph's corners all sample it, a shape's all the white pixel: one corner tells.
          const ImDrawVert& a = v[idx[i]];
          if (plain(a)) continue;
          const ImDrawVert &b = v[idx[i + 1]], &c = v[idx[i + 2]];
          // Where the glyph paints: its corners, within its command's clip rectangle.
          const float gx0 = std::max(std::min({a.pos.x, b.pos.x, c.pos.x}), cmd.ClipRect.x);
          const float gy0 = std::max(std::min({a.pos.y, b.pos.y, c.pos.y}), cmd.ClipRect.y);
          const float gx1 = std::min(std::max({a.pos.x, b.pos.x, c.pos.x}), cmd.ClipRect.z);
          const float gy1 = std::min(std::max({a.pos.y, b.pos.y, c.pos.y}), cmd.ClipRect.w);
          const bool meets = gx0 < x1 && gx1 > x0 && gy0 < y1 && gy1 > y0;
          const bool inside = gx0 >= x0 && gx1 <= x1 && gy0 >= y0 && gy1 <= y1;
          if (!meets || inside) continue;
          const int nx0 = std::max(0, std::min(area.x, static_cast<int>(std::floor(gx0))));
          const int ny0 = std::max(0, std::min(area.y, static_cast<int>(std::floor(gy0))));
          const int nx1 = std::min(width, std::max(area.x + area.w, static_cast<int>(std::ceil(gx1))));
          const int ny1 = std::min(height, std::max(area.y + area.h, static_cast<int>(std::ceil(gy1))));
          const PixelRect taken{nx0, ny0, nx1 - nx0, ny1 - ny0};
          if (taken == area) continue;  // cut only by the screen's edge
          area = taken;
          grown = true;
        }
      }
    }
  }
  return area;
}

class SoftwareRenderer : public Renderer {
 public:
  explicit SoftwareRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SoftwareRenderer() override {
    if (backend_ready_) ImGui_ImplSDLRenderer_Shutdown();
    SDL_DestroyRenderer(renderer_);
  }

  // Text drawn larger or smaller than its bake is filtered where SDL can.
  static void FilterFonts() {
    SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(ImGui::GetIO().Fonts->TexID), SDL_ScaleModeLinear);
  }

  bool Init() {
    backend_ready_ = ImGui_ImplSDLRenderer_Init(renderer_);
    // The font texture now, while the atlas still holds its pixels.
    if (!backend_ready_ || !ImGui_ImplSDLRenderer_CreateDeviceObjects()) return false;
    FilterFonts();
    return true;
  }

  RendererKind kind() const override { return RendererKind::Software; }
  void NewFrame() override { ImGui_ImplSDLRenderer_NewFrame(); }
  void UploadFonts(ImFontAtlas&) override {
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    ImGui_ImplSDLRenderer_CreateFontsTexture();
    FilterFonts();
  }

  void Paint(ImDrawData& data, const std::vector<PixelRect>& areas) override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A new surface (the window was resized) holds nothing yet.
    const bool fresh = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    if (areas.empty() || fresh) {
      Clear({0, 0, w, h});
      ImGui_ImplSDLRenderer_RenderDrawData(&data);
    } else {
      for (const PixelRect& area : areas) {
        const PixelRect a = TakeInGlyphs(data, area, w, h);
        Clear(a);
        ClipScope clip(data, a, LeaveOut::Commands);
        ImGui_ImplSDLRenderer_RenderDrawData(&data);
      }
    }
  }

  void Present() override { SDL_RenderPresent(renderer_); }
  void Finish() override {}  // it paints as it is told

  std::vector<std::uint8_t> ReadBack(int& width, int& height) override {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) != 0) return {};
    return rgb;
  }

  std::vector<std::uint8_t> PaintPicture(ImDrawData& data, int width, int height) override {
    SDL_Texture* picture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (picture == nullptr) return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_SetRenderTarget(renderer_, picture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    ImGui_ImplSDLRenderer_RenderDrawData(&data);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(picture);
    if (!read) return {};
    return rgba;
  }

  KeptPicture KeepPicture(ImDrawData& data, int width, int height) override {
    // The window surface's own layout, so that copying it is a straight blit.
    SDL_Texture* picture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (picture == nullptr) return {};
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, picture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    ImGui_ImplSDLRenderer_RenderDrawData(&data);
    SDL_SetRenderTarget(renderer_, nullptr);
    return {picture, ImVec2(0, 0), ImVec2(1, 1), width, height};
  }

  void LetGo(const KeptPicture& picture) override { SDL_DestroyTexture(static_cast<SDL_Texture*>(picture.texture)); }

 private:
  // The table's colour over the area, whatever was there.
  void Clear(const PixelRect& area) {
    const SDL_Rect r = ToSdl(area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (kTableColour >> IM_COL32_R_SHIFT) & 0xFF, (kTableColour >> IM_COL32_G_SHIFT) & 0xFF,
                           (kTableColour >> IM_COL32_B_SHIFT) & 0xFF, 255);
    SDL_RenderFillRect(renderer_, &r);
  }

  SDL_Renderer* renderer_;
  bool backend_ready_ = false;
  int width_ = 0, height_ = 0;  // the surface's size at the last painting
};

}  // namespace

std::unique_ptr<Renderer> MakeSoftwareRenderer(SDL_Window* window, ImFontAtlas&) {
  // Each command is painted as it comes. Batched, SDL would queue a frame's
  // triangles until presenting, in a buffer that grows to the largest frame
  // (16 MB for the whole deck stacked) and is never given back; the software
  // renderer gains nothing from the batch.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "0");
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (sdl == nullptr) {
    std::fprintf(stderr, "tarrowin: cannot start the software renderer: %s\n", SDL_GetError());
    return nullptr;
  }
  auto renderer = std::make_unique<SoftwareRenderer>(sdl);
  if (!renderer->Init()) {
    std::fprintf(stderr, "tarrowin: ImGui's software renderer did not start: %s\n", SDL_GetError());
    return nullptr;
  }
  return renderer;
}

}  // namespace desktop
