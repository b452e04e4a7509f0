#pragma once
#include "engine/core/Behaviour.h"

// The first scene's loader hand-shake: set once the main scene may be seen, so the loader fades
// out. The loader scene itself is app/BootScenes.cpp (an open seam, docs/ARCHITECTURE.md).
class LoadAsyncScene : public engine::Behaviour {
public:
    inline static bool LoadFinish = false;
};
