#include "platform/desktop/card_motion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace desktop {
namespace {

using platform::GameObject;
using platform::SpriteKind;
using platform::Vec3;

Vec3 Lerp(const Vec3& a, const Vec3& b, float e) {
  return {a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e};
}

// Fast at first, settling gently on the spot.
float EaseOut(float t) {
  const float rest = 1.0f - std::clamp(t, 0.0f, 1.0f);
  return 1.0f - rest * rest * rest;
}

struct HalfSize {
  float w = 0, h = 0;
};

HalfSize HalfOf(const platform::Sprite& sprite, const Vec3& scale) {
  const platform::SpriteSize size = platform::NaturalSize(sprite);
  return {size.w * std::abs(scale.x) / 2, size.h * std::abs(scale.y) / 2};
}

bool Shows(const WorldView& view, const platform::Sprite& sprite, const Placement& p) {
  const HalfSize half = HalfOf(sprite, p.scale);
  return view.Shows(p.position.x, p.position.y, half.w, half.h);
}

// The point where the way from `from` to `to` comes into sight (the sprite's
// edge at the view's edge), so that a card from a hidden hand far outside the
// view is seen for the whole of its glide. `from` itself when it is in sight
// already or the way never comes into sight.
Vec3 IntoView(const Vec3& from, const Vec3& to, const HalfSize& half, const WorldView& view) {
  const float left = view.left - half.w, right = view.right + half.w;
  const float bottom = view.bottom - half.h, top = view.top + half.h;
  if (to.x < left || to.x > right || to.y < bottom || to.y > top) return from;
  float s = 0;
  if (from.x < left) s = std::max(s, (left - from.x) / (to.x - from.x));
  if (from.x > right) s = std::max(s, (right - from.x) / (to.x - from.x));
  if (from.y < bottom) s = std::max(s, (bottom - from.y) / (to.y - from.y));
  if (from.y > top) s = std::max(s, (top - from.y) / (to.y - from.y));
  return Lerp(from, to, std::clamp(s, 0.0f, 1.0f));
}

Placement Standing(const GameObject& object) { return {object.WorldPosition(), object.WorldScale(), 1}; }

}  // namespace

WorldView WorldViewOf(platform::Engine& engine) {
  const GameObject* cam = engine.camera_object();
  const Vec3 c = cam ? cam->position : Vec3{0, 0, -10};
  // What the window shows of the world, which may be more than the camera's layout area.
  const platform::ScreenView v = engine.View();
  const float half_w = v.shown.w / 2 / v.pixels_per_unit;
  const float half_h = v.shown.h / 2 / v.pixels_per_unit;
  return {c.x - half_w, c.x + half_w, c.y - half_h, c.y + half_h};
}

Placement CardMotion::Current(const Flight& f) const {
  const float e = EaseOut(f.t);
  return {Lerp(f.from.position, f.to.position, e), Lerp(f.from.scale, f.to.scale, e),
          f.from.alpha + (f.to.alpha - f.from.alpha) * std::clamp(f.t, 0.0f, 1.0f)};
}

void CardMotion::Begin(const GameObject& object, const Seen& before, const Placement& now, const WorldView& view,
                       platform::Motion::Kind kind, const Vec3& winner_side) {
  if (object.sprite.kind != SpriteKind::CardFace) return;
  if (kind == platform::Motion::Kind::ToTable) {
    Flight f{before.drawn, now, 0};
    f.from.alpha = 1;
    if (!before.shown)
      f.from.position = IntoView(before.drawn.position, now.position, HalfOf(object.sprite, before.drawn.scale), view);
    flights_[&object] = f;
    return;
  }
  if (before.shown && !Shows(view, object.sprite, now))
    flights_[&object] = Flight{before.drawn, {winner_side, before.drawn.scale, 0}, 0};
}

void CardMotion::Step(const std::vector<GameObject*>& drawn, const WorldView& view, float elapsed, bool enabled,
                      const std::vector<platform::Motion>& told) {
  for (auto it = flights_.begin(); it != flights_.end();) {
    it->second.t += elapsed / kSeconds;
    it = (!enabled || it->second.t >= 1.0f) ? flights_.erase(it) : std::next(it);
  }

  // A collected trick slides from its centre (where its cards were drawn) the
  // way of the point it was told to go toward.
  Vec3 sum;
  int n = 0;
  const platform::Motion* collected = nullptr;
  for (const platform::Motion& m : told) {
    if (m.kind != platform::Motion::Kind::Collected) continue;
    collected = &m;
    const auto it = seen_.find(m.object);
    if (it == seen_.end() || !it->second.shown) continue;
    sum = {sum.x + it->second.drawn.position.x, sum.y + it->second.drawn.position.y, 0};
    ++n;
  }
  Vec3 winner_side;
  if (collected != nullptr) {
    const Vec3 centre = n > 0 ? Vec3{sum.x / n, sum.y / n, 0} : collected->toward;
    winner_side = Lerp(centre, collected->toward, kSlideReach);
  }

  std::unordered_map<const GameObject*, Seen>& seen = next_seen_;
  seen.clear();
  for (const GameObject* object : drawn) {
    const Placement now = Standing(*object);
    const auto before = seen_.find(object);
    // An object of a scene loaded since is another object, whatever its address.
    const bool known = before != seen_.end() && before->second.name == object->name;
    if (!known) {
      flights_.erase(object);
    } else if (now.position != before->second.position || now.scale != before->second.scale) {
      flights_.erase(object);
      const auto move = std::find_if(told.begin(), told.end(), [object](const auto& m) { return m.object == object; });
      if (enabled && move != told.end()) Begin(*object, before->second, now, view, move->kind, winner_side);
    }
    const auto flight = flights_.find(object);
    Seen s{object->name, now.position, now.scale, now, false};
    if (flight != flights_.end()) s.drawn = Current(flight->second);
    s.shown = Shows(view, object->sprite, s.drawn);
    seen.emplace(object, std::move(s));
  }
  // Objects no longer drawn are forgotten, with any motion they had.
  for (auto it = flights_.begin(); it != flights_.end();)
    it = seen.count(it->first) == 0 ? flights_.erase(it) : std::next(it);
  std::swap(seen_, next_seen_);
}

Placement CardMotion::Of(const GameObject& object) const {
  const auto it = seen_.find(&object);
  if (it == seen_.end()) return Standing(object);
  return it->second.drawn;
}

}  // namespace desktop
