#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers. Layers 0-5 carry the usual built-in names; the game names its own.
class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kAllLayers = -1;

    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
