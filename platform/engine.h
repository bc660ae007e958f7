// The 2D engine the game runs in.
//
// Provides:
//   - a scene: a tree of named objects in child order, each with an active flag,
//     position, rotation about z, scale, sorting order and a sprite, which
//     may be drawn dimmed (set back, as something that cannot be used now);
//   - controllers (Behaviour) attached to objects, called at scene start, once per
//     frame (Update), once per GUI pass (OnGUI) and when their object is tapped;
//   - the camera "Main Camera": a position, and the shape of the area the
//     game lays out in, fitted into a window of any shape (ViewOnScreen);
//   - scene loading by index, deferred to the end of the frame;
//   - per frame: elapsed time, back key, screen size, taps, and the few keys
//     the game reads (Key): those that went down this frame and those held.
//
// Promises:
//   - one entry at a time, on one thread; a frame runs: taps, Update of every
//     active object's behaviours in tree order, the GUI pass, then a pending scene
//     load (which destroys every object not kept and builds the new scene afresh);
//   - a tap goes to the topmost active sprite under the pointer (highest sorting
//     order; among equals, the one later in tree order), and only to it;
//   - a key held down goes down once (no repeats); a key taken with TakeKey is
//     no longer seen going down by anyone later in the same frame;
//   - world to screen is orthographic and never stretched: the camera's layout
//     area (`view_height` world units high, `view_height * aspect` wide, around
//     its position) is the largest box of that shape the window holds, centred;
//     beyond it the scene shows up to the camera's reach, and nothing is tapped
//     or drawn further out (the window is letterboxed there);
//   - the moves the game tells (Motion) are kept until the GUI pass of the frame
//     after them is over, so that a drawing run from the overlay sees each once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sprite.h"

namespace platform {

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

class GameObject;
class Engine;

// A move the game tells a drawing that lets the picture follow its objects,
// so that it need not guess from their changes: a card that has just arrived
// on the table, or a card of a collected trick, sliding toward `toward`
// (world units). The objects themselves have moved already.
struct Motion {
  enum class Kind { ToTable, Collected };
  Kind kind = Kind::ToTable;
  const GameObject* object = nullptr;
  Vec3 toward;
};

// A controller on a scene object. Every hook is optional. Only objects that
// carry at least one behaviour can be tapped.
class Behaviour {
 public:
  virtual ~Behaviour() = default;
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnGUI() {}
  virtual void OnTap() {}

  GameObject* gameObject = nullptr;  // set when attached
};

class GameObject {
 public:
  explicit GameObject(std::string name) : name(std::move(name)) {}

  std::string name;
  bool active = true;
  Vec3 position;          // world units, relative to the parent
  float rotation_z = 0;   // degrees, counter-clockwise as seen by the camera
  Vec3 scale{1, 1, 1};    // relative to the parent
  int sorting_order = 0;  // draw order: higher is drawn on top
  Sprite sprite;
  bool dimmed = false;    // the sprite drawn darker, still legible: it cannot be used now

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject& AddChild(std::string child_name);
  // Finds a descendant by name, depth first in child order.
  GameObject* FindDescendant(std::string_view wanted);
  // Visits every descendant (not this object) depth first in child order.
  void ForEachDescendant(const std::function<void(GameObject&)>& visit);
  // Active here and in every ancestor.
  bool ActiveInHierarchy() const;
  Vec3 WorldPosition() const;
  Vec3 WorldScale() const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    ref.gameObject = this;
    components_.push_back(std::move(component));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

