// A designer's easing curve: keyframes with tangents, read as a cubic Hermite spline between keys
// and held flat beyond the first and last key.
#pragma once

#include <initializer_list>
#include <vector>

namespace Tovan {

class AnimationCurve {
public:
    // One key of the curve: the value at a time and the slopes arriving at (in) and leaving (out)
    // it. An infinite slope holds the key's value until the next key (a step).
    struct Keyframe {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    // A curve without keys; it reads 0 everywhere and counts as "no curve" for the animators.
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keyframes);
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    // The straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();
    // Slow start and slow end from (0, 0) to (1, 1) (flat tangents: 3t² − 2t³).
    static AnimationCurve EaseInOut();
    // Rises past 1 by `overshoot` at t = 0.7 and settles back to 1 at t = 1: the "pop" of a
    // zooming popup.
    static AnimationCurve BackOut(float overshoot = 0.1f);

    // Adds a key, keeping the keys sorted; a key at the same time as an existing one goes after it.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

    // The curve's value at `time`: 0 without keys, the first key's value before it, the last
    // key's value after it, and the Hermite interpolation of the two surrounding keys between.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};

} // namespace Tovan
