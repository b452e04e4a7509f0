#pragma once

// The loader scene and the main scene the game opens with: the loader shows load progress while
// the main scene (the battle lane seen from the battle camera) loads behind it.
namespace boot {

inline constexpr const char* kLoaderScene = "Loader";
inline constexpr const char* kMainScene = "Main";

void RegisterScenes();

}  // namespace boot