 private:
  friend class Engine;
  GameObject* parent_ = nullptr;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> components_;
};

// The camera's position is that of the object "Main Camera" ((0, 0, -10) when
// the scene has none); these are its other settings.
struct Camera {
  float aspect = 2.0f;        // width : height of the area the game lays out in
  float view_height = 10.0f;  // world units across that area's height
  // The most of the world a window of another shape may show around the
  // camera, in world units; 0 shows no more than the area. The scene keeps
  // what must stay unseen (the computers' hands, the next view) beyond it.
  float reach_width = 0;
  float reach_height = 0;
};

// A box on the screen, in pixels from the top-left.
struct ScreenBox {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// Where the camera's view falls in a window.
struct ScreenView {
  ScreenBox area;   // the layout area: the largest box of the camera's aspect, centred
  ScreenBox shown;  // where the scene is drawn: the area, widened up to the camera's reach
  float pixels_per_unit = 1;
};
ScreenView ViewOnScreen(const Camera& camera, int screen_width, int screen_height);

// The keys the game reads besides the back key. The platform delivers none of
// them while the person types into a text field. Ctrl and Shift are read as
// held (either of the pair); F10 is the menu key.
enum class Key : int { Left, Right, Up, Down, Enter, Space, H, L, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7,
                       Digit8, Digit9, Digit0, Digit1, Tab, Y, N, M, S, Z, F10, Ctrl, Shift };
constexpr Key DigitKey(int n) {  // n 0..9
  return n == 0 ? Key::Digit0 : n == 1 ? Key::Digit1 : static_cast<Key>(static_cast<int>(Key::Digit2) + n - 2);
}

// A set of keys.
struct KeySet {
  std::uint32_t bits = 0;
  static constexpr std::uint32_t Bit(Key k) { return std::uint32_t{1} << static_cast<int>(k); }
  bool Has(Key k) const { return (bits & Bit(k)) != 0; }
  void Add(Key k) { bits |= Bit(k); }
  void Remove(Key k) { bits &= ~Bit(k); }
  friend bool operator==(const KeySet&, const KeySet&) = default;
};

// What happened outside the game during one frame.
struct FrameInput {
  float elapsed = 0;          // seconds since the last frame
  bool back_key = false;      // Escape or the Android back key went down this frame
  int screen_width = 0;       // pixels
  int screen_height = 0;
  std::vector<std::pair<float, float>> taps;  // pointer positions in pixels from the top-left
  KeySet keys_down;           // went down this frame
  KeySet keys_held;           // held down as the frame starts (a key that went down is held too)
};

class Gui;

// Builds scene `index` into an empty root; the engine then starts its behaviours.
using SceneBuilder = std::function<void(Engine& engine, GameObject& root, int index)>;

class Engine {
 public:
  Engine(Gui& gui, SceneBuilder builder);
  ~Engine();

  // Loads the first scene at once (not deferred) and starts it.
  void Boot(int first_scene);
  // Runs one frame: taps, Update, GUI pass, then a pending scene load.
  void Frame(const FrameInput& input);

  // --- what the controllers use ---
  GameObject& root() { return *root_; }
  GameObject* Find(std::string_view name);  // anywhere in the scene, kept objects included
  Camera& camera() { return camera_; }
  GameObject* camera_object();              // the object "Main Camera": its position is the camera's
  void LoadScene(int index);                // deferred to the end of the frame
  int scene_index() const { return scene_index_; }
  bool scene_load_pending() const { return pending_scene_ >= 0; }
  float DeltaTime() const { return input_.elapsed; }
  bool BackKeyDown() const { return input_.back_key; }
  bool KeyDown(Key key) const { return input_.keys_down.Has(key); }  // went down this frame, not yet taken
  bool KeyHeld(Key key) const { return input_.keys_held.Has(key); }
  // KeyDown, and the press is used up: one press of a key does one thing.
  bool TakeKey(Key key);
  int ScreenWidth() const { return input_.screen_width; }
  int ScreenHeight() const { return input_.screen_height; }
  ScreenView View() const { return ViewOnScreen(camera_, input_.screen_width, input_.screen_height); }
  void Quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }
  // Keeps an object (and its behaviours) alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  // Removes an object at the end of the frame (at once if no frame is running).
  void Destroy(GameObject& object);

  // Delivers a tap to the behaviours of one object, as a pointer tap would.
  void TapObject(GameObject& object);
  // The topmost active sprite under a screen point, or nullptr (also outside the shown view).
  GameObject* HitTest(float px, float py);
  // World position of a screen point, through the camera.
  Vec3 ScreenToWorld(float px, float py) const;

  // Moves told since the last GUI pass ended (see Motion).
  void TellMotion(const Motion& motion) { motions_.push_back(motion); }
  const std::vector<Motion>& motions() const { return motions_; }

  // Drawn in every GUI pass after the scene's controllers (service windows, notices).
  void SetOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }

  // Every active object with a sprite, in draw order (sorting order, then tree order).
  std::vector<GameObject*> DrawList();

 private:
  void BuildScene(int index);
  void StartAll(GameObject& object);
  void UpdateAll(GameObject& object);
  void GuiAll(GameObject& object);
  void RemoveDestroyed();
  void Prune(GameObject& object);
  void KeepNow(GameObject& object);
  void CollectDrawn(GameObject& object, std::vector<GameObject*>& out);

  GameObject* camera_object_ = nullptr;
  Gui& gui_;
  SceneBuilder builder_;
  std::unique_ptr<GameObject> root_;       // the current scene
  std::unique_ptr<GameObject> kept_root_;  // objects kept across scene loads
  Camera camera_;
  FrameInput input_;
  int scene_index_ = -1;
  int pending_scene_ = -1;
  bool quit_requested_ = false;
  bool busy_ = false;  // inside a frame or a scene start: removals wait
  std::vector<GameObject*> to_destroy_;
  std::vector<GameObject*> to_keep_;  // kept across loads, moved at the end of the frame
  std::function<void()> overlay_;
  std::vector<Motion> motions_;
};

}  // namespace platform
