#include "screens/NewPlayerAnimationMain.h"

#include "profile/DataManager.h"

void NewPlayerAnimationMain::Awake() {
    Active = this;
}

void NewPlayerAnimationMain::Update() {
    // There is no story to show: the intro is over as soon as it started.
    if (DataManager::Active && DataManager::Active->FirstAnimationStep == 1)
        DataManager::Active->FirstAnimationStep = 2;
    if (Active == this) Active = nullptr;
    setEnabled(false);
}

void NewPlayerAnimationMain::OnDestroy() {
    if (Active == this) Active = nullptr;
}
