// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

std::string GameControl::CardMatch(const CardList&, char, bool) const { return ""; }
CardState GameControl::SelectCardAsFirst(const CardList&, const CardList&, const CardList&, const CardList&, char) const { return CardState::None; }
std::string GameControl::ChooseCardAsFirst(int) const { return ""; }
void GameControl::PlayCardAsFirst(int) {}
void GameControl::PlayOut(int, const std::string&, bool) {}
