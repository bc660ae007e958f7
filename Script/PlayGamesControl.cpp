// PLACEHOLDER: to be replaced by its owner.
#include "Script/PlayGamesControl.h"

void PlayGamesControl::Start() {}
void PlayGamesControl::Login(int) {}
void PlayGamesControl::PutLeaderboard() {}
void PlayGamesControl::ShowLeaderboard() {}
void PlayGamesControl::PutAchivement() {}
void PlayGamesControl::ShowAchivementCheck() {}
void PlayGamesControl::ShowAchivement() {}
