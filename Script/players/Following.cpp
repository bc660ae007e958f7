// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

CardState GameControl::SelectCardAsSecond(const CardList&, const std::string&, const CardList&, const CardList&, char) const { return CardState::None; }
CardState GameControl::SelectCardAsThird(const CardList&, const std::string&, const std::string&, const CardList&, char) const { return CardState::None; }
CardState GameControl::SelectCardAsFourth(const CardList&, const std::string&, const std::string&, const std::string&, char) const { return CardState::None; }
std::string GameControl::ChooseCardAsSecond(int) const { return ""; }
std::string GameControl::ChooseCardAsThird(int) const { return ""; }
std::string GameControl::ChooseCardAsFourth(int) const { return ""; }
void GameControl::PlayCardAsSecond(int) {}
void GameControl::PlayCardAsThird(int) {}
void GameControl::PlayCardAsFourth(int) {}
