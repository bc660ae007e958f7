// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

GameControl::GameControl(platform::Platform& platform) : platform(platform) {}
GameControl::~GameControl() = default;
char GameControl::SuitOf(const std::string&) { return '\0'; }
int GameControl::RankOf(const std::string&) { return 0; }
bool GameControl::IsCardName(const std::string&) { return false; }
void GameControl::Start() {}
void GameControl::Update() {}
void GameControl::OnGUI() {}
void GameControl::PlayCard(int) {}
void GameControl::PlayAudio(platform::Clip) {}
void GameControl::ApplySoundVolume() {}
platform::Style& GameControl::Font(platform::Style& style, float, float) { return style; }
platform::Rect GameControl::R(float, float, float, float, float, float, float, float) const { return {}; }
void GameControl::MoveCamera(const platform::Vec3&) {}
platform::GameObject* GameControl::CardObject(const std::string&) { return nullptr; }
std::vector<platform::GameObject*> GameControl::CardObjects() { return {}; }
