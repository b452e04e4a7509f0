/*
 * Builds cubic curves from keys and evaluates them at a time. Both ways of writing straight keys,
 * Linear and the two-number form in Read, go through WithStraightTangents, which derives the
 * tangents from the neighbours. Evaluate relies on keys_ being sorted by time, and each way of
 * filling it sorts first.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/resource/TypeRegistry.h"

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Keys at the same time would divide by zero, so they count as flat. From (0, 0) to (0.5, 1) the
// slope is 2.
float Slope(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    return dt > 0 ? (b.value - a.value) / dt : 0.f;
}

// Keys written without tangents take the slopes of their neighbouring segments.
std::vector<Keyframe> WithStraightTangents(std::vector<Keyframe> keys, std::vector<bool> straight) {
    // Indices are sorted instead of keys, so that each key's `straight` flag moves along with it.
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a].time < keys[b].time; });
    std::vector<Keyframe> sorted;
    std::vector<bool> flags;
    for (size_t i : order) {
        sorted.push_back(keys[i]);
        flags.push_back(straight[i]);
    }
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (!flags[i]) continue;
        // An end key has one neighbour and uses that slope on both sides; a lone key gets 0. For
        // (0, 0), (1, 2), (3, 2) the middle key arrives with 2 and leaves with 0.
        const float in = i > 0 ? Slope(sorted[i - 1], sorted[i]) : 0.f;
        const float out = i + 1 < sorted.size() ? Slope(sorted[i], sorted[i + 1]) : 0.f;
        sorted[i].inTangent = i > 0 ? in : out;
        sorted[i].outTangent = i + 1 < sorted.size() ? out : in;
    }
    return sorted;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    for (const auto& [t, v] : points) keys.push_back(Keyframe{t, v, 0, 0});
    AnimationCurve curve;
    curve.keys_ = WithStraightTangents(std::move(keys), std::vector<bool>(points.size(), true));
    return curve;
}

// No keys give 0, and a NaN time gives the first value, because the comparisons below could not
// place it.
float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key strictly later than `time`. The two end tests above guarantee that it
    // exists and has a predecessor. With keys at 0, 0.5, 0.5 and 1, time 0.5 starts from the
    // second 0.5 key.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite tangent is a step: the value holds until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // Tangents are slopes per second while s runs from 0 to 1, hence the factor dt. From (0, 0) to
    // (1, 2) with both tangents 2, s = 0.25 gives 0.28125 + 0.3125 - 0.09375 = 0.5, on the
    // straight line.
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// `out` is assigned only after the last key has passed, so a failed read leaves it as it was.
bool Read(const nlohmann::json& j, AnimationCurve& out, FieldContext& ctx, std::string_view name) {
    const std::string field(name);
    if (!j.is_array() || j.empty()) {
        ctx.Fail("curve '" + field + "' must be a non-empty list of keys");
        return false;
    }
    std::vector<Keyframe> keys;
    std::vector<bool> straight;
    for (const auto& k : j) {
        const bool shapeOk =
            k.is_array() && (k.size() == 2 || k.size() == 4) &&
            std::all_of(k.begin(), k.end(), [](const nlohmann::json& v) { return v.is_number(); });
        if (!shapeOk) {
            ctx.Fail("curve '" + field +
                     "': each key is [time, value] or [time, value, inTangent, outTangent]");
            return false;
        }
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        keys.push_back(key);
        straight.push_back(k.size() == 2);
    }
    out = AnimationCurve(WithStraightTangents(std::move(keys), std::move(straight)));
    return true;
}

}  // namespace engine
