// AvatarControl — an opponent's face on "player2_model" … "player4_model":
// the expression chosen each frame, the chosen model, the touched face.
#pragma once

#include "platform/platform.h"

class GameControl;

class AvatarControl : public platform::Behaviour {
 public:
  explicit AvatarControl(platform::Platform& platform) : platform(platform) {}

  void Start() override;   // finds GameControl, reads "MODEL_NO_" + player_no, ChangeModel
  void Update() override;  // picks the sprite by the first rule that applies
  void OnTap() override;   // the touched face for one second

  void ChangeModel();  // applies model_no (0: store the seat's default model)

  GameControl* gameControl = nullptr;
  platform::Sprite default_sprite, thinking_sprite, smile_sprite, cry_sprite, cry_sprite_2, touch_sprite;
  int model_no = 0;       // 1..9; 0 until chosen
  int player_no = 1;      // the seat, 2..4 (set by the scene)
  float time_check = 0;   // seconds left of the touched face

  platform::Platform& platform;
};
