#pragma once
#include "engine/core/Behaviour.h"

// The loader of the first scene. Only its hand-shake exists so far (the loader itself comes with
// the start-up issue): set once the main scene may be seen, so the loader fades out.
class LoadAsyncScene : public engine::Behaviour {
public:
    inline static bool LoadFinish = false;
};
