#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace engine {

struct FieldContext;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it
};

// A curve through keys, cubic (Hermite) between neighbours by their tangents. Before the first
// key and after the last it holds their values. Game curves are keyed over [0, 1].
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time here

    // Straight segments through (time, value) points.
    static AnimationCurve Linear(const std::vector<std::pair<float, float>>& points);
    static AnimationCurve Constant(float value) { return AnimationCurve({Keyframe{0, value, 0, 0}}); }

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

// Template form: a list of keys, each [time, value] (straight to its neighbours) or
// [time, value, inTangent, outTangent]; e.g. [[0, 0], [0.5, 1, 0, 0], [1, 0]].
bool Read(const nlohmann::json& j, AnimationCurve& out, FieldContext& ctx, std::string_view name);

}  // namespace engine
