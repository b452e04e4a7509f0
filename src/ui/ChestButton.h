#pragma once
#include "engine/core/Behaviour.h"

// The main menu's chest button. Only its registration and refresh exist so far: the start-up
// sees the main screen up once it has registered; its chest count comes with the main menu.
class ChestButton : public engine::Behaviour {
public:
    inline static ChestButton* Active = nullptr;

    void Refresh() {}

protected:
    void Start() override { Active = this; }
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }
};
