#include "platform/desktop/scene_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/desktop/art.h"
#include "platform/desktop/digest.h"

namespace desktop {

CameraView::CameraView(const platform::Vec3& camera_position, const platform::Camera& camera, int screen_width,
                       int screen_height)
    : cx_(camera_position.x),
      cy_(camera_position.y),
      view_(platform::ViewOnScreen(camera, screen_width, screen_height)) {}

ScreenPoint CameraView::ToScreen(float world_x, float world_y) const {
  const platform::ScreenBox& a = view_.area;
  return {a.x + a.w / 2 + (world_x - cx_) * view_.pixels_per_unit,
          a.y + a.h / 2 - (world_y - cy_) * view_.pixels_per_unit};
}

CameraView ViewOf(platform::Engine& engine, int screen_width, int screen_height) {
  const platform::GameObject* cam = engine.camera_object();
  const platform::Vec3 position = cam ? cam->position : platform::Vec3{0, 0, -10};
  return CameraView(position, engine.camera(), screen_width, screen_height);
}

namespace {

// Fades the vertices painted since `first` (their colours keep their own alpha).
void Fade(ImDrawList* draw, int first, float alpha) {
  const auto scale = [alpha](ImU32 col) {
    const ImU32 a = (col >> IM_COL32_A_SHIFT) & 0xFF;
    const auto faded = static_cast<ImU32>(std::lround(static_cast<float>(a) * std::clamp(alpha, 0.0f, 1.0f)));
    return (col & ~IM_COL32_A_MASK) | (faded << IM_COL32_A_SHIFT);
  };
  for (int i = first; i < draw->VtxBuffer.Size; ++i) draw->VtxBuffer[i].col = scale(draw->VtxBuffer[i].col);
}

// Clips the list to the whole pixels the shown view touches. The backends cut
// a clip rectangle down to whole pixels, and one that ends inside a pixel (a
// view letterboxed by a fraction) would leave the window's last row or first
// one bare.
void PushViewClip(ImDrawList* draw, const platform::ScreenBox& shown, bool intersect) {
  draw->PushClipRect(ImVec2(std::floor(shown.x), std::floor(shown.y)),
                     ImVec2(std::ceil(shown.x + shown.w), std::ceil(shown.y + shown.h)), intersect);
}

// Where and how large a sprite of the draw list is drawn this frame.
struct Shown {
  platform::GameObject* object;
  ScreenPoint centre;
  float w, h, alpha;
};

// Paints the sprite as the object shows it, dimmed where it is, but not faded.
void PaintOf(ImDrawList* draw, const platform::GameObject& object, float cx, float cy, float w, float h) {
  const int first = draw->VtxBuffer.Size;
  art::PaintSprite(draw, object.sprite, cx, cy, w, h, object.rotation_z);
  if (object.dimmed) art::Dim(draw, first);
}

// Visits every sprite that shows on the screen this frame, in draw order.
template <typename Visit>
void ForEachShown(const std::vector<platform::GameObject*>& drawn, const CameraView& view, const CardMotion* motion,
                  Visit visit) {
  const platform::ScreenBox& shown = view.shown();
  for (platform::GameObject* object : drawn) {
    const Placement p = motion ? motion->Of(*object) : Placement{object->WorldPosition(), object->WorldScale(), 1};
    if (p.alpha <= 0) continue;
    const platform::SpriteSize size = platform::NaturalSize(object->sprite);
    const float w = size.w * std::abs(p.scale.x) * view.pixels_per_unit_x();
    const float h = size.h * std::abs(p.scale.y) * view.pixels_per_unit_y();
    if (w <= 0 || h <= 0) continue;
    const ScreenPoint c = view.ToScreen(p.position.x, p.position.y);
    // Half the diagonal bounds the sprite whatever its rotation.
    const float reach = 0.5f * std::hypot(w, h);
    if (c.x + reach < shown.x || c.x - reach > shown.x + shown.w || c.y + reach < shown.y ||
        c.y - reach > shown.y + shown.h)
      continue;
    visit(Shown{object, c, w, h, p.alpha});
  }
}

void Paint(ImDrawList* draw, const std::vector<platform::GameObject*>& drawn, const CameraView& view,
           const CardMotion* motion) {
  const platform::ScreenBox& shown = view.shown();
  PushViewClip(draw, shown, true);
  ForEachShown(drawn, view, motion, [draw](const Shown& s) {
    const int first = draw->VtxBuffer.Size;
    PaintOf(draw, *s.object, s.centre.x, s.centre.y, s.w, s.h);
    if (s.alpha < 1) Fade(draw, first, s.alpha);
  });
  draw->PopClipRect();
}

}  // namespace

void DrawScene(ImDrawList* draw, platform::Engine& engine, int screen_width, int screen_height,
               const CardMotion* motion) {
  if (draw == nullptr) return;
  Paint(draw, engine.DrawList(), ViewOf(engine, screen_width, screen_height), motion);
}

PixelRect CoveredPixels(float cx, float cy, float w, float h, const ImVec4& clip) {
  const int x0 = static_cast<int>(std::floor(std::max(cx - w / 2, clip.x)));
  const int y0 = static_cast<int>(std::floor(std::max(cy - h / 2, clip.y)));
  const int x1 = static_cast<int>(std::ceil(std::min(cx + w / 2, clip.z)));
  const int y1 = static_cast<int>(std::ceil(std::min(cy + h / 2, clip.w)));
  return {x0, y0, x1 - x0, y1 - y0};
}

KeptPicture KeepSprite(Renderer& renderer, const platform::Sprite& sprite, float cx, float cy, float w, float h,
                       const PixelRect& pixels, int flags) {
  const ImVec2 size(static_cast<float>(pixels.w), static_cast<float>(pixels.h));
  ImDrawList list(ImGui::GetDrawListSharedData());
  list._ResetForNewFrame();
  list.Flags = flags;
  list.PushClipRect(ImVec2(0, 0), size);
  list.PushTextureID(ImGui::GetIO().Fonts->TexID);
  // The scenery lies on the bare table: its rim's part-covered pixels are as painting it there gives.
  list.AddRectFilled(ImVec2(0, 0), size, kTableColour);
  art::PaintSprite(&list, sprite, cx - static_cast<float>(pixels.x), cy - static_cast<float>(pixels.y), w, h, 0);
  OneListDrawData one(list, size);
  return renderer.KeepPicture(one.data, pixels.w, pixels.h);
}

void DrawKept(ImDrawList* draw, const KeptPicture& picture, const PixelRect& pixels) {
  const ImVec2 a(static_cast<float>(pixels.x), static_cast<float>(pixels.y));
  const ImVec2 b(static_cast<float>(pixels.x + pixels.w), static_cast<float>(pixels.y + pixels.h));
  draw->PushTextureID(picture.texture);
  draw->AddImage(picture.texture, a, b, picture.uv0, picture.uv1);
  draw->PopTextureID();
}

namespace {

// Everything the scene's picture depends on: the screen, the camera, and each
// sprite as it is drawn.
std::uint64_t SceneDigest(platform::Engine& engine, const std::vector<platform::GameObject*>& drawn,
                          const CardMotion& motion, int screen_width, int screen_height) {
  Digest d;
  d.AddValue(screen_width);
  d.AddValue(screen_height);
  d.AddValue(engine.camera().aspect);
  d.AddValue(engine.camera().view_height);
  d.AddValue(engine.camera().reach_width);
  d.AddValue(engine.camera().reach_height);
  if (const platform::GameObject* cam = engine.camera_object()) d.AddValue(cam->position);
  for (const platform::GameObject* object : drawn) {
    const Placement p = motion.Of(*object);
    d.AddValue(object->sprite);
    d.AddValue(p.position);
    d.AddValue(p.scale);
    d.AddValue(p.alpha);
    d.AddValue(object->rotation_z);
    d.AddValue(object->dimmed);
  }
  return d.value();
}

// The sprite as a piece of the picture, painted within `bounds`: what it
// paints depends on the sprite, its place, size, turn, dimming and fading.
Piece PieceOf(const Shown& s, const Piece& bounds) {
  Piece p = bounds;
  Digest d;
  d.AddValue(s.object->sprite);
  d.AddValue(s.centre);
  d.AddValue(s.w);
  d.AddValue(s.h);
  d.AddValue(s.object->dimmed);
  d.AddValue(s.alpha);
  d.AddValue(s.object->rotation_z);
  d.AddValue(p);
  p.digest = d.value();
  return p;
}

// A sprite's picture depends on the sprite, its size, turn and dimming, and on
// where its centre falls inside a pixel (text is snapped to whole pixels);
// moved by whole pixels, the same vertices serve, shifted.
struct SpriteLook {
  platform::Sprite sprite;
  float w = 0, h = 0, rotation = 0;
  bool dimmed = false;
  float fraction_x = 0, fraction_y = 0;
  friend bool operator==(const SpriteLook&, const SpriteLook&) = default;
};

}  // namespace

struct SceneLayer::SpriteCache {
  struct Painting {
    bool painted = false;
    SpriteLook look;
    float pixel_x = 0, pixel_y = 0;  // the whole pixels of the centre it was painted at
    ImVector<ImDrawVert> vertices;
    ImVector<ImDrawIdx> indices;     // counted from its first vertex
    int layer_painting = 0;          // the last painting of the layer it was part of
    Piece bounds;                    // of the vertices, where it was painted
    KeptPicture picture;             // scenery's, instead of vertices
    PixelRect picture_from_centre;   // where the picture lies from the whole pixels of the centre
  };

