/*
 * Keeps one list of reset functions per layer and runs them on request.
 */
#include "ProcessReset.h"

#include <vector>

namespace testsupport {
namespace {

std::vector<NamedReset>& Resets(Layer layer) {
    // Built on first use, so start-up registrations from other files work in whatever order they
    // run.
    static std::vector<NamedReset> engine, game;
    return layer == Layer::Engine ? engine : game;
}

}  // namespace

bool RegisterResets(Layer layer, const NamedReset* resets, int count) {
    auto& list = Resets(layer);
    list.insert(list.end(), resets, resets + count);
    return true;
}

void ResetProcessState() {
    for (Layer layer : {Layer::Engine, Layer::Game})
        for (const NamedReset& r : Resets(layer)) r.reset();
}

}  // namespace testsupport
