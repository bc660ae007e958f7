// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

void GameControl::OnCardTap(platform::GameObject&) {}
int GameControl::JudgePersonCard(const std::string&) const { return -1; }
void GameControl::PutCardOnTable(int, const std::string&) {}
void GameControl::HighCardCheck() {}
void GameControl::GrabCards() {}