  explicit SpriteCache(Renderer* renderer) : scratch(ImGui::GetDrawListSharedData()), pictures(renderer) {}
  ~SpriteCache() {
    for (auto& entry : kept) LetGo(entry.second);
  }

  // Adds the sprite to `out` as painting it there would; returns the bounds of what it added.
  Piece Add(ImDrawList& out, const Shown& s) {
    const float px = std::floor(s.centre.x), py = std::floor(s.centre.y);
    const SpriteLook look{s.object->sprite, s.w, s.h, s.object->rotation_z, s.object->dimmed,
                          s.centre.x - px, s.centre.y - py};
    Painting& p = kept[s.object];
    p.layer_painting = layer_painting;
    if (Keeps(look)) {
      if (const Piece piece = AddKept(out, s, look, p); !piece.empty()) return piece;
    }
    const int first = out.VtxBuffer.Size;
    if ((!p.painted || !(p.look == look)) && !PaintAlone(out, s, look, p))
      return BoundsOf(out, first, out.VtxBuffer.Size);
    const float dx = px - p.pixel_x, dy = py - p.pixel_y;
    Append(out, p, dx, dy);
    return Piece{p.bounds.x0 + dx, p.bounds.y0 + dy, p.bounds.x1 + dx, p.bounds.y1 + dy, 0};
  }

