/*
 * Keeps one process-wide table of 32 layer names and scans it to turn names into indices and bit
 * masks.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return n;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < 32; ++i)
        if (names()[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? names()[size_t(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[size_t(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> list) {
    int mask = 0;
    // Unknown names add no bit. With the starting names, Water and UI give 16 + 32 = 48.
    for (std::string_view n : list)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

}  // namespace engine
