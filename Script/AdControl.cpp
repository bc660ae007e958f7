// PLACEHOLDER: to be replaced by its owner.
#include "Script/AdControl.h"

AdControl* AdControl::Instance = nullptr;
AdControl::~AdControl() = default;
void AdControl::Start() {}
void AdControl::Update() {}
void AdControl::ShowInterstitial() {}