  // After the last sprite of a painting: sprites not in it are forgotten.
  void Done() {
    for (auto& entry : kept)
      if (entry.second.layer_painting != layer_painting) LetGo(entry.second);
    std::erase_if(kept, [this](const auto& entry) { return entry.second.layer_painting != layer_painting; });
    ++layer_painting;
  }

 private:
  // Scenery, unturned, on a screen whose pixels are ImGui's units (a picture
  // scaled up to a denser screen would blur).
  bool Keeps(const SpriteLook& look) const {
    using platform::SpriteKind;
    const SpriteKind kind = look.sprite.kind;
    const ImVec2 density = ImGui::GetIO().DisplayFramebufferScale;
    return pictures != nullptr && look.rotation == 0 && density.x == 1 && density.y == 1 &&
           (kind == SpriteKind::Background || kind == SpriteKind::HomeArt || kind == SpriteKind::Backdrop);
  }

  // Draws the sprite's kept picture into `out`, painted afresh when its look
  // or the part of it that shows has changed; an empty piece when none can be kept.
  Piece AddKept(ImDrawList& out, const Shown& s, const SpriteLook& look, Painting& p) {
    const PixelRect at = CoveredPixels(s.centre.x, s.centre.y, s.w, s.h, out._CmdHeader.ClipRect);
    if (at.empty()) return {};
    // Where the picture lies from the whole pixels of the sprite's centre.
    const PixelRect from_centre{at.x - static_cast<int>(std::floor(s.centre.x)),
                                at.y - static_cast<int>(std::floor(s.centre.y)), at.w, at.h};
    if (p.picture.empty() || !(p.look == look) || !(p.picture_from_centre == from_centre)) {
      LetGo(p);
      p.picture = KeepSprite(*pictures, look.sprite, s.centre.x, s.centre.y, s.w, s.h, at, out.Flags);
      if (p.picture.empty()) return {};
      p.painted = false;  // its vertices, if it had any, are another look's
      p.look = look;
      p.picture_from_centre = from_centre;
    }
    DrawKept(&out, p.picture, at);
    return Piece{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.x + at.w),
                 static_cast<float>(at.y + at.h), 0};
  }

  void LetGo(Painting& p) {
    if (!p.picture.empty()) pictures->LetGo(p.picture);
    p.picture = {};
  }

