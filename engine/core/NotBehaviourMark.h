#pragma once
#include <cstdint>

namespace engine {

// The walk bits a component known not to be a behaviour carries (no behaviour's bits take this
// value). The world's switch-on, switch-off and destruction walks skip such a component without a
// failed dynamic_cast, which searches the component's whole class tree.
inline constexpr uint8_t kNotBehaviourWalks = 0x80;

}  // namespace engine
