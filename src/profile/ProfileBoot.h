#pragma once
#include "engine/core/Behaviour.h"

// The boot scene's profile step: once the designer tables are read it loads or creates the profile
// in the data folder, once per run.
class ProfileBoot : public engine::Behaviour {
public:
    bool Loaded() const { return loaded_; }

protected:
    void Update() override;

private:
    bool started_ = false;
    bool loaded_ = false;
};
