#pragma once

// The hooks that the lower folders (`src/data/`, `src/profile/`) own and the battle and screens
// fill. Every hook filled at start-up is filled here; `docs/ARCHITECTURE.md` ("Model hooks") lists
// each hook with who fills it and when, the ones objects fill while they exist among them.

// Everything start-up fills: the model's calls below, then the start-up driver's hooks
// (`StartupSeam`), the sound front (`SoundFrontSeam`) and the battle's idle map
// (`ProfileSeam::IdleMapDataNow`). The front ends call it once, before the first scene.
void InstallModelHooks();

// The model's calls up into the battle and screens alone: the device clock and settings switch
// (`GlobalSeam`) and the profile's function pointers (`ProfileSeam`). Programs that link the game
// without its front end (tests, benchmarks, fuzz targets) install only these, before anything runs.
void InstallModelCalls();
