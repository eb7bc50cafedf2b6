// Hermite evaluation of keyframed easing curves.
#include "ui/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Tovan {

namespace {
bool EarlierKey(const AnimationCurve::Keyframe& a, const AnimationCurve::Keyframe& b) {
    return a.time < b.time;
}
} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keyframes) : keys(keyframes) {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear() {
    return {{0, 0, 1, 1}, {1, 1, 1, 1}};
}

AnimationCurve AnimationCurve::EaseInOut() {
    return {{0, 0, 0, 0}, {1, 1, 0, 0}};
}

AnimationCurve AnimationCurve::BackOut(float overshoot) {
    // The steep start keeps the zoom lively; the flat peak and end keep it from wobbling.
    return {{0, 0, 0, 3}, {0.7f, 1 + overshoot, 0, 0}, {1, 1, 0, 0}};
}

void AnimationCurve::AddKey(const Keyframe& key) {
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key, EarlierKey), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The first key after `time`; the front check above guarantees one before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), Keyframe{time, 0, 0, 0}, EarlierKey);
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace Tovan
