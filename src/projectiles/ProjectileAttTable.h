#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "combat/WeaponAtt.h"

// A shot's attribute values by key: a flat array indexed by the key for the keys the game names,
// so filling and reading a shot costs no node allocations or tree walks. A key only counts as held
// once written, as with a map; keys beyond the named ones (from odd table rows) go to a short list.
class ProjectileAttTable {
public:
    static constexpr int kSlots = int(WeaponAtt::SpecValue8) + 1;

    double& operator[](WeaponAtt key) {
        const int i = int(key);
        if (i >= 0 && i < kSlots) {
            held_[size_t(i) / 64] |= uint64_t(1) << (size_t(i) % 64);
            return values_[size_t(i)];
        }
        for (auto& [k, v] : others_)
            if (k == i) return v;
        return others_.emplace_back(i, 0.0).second;
    }
    // 0 for a key never written.
    double Get(WeaponAtt key) const {
        const int i = int(key);
        if (i >= 0 && i < kSlots) return values_[size_t(i)];
        for (const auto& [k, v] : others_)
            if (k == i) return v;
        return 0.0;
    }
    size_t count(WeaponAtt key) const {
        const int i = int(key);
        if (i >= 0 && i < kSlots) return (held_[size_t(i) / 64] >> (size_t(i) % 64)) & 1;
        for (const auto& [k, v] : others_)
            if (k == i) return 1;
        return 0;
    }
    size_t size() const {
        size_t n = others_.size();
        for (uint64_t word : held_) n += size_t(__builtin_popcountll(word));
        return n;
    }

private:
    std::array<double, kSlots> values_{};
    std::array<uint64_t, (kSlots + 63) / 64> held_{};
    std::vector<std::pair<int, double>> others_;
};
