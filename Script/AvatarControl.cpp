// PLACEHOLDER: to be replaced by its owner.
#include "Script/AvatarControl.h"

void AvatarControl::Start() {}
void AvatarControl::Update() {}
void AvatarControl::OnTap() {}
void AvatarControl::ChangeModel() {}
