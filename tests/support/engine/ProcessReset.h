#pragma once

// One reset for every process-wide static a test may touch (docs/ARCHITECTURE.md, "Process-wide
// state"). Fixtures call ResetProcessState() in SetUp and TearDown instead of saving and restoring
// fields by hand. Engine resets run first, then the game's, each in registration order.
//
// A new static registers its reset once, in the support file of its layer
// (tests/support/engine/EngineResets.cpp or tests/support/game/GameResets.cpp):
//   {"BattleManager", [] { BattleManager::ResetStatics(); }},
namespace testsupport {

using ResetFn = void (*)();

struct NamedReset {
    const char* owner;  // the class whose statics it puts back
    ResetFn reset;
};

enum class Layer { Engine, Game };

// Adds a layer's resets; called once per layer by its support file at start-up.
bool RegisterResets(Layer layer, const NamedReset* resets, int count);

// Every registered static back to its start-up value. Call it with no World alive.
void ResetProcessState();

}  // namespace testsupport
