// CardScript — on each of the 52 card objects: its four faces, and the tap.
#pragma once

#include "platform/engine.h"

class GameControl;

class CardScript : public platform::Behaviour {
 public:
  void Start() override;  // finds the GameControl on "Card"
  void OnTap() override;  // the person's move, or collecting a finished trick

  GameControl* gameControl = nullptr;
  platform::Sprite defaultsprite;  // face in deck 0
  platform::Sprite card_deck2;     // face in deck 1
  platform::Sprite card_deck3;     // face in deck 2
  platform::Sprite card_deck4;     // face in deck 3
};
