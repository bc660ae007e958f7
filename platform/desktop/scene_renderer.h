// Draws the scene's sprites through the camera into an ImGui draw list.
//
// World to screen is orthographic: the camera ("Main Camera", or (0, 0, -10)
// when the scene has none) maps its layout area into the screen as
// platform::ViewOnScreen fits it, the same scale across and up, and the scene
// is drawn only inside the view's shown box; x grows to the right and y
// upward. This is the exact inverse of Engine::ScreenToWorld, so a sprite is
// drawn where a tap finds it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/desktop/card_motion.h"
#include "platform/desktop/damage.h"
#include "platform/desktop/renderer.h"
#include "platform/engine.h"

struct ImDrawList;

namespace desktop {

struct ScreenPoint {
  float x = 0;
  float y = 0;
};

class CameraView {
 public:
  CameraView(const platform::Vec3& camera_position, const platform::Camera& camera, int screen_width,
             int screen_height);

  ScreenPoint ToScreen(float world_x, float world_y) const;
  float pixels_per_unit_x() const { return view_.pixels_per_unit; }
  float pixels_per_unit_y() const { return view_.pixels_per_unit; }
  const platform::ScreenBox& shown() const { return view_.shown; }

 private:
  float cx_, cy_;  // the camera's position
  platform::ScreenView view_;
};

// The view the engine's camera has this frame on a screen of the given size.
CameraView ViewOf(platform::Engine& engine, int screen_width, int screen_height);

// Every sprite of Engine::DrawList (lowest sorting order first), each centred on
// its object's world position, NaturalSize × |WorldScale| world units large,
// turned by rotation_z, darker where the object is dimmed; sprites wholly
// off the screen are skipped. With
// `motion`, each is drawn where the card motion places it instead.
void DrawScene(ImDrawList* draw, platform::Engine& engine, int screen_width, int screen_height,
               const CardMotion* motion = nullptr);

// The whole pixels that a sprite's box centred on (cx, cy) reaches within `clip`.
PixelRect CoveredPixels(float cx, float cy, float w, float h, const ImVec4& clip);
// The unturned sprite painted once, over the bare table, into a picture of the
// renderer's that covers `pixels`, with the drawing settings `flags` (an
// ImDrawList's); empty when it cannot be kept.
KeptPicture KeepSprite(Renderer& renderer, const platform::Sprite& sprite, float cx, float cy, float w, float h,
                       const PixelRect& pixels, int flags);
// The kept picture drawn over `pixels`, pixel for pixel.
void DrawKept(ImDrawList* draw, const KeptPicture& picture, const PixelRect& pixels);

// The scene painted into a draw list of its own that is kept from frame to
// frame and painted again only when something it shows has changed (a sprite,
// a position, its dimming, the camera, the screen): while the table waits for the person,
// the cards cost nothing to draw. The frame loop renders it under ImGui's own lists.
// When it is painted again, every sprite that only moved by whole pixels, or
// not at all, is copied from its last painting instead of drawn afresh, so a
// card's glide costs the painting of that one card. With a renderer to keep
// pictures, the scenery under the cards (the table's background, the home
// art, a backdrop), which does not change while they move, is painted once
// for its size and copied after: a software renderer pays for every pixel of
// a shape it paints, far less for a copy.
class SceneLayer {
 public:
  explicit SceneLayer(Renderer* pictures = nullptr);
  ~SceneLayer();
  SceneLayer(const SceneLayer&) = delete;
  SceneLayer& operator=(const SceneLayer&) = delete;

  // Inside an ImGui frame (the context's drawing settings are used), once a
  // frame: `card_motion` lets played cards glide and collected tricks slide.
  void Update(platform::Engine& engine, int screen_width, int screen_height, bool card_motion = true);
  const ImDrawList* list() const { return list_.get(); }
  ImDrawList* list() { return list_.get(); }  // for painting, which may clip its commands for a while
  // Changes whenever the layer's picture does.
  std::uint64_t digest() const { return digest_; }
  // One piece for each sprite painted, in painting order (each has a draw command of its own).
  const std::vector<Piece>& pieces() const { return pieces_; }
  int paints() const { return paints_; }
  // A card is on its way: the coming frames differ.
  bool moving() const { return motion_.moving(); }
  const CardMotion& motion() const { return motion_; }

 private:
  struct SpriteCache;

  Renderer* pictures_;
  CardMotion motion_;
  std::unique_ptr<ImDrawList> list_;
  std::unique_ptr<SpriteCache> sprites_;
  std::vector<Piece> pieces_;
  std::uint64_t digest_ = 0;
  int paints_ = 0;
};

}  // namespace desktop
