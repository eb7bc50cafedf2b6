// Dragging, flinging, wheel scrolling and the edge behaviour of the scroll view.
//
// Sections: offsets and normalised position; sizes; drag and wheel input; the rubber band and
// smoothing; inertia and elasticity each frame; bounds and clamping; value-changed reports.
#include "platform/ui/ScrollView.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Tovan {

namespace {

// How hard an overscroll resists: the larger, the sooner a pull approaches the viewport's size.
constexpr float kRubberStiffness = 0.55f;
// Below this speed (design units per second) a fling stops.
constexpr float kStopSpeed = 1;
// Closer than this to its bounds, springing content is put there exactly, so it comes to rest.
constexpr float kSettleDistance = 0.1f;
// Overscroll smaller than this is rounding from the transforms, not a position to correct.
constexpr float kBoundsTolerance = 0.001f;
// How quickly the measured drag velocity follows the latest frame's movement (per second).
constexpr float kVelocitySmoothing = 10;
// A value-changed handler that keeps moving the content gets this many reports in a row at most.
constexpr int kMaxReportRounds = 8;

float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

ScrollView::ScrollView(const ScrollView& other)
    : Cloneable<ScrollView>(other), content(other.content), viewport(other.viewport),
      horizontal(other.horizontal), vertical(other.vertical), movementType(other.movementType),
      elasticity(other.elasticity), inertia(other.inertia), decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity) {}

Vector2 ScrollView::ContentOffset() const {
    return content != nullptr ? content->Rect().AnchoredPosition() : Vector2{};
}

void ScrollView::SetContentOffset(Vector2 offset) {
    if (content == nullptr) {
        Log::Error("[ScrollView] SetContentOffset: no content is set on {}", Name());
        return;
    }
    Vector2 shift = offset - ContentOffset();
    if (shift == Vector2{}) {
        return;
    }
    // A drag in progress carries on from the new place, and the jump is not taken for a fling.
    dragStartContent += shift;
    previousPosition += shift;
    content->Rect().SetAnchoredPosition(offset);
    Report();
}

Vector2 ScrollView::NormalizedPosition() const {
    if (content == nullptr) {
        return {};
    }
    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Along(bounds.max - bounds.min, axis) - Along(view.max - view.min, axis);
        float beyond = Along(view.min, axis) - Along(bounds.min, axis);
        if (hidden <= kBoundsTolerance) {
            Along(result, axis) = beyond > kBoundsTolerance ? 1.0f : 0.0f;
        } else {
            Along(result, axis) = beyond / hidden;
        }
    }
    return result;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    if (content == nullptr) {
        Log::Error("[ScrollView] SetNormalizedPosition: no content is set on {}", Name());
        return;
    }
    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    Vector2 offset = ContentOffset();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Along(bounds.max - bounds.min, axis) - Along(view.max - view.min, axis);
        float wantedMin = Along(view.min, axis) - Along(position, axis) * hidden;
        Along(offset, axis) += wantedMin - Along(bounds.min, axis);
    }
    SetContentOffset(offset);
}

UIRect& ScrollView::ViewportRect() const {
    return (viewport != nullptr ? *viewport : Object()).Rect();
}

Vector2 ScrollView::ViewportSize() const {
    return ViewportRect().Size();
}

Vector2 ScrollView::ContentSize() const {
    return content != nullptr ? content->Rect().Size() : Vector2{};
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) {
    StopMovement();
}

void ScrollView::OnBeginDrag(PointerEventData& event) {
    if (dragging) {
        return; // a second finger does not take over the drag
    }
    if (content == nullptr) {
        Log::Warning("[ScrollView] {} has no content to drag", Name());
        return;
    }
    Vector2 local;
    if (!ViewportRect().ScreenPointToLocal(event.position, local)) {
        return;
    }
    dragging = true;
    dragPointer = event.pointerId;
    dragStartPointer = local;
    dragStartContent = ContentOffset();
}

void ScrollView::OnDrag(PointerEventData& event) {
    if (!dragging || event.pointerId != dragPointer || content == nullptr) {
        return;
    }
    Vector2 local;
    if (!ViewportRect().ScreenPointToLocal(event.position, local)) {
        return;
    }
    Vector2 current = ContentOffset();
    Vector2 position = dragStartContent + (local - dragStartPointer);
    for (int axis = 0; axis < 2; ++axis) {
        if (!ScrollsAlong(axis)) {
            Along(position, axis) = Along(current, axis);
        }
    }
    Vector2 offset = OffsetToBounds(position - current);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = ViewportSize();
        for (int axis = 0; axis < 2; ++axis) {
            if (Along(offset, axis) != 0) {
                Along(position, axis) -= RubberDelta(Along(offset, axis), Along(viewSize, axis));
            }
        }
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(PointerEventData& event) {
    if (event.pointerId == dragPointer) {
        dragging = false;
    }
}

void ScrollView::OnScroll(PointerEventData& event) {
    if (content == nullptr) {
        return;
    }
    Vector2 delta = event.scrollDelta;
    // A view that scrolls one way takes the wheel's stronger axis for it (a plain wheel scrolls a row).
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) {
        delta = {0, delta.x};
    } else if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) {
        delta = {-delta.y, 0};
    }
    // Turning the wheel away from the user shows what lies above: the content moves down.
    Vector2 current = ContentOffset();
    Vector2 position = current - delta * scrollSensitivity;
    for (int axis = 0; axis < 2; ++axis) {
        if (!ScrollsAlong(axis)) {
            Along(position, axis) = Along(current, axis);
        }
    }
    // The wheel stops at the edges rather than overscrolling.
    if (movementType != MovementType::Unrestricted) {
        position += OffsetToBounds(position - current);
    }
    MoveContent(position);
}

