#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class Behaviour;

// The per-frame walks of World::Tick a behaviour takes part in. A class that keeps the base's empty
// Update (LateUpdate, FixedUpdate) is left out of that walk: calling it would do nothing.
enum UpdateWalk : uint8_t { kUpdateWalk = 1, kLateUpdateWalk = 2, kFixedUpdateWalk = 4 };
constexpr uint8_t kAllUpdateWalks = kUpdateWalk | kLateUpdateWalk | kFixedUpdateWalk;

namespace detail {

template <class P>
constexpr bool KeepsBaseUpdate = std::is_same_v<P, void (Behaviour::*)()>;

// Derived from T so the overrides, protected as a rule, may be named. Whatever cannot be named
// (a private or overloaded override) counts as an override: that behaviour is walked as before.
template <class T>
struct UpdateProbe : T {
    static constexpr uint8_t Walks() {
        uint8_t walks = kAllUpdateWalks;
        if constexpr (requires { &UpdateProbe::Update; })
            if (KeepsBaseUpdate<decltype(&UpdateProbe::Update)>) walks &= uint8_t(~kUpdateWalk);
        if constexpr (requires { &UpdateProbe::LateUpdate; })
            if (KeepsBaseUpdate<decltype(&UpdateProbe::LateUpdate)>) walks &= uint8_t(~kLateUpdateWalk);
        if constexpr (requires { &UpdateProbe::FixedUpdate; })
            if (KeepsBaseUpdate<decltype(&UpdateProbe::FixedUpdate)>) walks &= uint8_t(~kFixedUpdateWalk);
        return walks;
    }
};

}  // namespace detail

// The walks of a T made by AddComponent<T>; a final class cannot be probed and takes all of them.
template <class T>
constexpr uint8_t UpdateWalksOf() {
    if constexpr (std::is_final_v<T> || !std::is_class_v<T>)
        return kAllUpdateWalks;
    else
        return detail::UpdateProbe<T>::Walks();
}

}  // namespace engine
