// The OpenGL 3.3 renderer: ImGui's OpenGL 3 backend painting into a
// framebuffer object of the window's size that is kept between frames; a
// frame's painting is copied to the window's back buffer and swapped.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/desktop/renderer.h"
#include "platform/desktop/renderer_choice.h"

namespace desktop {
namespace {

// ImGui's OpenGL renderer uploads the font atlas as RGBA, three bytes of every
// four always white: 8 MB at the game's bakes. The atlas goes up instead as one
// byte of coverage a pixel, which the texture hands to the shader as white with
// that alpha: the same picture from a quarter of the memory.
GLuint UploadCoverageAtlas(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint white_with_coverage[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white_with_coverage);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of one byte a pixel need not fill whole words
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)));
  return texture;
}

// A colour texture with a framebuffer object on it.
struct Target {
  GLuint texture = 0, framebuffer = 0;
  int width = 0, height = 0;

  bool Make(int w, int h) {
    Free();
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width = w;
    height = h;
    return complete;
  }
  void Free() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (texture != 0) glDeleteTextures(1, &texture);
    framebuffer = texture = 0;
    width = height = 0;
  }
  // Its pixels (RGBA or RGB by `format`) as rows from the top.
  std::vector<std::uint8_t> Read(GLenum format, int channels) const {
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, format, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL counts rows from the bottom; a picture from the top.
    std::vector<std::uint8_t> rows(raw.size());
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
      std::memcpy(rows.data() + static_cast<std::size_t>(y) * stride,
                  raw.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride);
    return rows;
  }
};

class GlRenderer : public Renderer {
 public:
  GlRenderer(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  ~GlRenderer() override {
    if (backend_ready_) ImGui_ImplOpenGL3_Shutdown();
    kept_.Free();
    if (font_texture_ != 0) glDeleteTextures(1, &font_texture_);
    SDL_GL_DeleteContext(context_);
  }

  bool Init(ImFontAtlas& atlas) {
    backend_ready_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!backend_ready_) return false;
    // The renderer's shaders and buffers now, its RGBA font texture replaced at once.
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) return false;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    font_texture_ = UploadCoverageAtlas(atlas);
    return true;
  }

  RendererKind kind() const override { return RendererKind::OpenGL; }
  void NewFrame() override { ImGui_ImplOpenGL3_NewFrame(); }
  void UploadFonts(ImFontAtlas& atlas) override {
    if (font_texture_ != 0) glDeleteTextures(1, &font_texture_);
    font_texture_ = UploadCoverageAtlas(atlas);
  }

  void Paint(ImDrawData& data, const std::vector<PixelRect>& areas) override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    const bool fresh = w != kept_.width || h != kept_.height;
    if (fresh && !kept_.Make(w, h)) std::fprintf(stderr, "tarrowin: no framebuffer of %dx%d to paint into\n", w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
    glViewport(0, 0, w, h);
    const auto level = [](int shift) { return static_cast<float>((kTableColour >> shift) & 0xFF) / 255.0f; };
    glClearColor(level(IM_COL32_R_SHIFT), level(IM_COL32_G_SHIFT), level(IM_COL32_B_SHIFT), 1.0f);
    if (areas.empty() || fresh) {
      glClear(GL_COLOR_BUFFER_BIT);
      ImGui_ImplOpenGL3_RenderDrawData(&data);
    } else {
      const float sx = data.FramebufferScale.x, sy = data.FramebufferScale.y;
      for (const PixelRect& a : areas) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(a.x * sx), static_cast<GLint>(h - (a.y + a.h) * sy),
                  static_cast<GLsizei>(a.w * sx), static_cast<GLsizei>(a.h * sy));
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        ClipScope clip(data, a, LeaveOut::Triangles);
        ImGui_ImplOpenGL3_RenderDrawData(&data);
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFlush();  // a software rasteriser starts on its threads now, not at the swap
  }

  // The kept picture is copied to the window as one quad drawn by ImGui's own
  // shader: a software OpenGL would first compile shaders of its own for a
  // framebuffer blit, a good part of the first frame's time.
  void Present() override {
    ImDrawList copy(ImGui::GetDrawListSharedData());
    copy._ResetForNewFrame();
    const ImVec2 size(static_cast<float>(kept_.width), static_cast<float>(kept_.height));
    copy.PushClipRect(ImVec2(0, 0), size);
    copy.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(kept_.texture)));
    copy.AddImage(copy._CmdHeader.TextureId, ImVec2(0, 0), size, ImVec2(0, 1), ImVec2(1, 0));  // rows from the bottom
    OneListDrawData one(copy, size);
    glViewport(0, 0, kept_.width, kept_.height);
    ImGui_ImplOpenGL3_RenderDrawData(&one.data);
    SDL_GL_SwapWindow(window_);
  }

  void Finish() override { glFinish(); }

  std::vector<std::uint8_t> ReadBack(int& width, int& height) override {
    width = kept_.width;
    height = kept_.height;
    return kept_.Read(GL_RGB, 3);
  }

  std::vector<std::uint8_t> PaintPicture(ImDrawData& data, int width, int height) override {
    Target picture;
    if (!PaintInto(picture, data, width, height)) return {};
    std::vector<std::uint8_t> rgba = picture.Read(GL_RGBA, 4);
    picture.Free();
    return rgba;
  }

  KeptPicture KeepPicture(ImDrawData& data, int width, int height) override {
    Target picture;
    if (!PaintInto(picture, data, width, height)) return {};
    glDeleteFramebuffers(1, &picture.framebuffer);  // only the texture is drawn from
    // OpenGL's rows run from the bottom.
    return {reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(picture.texture)), ImVec2(0, 1), ImVec2(1, 0),
            width, height};
  }

  void LetGo(const KeptPicture& picture) override {
    const auto texture = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(picture.texture));
    glDeleteTextures(1, &texture);
  }

 private:
  // Paints draw data into a new target of its own, cleared to transparent; false
  // (nothing kept) when the target cannot be made.
  static bool PaintInto(Target& picture, ImDrawData& data, int width, int height) {
    if (!picture.Make(width, height)) {
      picture.Free();
      return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
  }

  SDL_Window* window_;
  SDL_GLContext context_;
  bool backend_ready_ = false;
  GLuint font_texture_ = 0;  // the atlas on the GPU
  Target kept_;              // the back buffer kept between frames
};

}  // namespace

std::unique_ptr<Renderer> MakeGlRenderer(SDL_Window* window, ImFontAtlas& atlas) {
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    std::fprintf(stderr, "tarrowin: cannot get an OpenGL 3.3 context: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(1);
  auto renderer = std::make_unique<GlRenderer>(window, context);
  if (!renderer->Init(atlas)) {
    std::fprintf(stderr, "tarrowin: ImGui's OpenGL renderer did not start\n");
    return nullptr;
  }
  return renderer;
}

std::string GlRendererName() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
  PrepareWindowFor(RendererKind::OpenGL);
  std::string name;
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
  if (context != nullptr) {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (text != nullptr) name = text;
    SDL_GL_DeleteContext(context);
  }
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return name;
}

}  // namespace desktop
