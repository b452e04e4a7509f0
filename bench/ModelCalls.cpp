// The benchmarks have no front end: the model's calls up into the battle and screens are installed
// before any benchmark runs, as the game's start-up installs them.
#include "screens/ModelHooks.h"

namespace {

[[maybe_unused]] const bool installed = (InstallModelCalls(), true);

}  // namespace
