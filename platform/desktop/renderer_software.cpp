// The software renderer: SDL's SDL_Renderer on the window's own surface, with
// Dear ImGui's imgui_impl_sdlrenderer backend. The window's surface is the
// kept back buffer; presenting hands it to the display. Nothing of OpenGL is
// loaded, which keeps the game small where no GPU would draw it anyway.
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdlrenderer.h>

#include <cstdint>
#include <cstdio>

#include "platform/desktop/renderer.h"

namespace desktop {
namespace {

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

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
      for (const PixelRect& a : areas) {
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

 private:
  // The table's colour over the area, whatever was there.
  void Clear(const PixelRect& area) {
    const SDL_Rect r = ToSdl(area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 13, 56, 31, 255);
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
