/*
 * Keeps the objects in two trees, the current scene's and the one that survives scene changes, and
 * walks both for updates, GUI and drawing. Frame drives the order; while busy_ is set, Destroy and
 * DontDestroyOnLoad only record their requests, so that no walk loses an object under it.
 * RemoveDestroyed applies them once the hooks have returned, before a pending scene is built. Taps
 * go from pixels through ViewOnScreen and ScreenToWorld to the object HitTest finds in the draw
 * list.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/gui.h"

namespace platform {

GameObject& GameObject::AddChild(std::string child_name) {
  auto child = std::make_unique<GameObject>(std::move(child_name));
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

GameObject* GameObject::FindDescendant(std::string_view wanted) {
  for (auto& child : children_) {
    if (child->destroyed_) continue;
    if (child->name == wanted) return child.get();
    if (GameObject* found = child->FindDescendant(wanted)) return found;
  }
  return nullptr;
}

void GameObject::ForEachDescendant(const std::function<void(GameObject&)>& visit) {
  for (auto& child : children_) {
    if (child->destroyed_) continue;
    visit(*child);
    child->ForEachDescendant(visit);
  }
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_)
    if (!o->active || o->destroyed_) return false;
  return true;
}

Vec3 GameObject::WorldScale() const {
  Vec3 s = scale;
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
    s.x *= o->scale.x;
    s.y *= o->scale.y;
    s.z *= o->scale.z;
  }
  return s;
}

Vec3 GameObject::WorldPosition() const {
  // Parents in this game are never rotated, so a parent only scales and moves its children.
  Vec3 p = position;
  // Nearest parent first: a child at x 2 under a parent at x 10 with scale 3 lands at 10 + 2 * 3 =
  // 16.
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
    p.x = o->position.x + p.x * o->scale.x;
    p.y = o->position.y + p.y * o->scale.y;
    p.z = o->position.z + p.z * o->scale.z;
  }
  return p;
}

Engine::Engine(Gui& gui, SceneBuilder builder)
    : gui_(gui), builder_(std::move(builder)), kept_root_(std::make_unique<GameObject>("(kept)")) {}

Engine::~Engine() = default;

void Engine::Boot(int first_scene) { BuildScene(first_scene); }

void Engine::BuildScene(int index) {
  root_.reset();  // the old scene's controllers go first, as on a real scene change
  root_ = std::make_unique<GameObject>("(scene)");
  camera_ = Camera{};
  camera_object_ = nullptr;
  scene_index_ = index;
  // Cleared before the builder and the Start hooks run, so that a LoadScene made by one of them
  // stays pending until the end of the next frame.
  pending_scene_ = -1;
  builder_(*this, *root_, index);
  camera_object_ = root_->FindDescendant("Main Camera");
  // Boot can arrive here with busy_ false, Frame with it true; the old value is put back so that
  // only the outermost caller runs the removals.
  const bool was_busy = busy_;
  busy_ = true;
  StartAll(*root_);
  busy_ = was_busy;
  if (!busy_) RemoveDestroyed();
}

// The walks index the lists rather than iterate them, because a hook may add
// a component or a child while it runs.
void Engine::StartAll(GameObject& object) {
  // The active flag is not consulted, so inactive objects are started too. A hook that destroys
  // its own object stops the components after it.
  for (std::size_t i = 0; i < object.components_.size() && !object.destroyed_; ++i) object.components_[i]->Start();
  if (object.destroyed_) return;  // destroyed before its start: its children never start either
  for (std::size_t i = 0; i < object.children_.size(); ++i) StartAll(*object.children_[i]);
}

void Engine::UpdateAll(GameObject& object) {
  // Read once on entry: an object switched off by its own Update still finishes this walk, and
  // GuiAll then leaves it out.
  if (!object.active || object.destroyed_) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->Update();
  for (std::size_t i = 0; i < object.children_.size(); ++i) UpdateAll(*object.children_[i]);
}

void Engine::GuiAll(GameObject& object) {
  if (!object.active || object.destroyed_) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->OnGUI();
  for (std::size_t i = 0; i < object.children_.size(); ++i) GuiAll(*object.children_[i]);
}

void Engine::Frame(const FrameInput& input) {
  // Copied before the taps, since HitTest takes the screen size from it and TakeKey removes keys
  // from this copy.
  input_ = input;
  busy_ = true;
  for (const auto& [px, py] : input.taps)
    if (GameObject* hit = HitTest(px, py)) TapObject(*hit);
  UpdateAll(*kept_root_);
  UpdateAll(*root_);
  gui_.BeginPass(input.screen_width, input.screen_height);
  GuiAll(*kept_root_);
  GuiAll(*root_);
  if (overlay_) overlay_();
  gui_.EndPass();
  motions_.clear();
  busy_ = false;
  // Must come before the load: objects asked to be kept may still hang in the old scene, which
  // BuildScene deletes.
  RemoveDestroyed();
  if (pending_scene_ >= 0) {
    busy_ = true;
    BuildScene(pending_scene_);
    busy_ = false;
    RemoveDestroyed();
  }
}

GameObject* Engine::Find(std::string_view name) {
  if (root_)
    if (GameObject* o = root_->FindDescendant(name)) return o;
  return kept_root_->FindDescendant(name);
}

GameObject* Engine::camera_object() { return camera_object_; }

bool Engine::TakeKey(Key key) {
  if (!input_.keys_down.Has(key)) return false;
  input_.keys_down.Remove(key);
  return true;
}

void Engine::LoadScene(int index) { pending_scene_ = index; }

void Engine::DontDestroyOnLoad(GameObject& object) {
  // Moving it while a walk of the tree runs would make the walk skip its next sibling.
  if (busy_)
    to_keep_.push_back(&object);
  else
    KeepNow(object);
}

void Engine::KeepNow(GameObject& object) {
  GameObject* parent = object.parent_;
  // A root stays where it is, and so does an object already directly under the kept root, so a
  // repeated request changes nothing.
  if (parent == nullptr || parent == kept_root_.get()) return;
  auto& siblings = parent->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
  assert(it != siblings.end() && "an object is always among its parent's children");
  std::unique_ptr<GameObject> moved = std::move(*it);
  siblings.erase(it);
  moved->parent_ = kept_root_.get();
  kept_root_->children_.push_back(std::move(moved));
}

void Engine::Destroy(GameObject& object) {
  // Marked at once, so that lookups and later walks pass it by, although its memory stays until
  // the removal.
  object.destroyed_ = true;
  to_destroy_.push_back(&object);
  if (!busy_) RemoveDestroyed();
}

// Applies what waited for the end of the frame: objects kept across loads are
// moved aside, then destroyed objects are removed. Removal walks the tree for
// the marked objects instead of following the recorded pointers, which may
// name one object twice, or a child already gone with its parent.
void Engine::RemoveDestroyed() {
  std::vector<GameObject*> keep;
  keep.swap(to_keep_);
  // Done before pruning, while the recorded pointers still name live objects.
  for (GameObject* object : keep) KeepNow(*object);
  const bool was_busy = busy_;
  busy_ = true;  // a controller's destructor that destroys another object adds to the next round
  while (!to_destroy_.empty()) {
    // Emptied before pruning, so that what it holds afterwards was added by destructors and calls
    // for another round.
    to_destroy_.clear();
    if (camera_object_ != nullptr) {
      // Losing an ancestor frees the camera object as well, so the whole chain is checked before
      // Prune could leave the pointer dangling.
      for (const GameObject* o = camera_object_; o != nullptr; o = o->parent_)
        if (o->destroyed_) camera_object_ = nullptr;
    }
    if (root_) Prune(*root_);
    Prune(*kept_root_);
  }
  busy_ = was_busy;
}

void Engine::Prune(GameObject& object) {
  std::erase_if(object.children_, [](const auto& child) { return child->destroyed_; });
  for (std::size_t i = 0; i < object.children_.size(); ++i) Prune(*object.children_[i]);
}

void Engine::TapObject(GameObject& object) {
  // A tap may be delivered outside a frame; removals it asks for still wait
  // until its controllers have returned.
  const bool was_busy = busy_;
  busy_ = true;
  for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->OnTap();
  busy_ = was_busy;
  if (!busy_) RemoveDestroyed();
}

void Engine::CollectDrawn(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.active || object.destroyed_) return;
  if (object.sprite.kind != SpriteKind::None) out.push_back(&object);
  for (auto& child : object.children_) CollectDrawn(*child, out);
}

std::vector<GameObject*> Engine::DrawList() {
  std::vector<GameObject*> out;
  if (root_) CollectDrawn(*root_, out);
  CollectDrawn(*kept_root_, out);
  // Parents are collected before their children, and the scene before the kept objects. A stable
  // sort keeps that order among equals, so at the same sorting order a child lies over its parent.
  std::stable_sort(out.begin(), out.end(),
                   [](const GameObject* a, const GameObject* b) { return a->sorting_order < b->sorting_order; });
  return out;
}

ScreenView ViewOnScreen(const Camera& camera, int screen_width, int screen_height) {
  // At least one pixel, because ScreenToWorld divides by the pixels_per_unit derived from this.
  const float w = static_cast<float>(std::max(1, screen_width));
  const float h = static_cast<float>(std::max(1, screen_height));
  ScreenView v;
  // With aspect 2, view_height 10 and a 1000 by 1000 window, the area is 1000 by 500 at y 250,
  // giving 50 pixels per unit. A reach_height of 15 then asks for 750 pixels, so shown is 750
  // high, from y 125.
  v.area.w = std::min(w, h * camera.aspect);
  v.area.h = v.area.w / camera.aspect;
  v.area.x = (w - v.area.w) / 2;
  v.area.y = (h - v.area.h) / 2;
  v.pixels_per_unit = v.area.h / camera.view_height;
  const float reach_w = std::max(v.area.w, camera.reach_width * v.pixels_per_unit);
  const float reach_h = std::max(v.area.h, camera.reach_height * v.pixels_per_unit);
  v.shown.w = std::min(w, reach_w);
  v.shown.h = std::min(h, reach_h);
  v.shown.x = (w - v.shown.w) / 2;
  v.shown.y = (h - v.shown.h) / 2;
  return v;
}

Vec3 Engine::ScreenToWorld(float px, float py) const {
  const Vec3 cam = camera_object_ ? camera_object_->position : Vec3{0, 0, -10};
  const ScreenView v = View();
  // At 50 pixels per unit, a point 250 pixels right of the area's centre and 250 above it is 5
  // units right and 5 up. The y subtraction is turned round because pixels count downward.
  return {cam.x + (px - (v.area.x + v.area.w / 2)) / v.pixels_per_unit,
          cam.y + ((v.area.y + v.area.h / 2) - py) / v.pixels_per_unit, 0};
}

GameObject* Engine::HitTest(float px, float py) {
  if (!View().shown.Contains(px, py)) return nullptr;
  const Vec3 p = ScreenToWorld(px, py);
  std::vector<GameObject*> drawn = DrawList();
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    GameObject* o = *it;
    // An object without components is passed over, so a plain picture on top does not block what
    // lies beneath it.
    if (o->components().empty()) continue;
    const SpriteSize size = NaturalSize(o->sprite);
    const Vec3 c = o->WorldPosition();
    const Vec3 s = o->WorldScale();
    const float hw = size.w * std::abs(s.x) / 2;
    const float hh = size.h * std::abs(s.y) / 2;
    if (p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh) return o;
  }
  return nullptr;
}

}  // namespace platform
