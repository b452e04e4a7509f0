#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// Keeps a map template's obstacles on the grid while it is edited or shown: every frame while
// SetPos is on, each footprint among ObsRoot's children that places itself stands on its root cell.
class MapEditor : public engine::Behaviour {
public:
    engine::Handle<engine::Object> ObsRoot;
    bool SetPos = true;

protected:
    void Update() override;
};
