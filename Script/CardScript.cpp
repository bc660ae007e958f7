/*
 * Passes a tap on a card to the GameControl of its parent "Card"; under any other parent the tap
 * does nothing.
 */
#include "Script/CardScript.h"

#include "Script/GameControl.h"

void CardScript::Start() {
  if (platform::GameObject* table = gameObject->parent())
    if (table->name == "Card") gameControl = table->GetComponent<GameControl>();
}

void CardScript::OnTap() {
  if (gameControl != nullptr) gameControl->OnCardTap(*gameObject);
}
