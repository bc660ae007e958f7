#include "platform/desktop/scene_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/art.h"
#include "platform/desktop/digest.h"

namespace desktop {

CameraView::CameraView(const platform::Vec3& camera_position, const platform::Camera& camera, int screen_width,
                       int screen_height)
    : cx_(camera_position.x), cy_(camera_position.y) {
  // The same guards as Engine::ScreenToWorld, so that the two stay inverses.
  const float w = static_cast<float>(std::max(1, screen_width));
  const float h = static_cast<float>(std::max(1, screen_height));
  half_w_ = w / 2;
  half_h_ = h / 2;
  ppu_x_ = w / (camera.view_height * camera.aspect);
  ppu_y_ = h / camera.view_height;
}

ScreenPoint CameraView::ToScreen(float world_x, float world_y) const {
  return {half_w_ + (world_x - cx_) * ppu_x_, half_h_ - (world_y - cy_) * ppu_y_};
}

CameraView ViewOf(platform::Engine& engine, int screen_width, int screen_height) {
  const platform::GameObject* cam = engine.camera_object();
  const platform::Vec3 position = cam ? cam->position : platform::Vec3{0, 0, -10};
  return CameraView(position, engine.camera(), screen_width, screen_height);
}

void DrawScene(ImDrawList* draw, platform::Engine& engine, int screen_width, int screen_height) {
  if (draw == nullptr) return;
  const CameraView view = ViewOf(engine, screen_width, screen_height);
  const float sw = static_cast<float>(screen_width);
  const float sh = static_cast<float>(screen_height);
  for (platform::GameObject* object : engine.DrawList()) {
    const platform::SpriteSize size = platform::NaturalSize(object->sprite);
    const platform::Vec3 position = object->WorldPosition();
    const platform::Vec3 scale = object->WorldScale();
    const float w = size.w * std::abs(scale.x) * view.pixels_per_unit_x();
    const float h = size.h * std::abs(scale.y) * view.pixels_per_unit_y();
    if (w <= 0 || h <= 0) continue;
    const ScreenPoint c = view.ToScreen(position.x, position.y);
    // Half the diagonal bounds the sprite whatever its rotation.
    const float reach = 0.5f * std::hypot(w, h);
    if (c.x + reach < 0 || c.x - reach > sw || c.y + reach < 0 || c.y - reach > sh) continue;
    art::PaintSprite(draw, object->sprite, c.x, c.y, w, h, object->rotation_z);
  }
}

namespace {

// Everything the scene's picture depends on.
std::uint64_t SceneDigest(platform::Engine& engine, int screen_width, int screen_height) {
  Digest d;
  d.AddValue(screen_width);
  d.AddValue(screen_height);
  d.AddValue(engine.camera().aspect);
  d.AddValue(engine.camera().view_height);
  if (const platform::GameObject* cam = engine.camera_object()) d.AddValue(cam->position);
  for (const platform::GameObject* object : engine.DrawList()) {
    d.AddValue(object->sprite);
    d.AddValue(object->WorldPosition());
    d.AddValue(object->WorldScale());
    d.AddValue(object->rotation_z);
  }
  return d.value();
}

}  // namespace

SceneLayer::SceneLayer() = default;
SceneLayer::~SceneLayer() = default;

void SceneLayer::Update(platform::Engine& engine, int screen_width, int screen_height) {
  const std::uint64_t digest = SceneDigest(engine, screen_width, screen_height);
  if (list_ && digest == digest_) return;
  digest_ = digest;
  ++paints_;
  if (!list_) list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  // Set up as ImGui sets up a window's list at the start of a frame.
  list_->_ResetForNewFrame();
  list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
  list_->PushClipRect(ImVec2(0, 0), ImVec2(static_cast<float>(screen_width), static_cast<float>(screen_height)));
  DrawScene(list_.get(), engine, screen_width, screen_height);
}

}  // namespace desktop
