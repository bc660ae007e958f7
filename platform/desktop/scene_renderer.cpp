#include "platform/desktop/scene_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

void Paint(ImDrawList* draw, const std::vector<platform::GameObject*>& drawn, const CameraView& view, float sw,
           float sh, const CardMotion* motion) {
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
    if (c.x + reach < 0 || c.x - reach > sw || c.y + reach < 0 || c.y - reach > sh) continue;
    const int first = draw->VtxBuffer.Size;
    art::PaintSprite(draw, object->sprite, c.x, c.y, w, h, object->rotation_z);
    if (p.alpha < 1) Fade(draw, first, p.alpha);
  }
}

}  // namespace

void DrawScene(ImDrawList* draw, platform::Engine& engine, int screen_width, int screen_height,
               const CardMotion* motion) {
  if (draw == nullptr) return;
  Paint(draw, engine.DrawList(), ViewOf(engine, screen_width, screen_height), static_cast<float>(screen_width),
        static_cast<float>(screen_height), motion);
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
  if (const platform::GameObject* cam = engine.camera_object()) d.AddValue(cam->position);
  for (const platform::GameObject* object : drawn) {
    const Placement p = motion.Of(*object);
    d.AddValue(object->sprite);
    d.AddValue(p.position);
    d.AddValue(p.scale);
    d.AddValue(p.alpha);
    d.AddValue(object->rotation_z);
  }
  return d.value();
}

}  // namespace

SceneLayer::SceneLayer() = default;
SceneLayer::~SceneLayer() = default;

void SceneLayer::Update(platform::Engine& engine, int screen_width, int screen_height, bool card_motion) {
  const std::vector<platform::GameObject*> drawn = engine.DrawList();
  motion_.Step(drawn, WorldViewOf(engine), engine.DeltaTime(), card_motion);
  const std::uint64_t digest = SceneDigest(engine, drawn, motion_, screen_width, screen_height);
  if (list_ && digest == digest_) return;
  digest_ = digest;
  ++paints_;
  if (!list_) list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  // Set up as ImGui sets up a window's list at the start of a frame.
  list_->_ResetForNewFrame();
  list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
  const auto sw = static_cast<float>(screen_width), sh = static_cast<float>(screen_height);
  list_->PushClipRect(ImVec2(0, 0), ImVec2(sw, sh));
  Paint(list_.get(), drawn, ViewOf(engine, screen_width, screen_height), sw, sh, &motion_);
}

}  // namespace desktop
