#pragma once
#include <string>

#include "Options.h"

namespace engine {
class World;
}

// Shared start of both front ends: data folder, logs, preferences, resources, random seed, the
// model's hooks (`InstallModelHooks`), scenes.
// Returns false (after saying why) when the game cannot start.
bool PrepareGame(const Options& options);
// Opens the loader scene; the rest of start-up runs from there.
void StartGame(engine::World& world);

// True once the start-up is over on screen: the main screen is up and the loader has faded out.
bool StartupShown();
// A critical flash or a shock wave covers the battle camera's picture for a moment.
bool FullScreenEffectRunning();

// True once the player or the system asked the game to stop.
bool StopRequested();

// Once the tables are read: false, after one line on stderr naming the table and the row, when
// start-up or the battle lacks a table that could not be read whole; the run then ends with 1.
bool TablesUsable();

// What a player would see of the battle: its state, map, stage, live enemies, barricade and gold.
std::string BattleStatusLine();

int RunHeadless(const Options& options);
// The end of a run that ended with `code`: the profile is saved once more and every write ended;
// a run that could not keep the player's data says why in one line on stderr and ends with 3.
int FinishRun(int code);
int RunDesktop(const Options& options);  // desktop build only