void ScrollView::RemapReferences(const CloneMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
}

float ScrollView::RubberDelta(float overstretch, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    float pulled = (1 - 1 / (std::fabs(overstretch) * kRubberStiffness / viewSize + 1)) * viewSize;
    return overstretch < 0 ? -pulled : pulled;
}

float ScrollView::SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    if (deltaTime <= 0) {
        return current;
    }
    float omega = 2 / std::max(0.0001f, smoothTime);
    float x = omega * deltaTime;
    // A close fit of exp(-x) that stays stable for long frames.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float pull = (speed + omega * change) * deltaTime;
    speed = (speed - omega * pull) * decay;
    float output = target + (change + pull) * decay;
    // Crossing the target (or leaving it) would be an overshoot: stop there instead.
    if (current == target || (current - target) * (output - target) < 0) {
        output = target;
        speed = 0;
    }
    return output;
}

void ScrollView::OnEnable() {
    previousPosition = ContentOffset();
}

void ScrollView::OnDisable() {
    dragging = false;
    velocity = {};
}

void ScrollView::OnEndOfFrame() {
    if (content == nullptr) {
        return;
    }
    AnimateStep(GetScene().DeltaTime());
    previousPosition = ContentOffset();
    ReportIfChanged();
}

void ScrollView::AnimateStep(float deltaTime) {
    if (deltaTime <= 0) {
        return;
    }
    Vector2 offset = OffsetToBounds({});
    if (!dragging && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = ContentOffset();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Along(velocity, axis);
            float& place = Along(position, axis);
            float over = Along(offset, axis);
            bool scrolls = ScrollsAlong(axis);
            if (scrolls && movementType == MovementType::Elastic && over != 0) {
                float target = place + over;
                place = SmoothDamp(place, target, speed, elasticity, deltaTime);
                if (std::fabs(target - place) < kSettleDistance) {
                    place = target;
                    speed = 0;
                }
            } else if (scrolls && inertia) {
                speed *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(speed) < kStopSpeed) {
                    speed = 0;
                }
                place += speed * deltaTime;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 clamp = OffsetToBounds(position - ContentOffset());
            position += clamp;
            // Content that reaches a wall stops there.
            for (int axis = 0; axis < 2; ++axis) {
                if (Along(clamp, axis) != 0) {
                    Along(velocity, axis) = 0;
                }
            }
        }
        MoveContent(position);
    }
    if (dragging) {
        if (inertia) {
            Vector2 measured = (ContentOffset() - previousPosition) / deltaTime;
            velocity = Vector2::Lerp(velocity, measured, std::min(1.0f, deltaTime * kVelocitySmoothing));
        } else {
            velocity = {};
        }
    }
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    Rectangle local = ViewportRect().LocalRect();
    return {local.Min(), local.Max()};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    Affine2D toView;
    if (content == nullptr || !ViewportRect().LocalToWorld().Inverse(toView)) {
        return {};
    }
    auto corners = content->Rect().WorldCorners();
    Bounds bounds{toView.Apply(corners[0]), toView.Apply(corners[0])};
    for (Vector2 corner : corners) {
        Vector2 p = toView.Apply(corner);
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    // Content shorter than the view rests against the edge its pivot names (the top for a list).
    Vector2 excess = (ViewBounds().max - ViewBounds().min) - (bounds.max - bounds.min);
    Vector2 pivot = content->Rect().Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (Along(excess, axis) > 0) {
            Along(bounds.min, axis) -= Along(excess, axis) * Along(pivot, axis);
            Along(bounds.max, axis) += Along(excess, axis) * (1 - Along(pivot, axis));
        }
    }
    return bounds;
}

Vector2 ScrollView::OffsetToBounds(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || content == nullptr) {
        return offset;
    }
    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!ScrollsAlong(axis)) {
            continue;
        }
        float low = Along(bounds.min, axis) + Along(delta, axis);
        float high = Along(bounds.max, axis) + Along(delta, axis);
        float shift = 0;
        // Vertical lists start at the top, so the top edge wins when both are off.
        if (axis == 1 && high < view.max.y) {
            shift = view.max.y - high;
        } else if (low > Along(view.min, axis)) {
            shift = Along(view.min, axis) - low;
        } else if (high < Along(view.max, axis)) {
            shift = Along(view.max, axis) - high;
        }
        if (std::fabs(shift) > kBoundsTolerance) {
            Along(offset, axis) = shift;
        }
    }
    return offset;
}

void ScrollView::MoveContent(Vector2 position) {
    Vector2 current = ContentOffset();
    for (int axis = 0; axis < 2; ++axis) {
        if (!ScrollsAlong(axis)) {
            Along(position, axis) = Along(current, axis);
        }
    }
    if (position == current) {
        return;
    }
    content->Rect().SetAnchoredPosition(position);
    Report();
}

void ScrollView::ReportIfChanged() {
    if (ContentOffset() != reportedPosition || ContentSize() != reportedContentSize ||
        ViewportSize() != reportedViewSize) {
        Report();
    }
}

void ScrollView::Report() {
    if (reporting) {
        reportAgain = true;
        return;
    }
    reporting = true;
    for (int round = 0; round < kMaxReportRounds; ++round) {
        reportAgain = false;
        reportedPosition = ContentOffset();
        reportedContentSize = ContentSize();
        reportedViewSize = ViewportSize();
        onValueChanged.Emit(NormalizedPosition());
        if (!reportAgain) {
            break;
        }
    }
    reporting = false;
}

} // namespace Tovan
