// Card motion: the game moves a card object in one step — from a hand to its
// seat's spot on the table, or off the table when a trick is collected — and
// the picture follows it over a fifth of a second. Drawing only: the objects'
// positions, and so everything the game reads or a tap hits, change exactly
// when the game changes them.
//
// What the picture follows is what the game tells (platform::Motion):
//   - a card told ToTable glides, easing out, from where it was last drawn to
//     its spot; from a hidden hand outside the view it enters at the view's
//     edge;
//   - the cards told Collected that leave the view slide from where they were
//     drawn away from the trick's centre, the way of the point they were told
//     to go toward (the winner's side), and fade out.
// Any other move (a hand closing up, a new deal) is drawn at once.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"

namespace desktop {

// Where and how an object is drawn in one frame, in world units.
struct Placement {
  platform::Vec3 position;
  platform::Vec3 scale{1, 1, 1};
  float alpha = 1;  // 1 opaque, 0 gone
};

// The part of the world the camera shows.
struct WorldView {
  float left = 0, right = 0, bottom = 0, top = 0;
  // Whether a sprite of the given half size at (x, y) shows at least in part.
  bool Shows(float x, float y, float half_w, float half_h) const {
    return x + half_w > left && x - half_w < right && y + half_h > bottom && y - half_h < top;
  }
};

WorldView WorldViewOf(platform::Engine& engine);

class CardMotion {
 public:
  static constexpr float kSeconds = 0.2f;       // how long a glide or a slide lasts
  static constexpr float kSlideReach = 2.5f;    // a collected trick slides this many times its way to `toward`

  // Once a frame, after the game has moved its objects: `drawn` is the frame's
  // draw list, `elapsed` the frame's time, `told` the moves the game told
  // since the last Step. With `enabled` false every object is drawn where it
  // stands and nothing is set moving.
  void Step(const std::vector<platform::GameObject*>& drawn, const WorldView& view, float elapsed, bool enabled,
            const std::vector<platform::Motion>& told);

  // Where an object of the last Step is drawn.
  Placement Of(const platform::GameObject& object) const;
  // Something is on its way: the picture changes in the coming frames.
  bool moving() const { return !flights_.empty(); }

 private:
  struct Seen {
    std::string name;
    platform::Vec3 position, scale;  // the object's own, in world units
    Placement drawn;                 // where it was drawn
    bool shown = false;              // whether that showed in the view
  };
  struct Flight {
    Placement from, to;
    float t = 0;  // 0..1 of the way
  };

  Placement Current(const Flight& f) const;
  void Begin(const platform::GameObject& object, const Seen& before, const Placement& now, const WorldView& view,
             platform::Motion::Kind kind, const platform::Vec3& winner_side);

  std::unordered_map<const platform::GameObject*, Seen> seen_;
  std::unordered_map<const platform::GameObject*, Seen> next_seen_;  // kept only to reuse its room
  std::unordered_map<const platform::GameObject*, Flight> flights_;
};

}  // namespace desktop
