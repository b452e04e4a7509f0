#pragma once

// The two scenes the game runs: the loader (progress text, black fade, first-start panel and the
// anti-addiction gate) and the main scene (start-up driver, screen layer, sound, battlefield).
namespace boot {

inline constexpr const char* kLoaderScene = "Loader";
inline constexpr const char* kMainScene = "Main";

void RegisterScenes();

}  // namespace boot