  // Paints the sprite on a list of its own, with no clip rectangle to cull
  // text by, so that the painting still holds wherever the sprite moves, and
  // keeps it in `p` (the buffers change places, so nothing is copied). A
  // sprite that needs draw commands of its own is painted into `out` directly
  // and not kept (false).
  bool PaintAlone(ImDrawList& out, const Shown& s, const SpriteLook& look, Painting& p) {
    constexpr float kEverywhere = 1e6f;
    scratch._ResetForNewFrame();
    scratch.Flags = out.Flags;
    scratch.PushTextureID(out._CmdHeader.TextureId);
    scratch.PushClipRect(ImVec2(-kEverywhere, -kEverywhere), ImVec2(kEverywhere, kEverywhere));
    PaintOf(&scratch, *s.object, s.centre.x, s.centre.y, s.w, s.h);
    p.painted = scratch.CmdBuffer.Size == 1;
    if (!p.painted) {
      PaintOf(&out, *s.object, s.centre.x, s.centre.y, s.w, s.h);
      return false;
    }
    p.look = look;
    p.pixel_x = std::floor(s.centre.x);
    p.pixel_y = std::floor(s.centre.y);
    p.bounds = BoundsOf(scratch, 0, scratch.VtxBuffer.Size);
    p.vertices.swap(scratch.VtxBuffer);
    p.indices.swap(scratch.IdxBuffer);
    return true;
  }

  static void Append(ImDrawList& out, const Painting& p, float dx, float dy) {
    if (p.vertices.empty()) return;  // a sprite too small to show
    out.PrimReserve(p.indices.Size, p.vertices.Size);
    const ImDrawIdx base = static_cast<ImDrawIdx>(out._VtxCurrentIdx);  // after a possible new vertex offset
    if (dx == 0 && dy == 0) {
      std::memcpy(out._VtxWritePtr, p.vertices.Data, static_cast<std::size_t>(p.vertices.size_in_bytes()));
    } else {
      for (int i = 0; i < p.vertices.Size; ++i) {
        out._VtxWritePtr[i] = p.vertices[i];
        out._VtxWritePtr[i].pos.x += dx;
        out._VtxWritePtr[i].pos.y += dy;
      }
    }
    for (int i = 0; i < p.indices.Size; ++i) out._IdxWritePtr[i] = static_cast<ImDrawIdx>(base + p.indices[i]);
    out._VtxWritePtr += p.vertices.Size;
    out._IdxWritePtr += p.indices.Size;
    out._VtxCurrentIdx += static_cast<unsigned>(p.vertices.Size);
  }

  std::unordered_map<const platform::GameObject*, Painting> kept;
  int layer_painting = 0;
  ImDrawList scratch;
  Renderer* pictures;  // keeps the scenery's pictures, when there is one
};

SceneLayer::SceneLayer(Renderer* pictures) : pictures_(pictures) {}
SceneLayer::~SceneLayer() = default;

void SceneLayer::Update(platform::Engine& engine, int screen_width, int screen_height, bool card_motion) {
  const std::vector<platform::GameObject*> drawn = engine.DrawList();
  motion_.Step(drawn, WorldViewOf(engine), engine.DeltaTime(), card_motion, engine.motions());
  const std::uint64_t digest = SceneDigest(engine, drawn, motion_, screen_width, screen_height);
  if (list_ && digest == digest_) return;
  digest_ = digest;
  ++paints_;
  if (!list_) {
    list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    sprites_ = std::make_unique<SpriteCache>(pictures_);
  }
  // Set up as ImGui sets up a window's list at the start of a frame.
  list_->_ResetForNewFrame();
  list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
  // Beyond the camera's reach the window is letterboxed: nothing of the scene shows there.
  const CameraView view = ViewOf(engine, screen_width, screen_height);
  const platform::ScreenBox& shown = view.shown();
  PushViewClip(list_.get(), shown, false);
  pieces_.clear();
  ForEachShown(drawn, view, &motion_, [this](const Shown& s) {
    if (list_->CmdBuffer.back().ElemCount > 0) list_->AddDrawCmd();
    const int first = list_->VtxBuffer.Size;
    const Piece bounds = sprites_->Add(*list_, s);
    if (s.alpha < 1) Fade(list_.get(), first, s.alpha);
    if (!bounds.empty()) pieces_.push_back(PieceOf(s, bounds));
  });
  sprites_->Done();
}

}  // namespace desktop
