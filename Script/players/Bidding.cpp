// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

int GameControl::BidWindow() { return player1_bid; }
void GameControl::CallingTurn() {}
void GameControl::BidByCard(int) {}
bool GameControl::BidQueenConsider(int, char, int) const { return false; }
