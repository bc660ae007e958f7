/*
 * Drives one opponent's face. Start looks up the table on "Card" and has ChangeModel apply the
 * stored model; after that Update puts one of the six sprites on the game object each frame. A
 * recent tap wins over the table's state, which is read here but not changed.
 */
#include "Script/AvatarControl.h"

#include <algorithm>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

namespace {

using platform::Expression;

constexpr int kModels = 9;

int SmileOf(const GameControl& table, int seat) {
  switch (seat) {
    case 2: return table.player2_smile;
    case 3: return table.player3_smile;
    case 4: return table.player4_smile;
    default: return 0;
  }
}

int BidOf(const GameControl& table, int seat) {
  switch (seat) {
    case 2: return table.player2_bid;
    case 3: return table.player3_bid;
    case 4: return table.player4_bid;
    default: return 0;
  }
}

// The face for the table's state, when no tap is being answered.
const platform::Sprite& ExpressionFor(const AvatarControl& face, const GameControl& table) {
  if (table.mPlayState == PlayState::GameFinished) {
    const int smile = SmileOf(table, face.player_no);
    if (smile == 1) return face.smile_sprite;
    if (smile == 0) return face.cry_sprite_2;
    return face.default_sprite;
  }
  if (table.mPlayState == PlayState::BidOn) {
    // Tested before the call, so the seat whose turn it is looks thoughtful whatever number it
    // holds.
    if (table.current_bidder == face.player_no) return face.thinking_sprite;
    // A seat that has not called yet holds 0, below any call, and looks neutral.
    if (BidOf(table, face.player_no) == table.lower_bid) return face.cry_sprite;
  }
  return face.default_sprite;
}

}  // namespace

void AvatarControl::Start() {
  if (platform::GameObject* card = platform.engine.Find("Card")) gameControl = card->GetComponent<GameControl>();
  model_no = platform.prefs.GetInt(keys::Indexed(keys::MODEL_NO_, player_no), 0);
  ChangeModel();
}

void AvatarControl::ChangeModel() {
  if (model_no == 0) {
    // Never chosen: seats 2, 3 and 4 get models 1, 2 and 3, and keep the
    // faces the scene gave them until the next change.
    model_no = std::clamp(player_no - 1, 1, kModels);
    // Stored at once, so the next Start reads a number other than 0 and goes on to load that
    // model's faces.
    platform.prefs.SetInt(keys::Indexed(keys::MODEL_NO_, player_no), model_no);
    return;
  }
  // A stored number outside 1..9, such as 12, leaves the present sprites as they are.
  if (model_no < 1 || model_no > kModels) return;
  using platform::Sprite;
  default_sprite = Sprite::FaceOf(model_no, Expression::Neutral);
  thinking_sprite = Sprite::FaceOf(model_no, Expression::Thinking);
  smile_sprite = Sprite::FaceOf(model_no, Expression::Smile);
  cry_sprite = Sprite::FaceOf(model_no, Expression::Unhappy);
  cry_sprite_2 = Sprite::FaceOf(model_no, Expression::Crying);
  touch_sprite = Sprite::FaceOf(model_no, Expression::Touched);
}

void AvatarControl::Update() {
  if (time_check > 0) {
    gameObject->sprite = touch_sprite;
    // The last step may pass zero, say 0.01 less 0.016; the test for more than zero still ends the
    // touched face.
    time_check -= platform.engine.DeltaTime();
    return;
  }
  gameObject->sprite = gameControl ? ExpressionFor(*this, *gameControl) : default_sprite;
}

// Sets the time instead of adding to it: a tap with 0.4 s left gives 1 s again, not 1.4.
void AvatarControl::OnTap() { time_check = 1.0f; }
