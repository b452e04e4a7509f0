#pragma once
#include <cstddef>

#include "engine/ui/UiSystem.h"

namespace engine {

// How many whole layouts a UI system has done, to see that an unchanged interface is not laid out
// again.
struct UiSystemTestAccess {
    static size_t LayoutsDone(const UiSystem& ui) { return ui.layoutsDone_; }
};

}  // namespace engine
