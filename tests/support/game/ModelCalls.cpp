// Test programs have no front end: the model's calls up into the battle and screens are installed
// before any test runs, as the game's start-up installs them. The start-up driver's hooks, the
// sound front and the idle-map reading stay unset unless a test installs them.
#include "screens/ModelHooks.h"

namespace {

[[maybe_unused]] const bool installed = (InstallModelCalls(), true);

}  // namespace
