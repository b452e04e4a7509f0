#pragma once

// The two scenes the game runs: the loader (progress text, black fade, first-start panel and the
// anti-addiction gate) and the main scene (start-up driver, screen layer, sound, battlefield);
// besides them the practice range of the stand-alone shooter.
namespace boot {

inline constexpr const char* kLoaderScene = "Loader";
inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kShooterRangeScene = "ShooterRange";
inline constexpr const char* kShooterRangeTemplate = "MapPrefab/Other/ShooterRange";

void RegisterScenes();

}  // namespace boot
