// The picture's touch surface: taps, hold-then-drag painting, pans, pinches and wheel zoom.
//
// Sections: zoom; the pointers held; pointer down, drag and up; the hold timer; cancelling and
// pausing; content positions; panning; pinching and wheel zoom; keeping the picture in the area.
#include "render/PictureScrollArea.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventTrigger.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tovan::Hueset {

// Runs one gesture at a time as a small state machine fed by pointer events and the per-frame
// update. A first left press enters Click; from there a release is a tap, the hold timer turns it
// into Drag, movement into Move and a second finger into Pinch. Pan and zoom steps change the
// content's position and scale, then end in KeepInScrollArea. Each step is measured from
// lastMovePosition or lastPinchDist, so these must be renewed whenever the state or the set of
// pointers changes.
float PictureScrollArea::CurrentZoom() const {
    return content != nullptr ? content->Rect().LocalScale().x : 1.0f;
}

// Takes the value as given: neither the zoom limits nor KeepInScrollArea is applied here, unlike
// in the pinch, wheel and ShowPointAtCentre paths.
void PictureScrollArea::SetCurrentZoom(float zoom) {
    if (content != nullptr) {
        content->Rect().SetLocalScale({zoom, zoom, 1});
    }
}

void PictureScrollArea::ResetObj() {
    if (content == nullptr) {
        return;
    }
    content->Rect().SetLocalScale({1, 1, 1});
    content->Rect().SetAnchoredPosition({0, 0});
}

void PictureScrollArea::OnStart() {
    // A second start would add every entry again, and each event would then be handled twice.
    if (handlersBound) {
        return;
    }
    handlersBound = true;
    auto* trigger = Object().GetComponent<EventTrigger>();
    if (trigger == nullptr) {
        trigger = Object().AddComponent<EventTrigger>();
    }
    // Handlers ignore events while the area is switched off.
    auto when = [this](auto handler) {
        return [this, handler](PointerEventData& event) {
            if (Enabled()) {
                (this->*handler)(event);
            }
        };
    };
    trigger->AddEntry(EventTriggerType::PointerDown, when(&PictureScrollArea::OnPointerDown));
    trigger->AddEntry(EventTriggerType::PointerUp, when(&PictureScrollArea::OnPointerUp));
    trigger->AddEntry(EventTriggerType::BeginDrag, when(&PictureScrollArea::OnBeginDrag));
    trigger->AddEntry(EventTriggerType::Drag, when(&PictureScrollArea::OnDrag));
    // A cancelled pointer leaves through the same path as a lifted one, so it does not stay behind
    // in the list.
    trigger->AddEntry(EventTriggerType::Cancel, when(&PictureScrollArea::OnPointerUp));
}

bool PictureScrollArea::HasPointer(int id) const {
    return std::any_of(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.id == id; });
}

// False means the pointer never joined the gesture, such as a third finger during a pinch; OnDrag
// then ignores its event.
bool PictureScrollArea::UpdatePointerPosition(const PointerEventData& event) {
    for (Pointer& pointer : pointers) {
        if (pointer.id == event.pointerId) {
            pointer.position = event.position;
            return true;
        }
    }
    return false;
}

bool PictureScrollArea::RemovePointer(int id) {
    auto it = std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers.end()) {
        return false;
    }
    // Erasing moves later pointers down. When the first finger of a pinch lifts, the second
    // becomes pointers[0], which is the one a pan follows.
    pointers.erase(it);
    return true;
}

float PictureScrollArea::GetDistance(const Pointer& a, const Pointer& b) {
    return Vector2::Distance(a.position, b.position);
}

// Makes the present finger positions the base of the next step. Without it, a pan that follows a
// pinch would start from an old lastMovePosition and the content would jump.
void PictureScrollArea::ResertStartingValues() {
    if (state == State::Pinch && pointers.size() >= 2) {
        lastPinchDist = GetDistance(pointers[0], pointers[1]);
    } else if (state == State::Move && !pointers.empty()) {
        lastMovePosition = pointers[0].position;
    }
}

bool PictureScrollArea::IsButtonPan() const {
    // Looking at the first pointer is enough: another button is accepted only in None, and while
    // its pan lasts no further press is added.
    return state == State::Move && !pointers.empty() && pointers[0].button != PointerButton::Left;
}

void PictureScrollArea::OnPointerDown(const PointerEventData& event) {
    if (event.button != PointerButton::Left) {
        if (state == State::None) {
            // Straight to a pan from the press position, as a left pan that has passed the drag
            // threshold would be: the first step covers the whole movement so far.
            state = State::Move;
            pointers.push_back({event.pointerId, event.position, event.button});
            lastMovePosition = event.position;
        }
        return;
    }
    if (IsButtonPan()) {
        return;
    }
    switch (state) {
    case State::None:
        if (powerUpMode) {
            // Disarmed before reporting, so that a handler may arm it again (a missed tap keeps
            // the power-up ready for the next one).
            powerUpMode = false;
            // The tap fires on the press. The pointer is not recorded and the state stays None, so
            // this finger's later drag and release events find nothing to act on.
            OnClick.Emit(event.position);
            return;
        }
        state = State::Click;
        pointers.push_back({event.pointerId, event.position});
        timeTillDrag = delayTillDrag;
        break;
    case State::Click:
    case State::Move:
        // A second finger ends a pending tap or a pan. The distance is taken at once, so the first
        // pinch step counts only movement made after this press.
        state = State::Pinch;
        pointers.push_back({event.pointerId, event.position});
        lastPinchDist = GetDistance(pointers[0], pointers[1]);
        break;
    // A second finger during a painting stroke and a third during a pinch are not recorded, so a
    // pinch has exactly two pointers.
    case State::Drag:
    case State::Pinch:
        break;
    }
}

void PictureScrollArea::OnBeginDrag(const PointerEventData& event) {
    if (!HasPointer(event.pointerId)) {
        return;
    }
    // Movement before the hold time runs out makes the press a pan. In Drag nothing changes here,
    // so a stroke that has begun goes on painting.
    if (state == State::Click) {
        state = State::Move;
        lastMovePosition = pointers[0].position;
    } else if (state == State::Pinch && pointers.size() >= 2) {
        lastPinchDist = GetDistance(pointers[0], pointers[1]);
    }
}

void PictureScrollArea::OnDrag(const PointerEventData& event) {
    if (!UpdatePointerPosition(event)) {
        return;
    }
    switch (state) {
    case State::Drag:
        // Stops OnUpdate from repeating the stroke's starting point, since drag events now supply
        // the positions.
        hasFirstDragHappened = true;
        OnDragged.Emit(event.position);
        break;
    case State::Pinch:
        UpdatePinch();
        if (!OnZoom.Empty() && content != nullptr) {
            Vector3 scale = content->Rect().LocalScale();
            OnZoom.Emit({scale.x, scale.y});
        }
        break;
    case State::Move:
        UpdateMove();
        // Sent after UpdateMove, so listeners get the position already corrected by
        // KeepInScrollArea.
        OnMove.Emit(ContentPosition());
        break;
    default:
        break;
    }
}

void PictureScrollArea::OnUpdate() {
    // With a delay of 0 the timer never runs, and a still finger remains a tap until it is lifted.
    // With a delay of 1 and frames of 0.25 s, the remaining time goes 0.75, 0.5, 0.25, 0, and the
    // stroke starts on the fourth update.
    if (delayTillDrag != 0 && state == State::Click) {
        timeTillDrag -= GetScene().DeltaTime();
        if (timeTillDrag > 0) {
            return;
        }
        state = State::Drag;
        hasFirstDragHappened = false;
        if (!pointers.empty()) {
            OnDragStart.Emit(pointers[0].position);
        }
        return;
    }
    // A finger that keeps still sends no drag events, so until the first one arrives each update
    // reports a stroke step itself, beginning with the update after the one that started the
    // stroke.
    if (state == State::Drag && !hasFirstDragHappened && !OnDragged.Empty()) {
        EventSystem* events = EventSystem::Find(GetScene());
        Vector2 touch =
            events != nullptr && !events->Touches().empty() ? events->Touches().front().position : Vector2{};
        OnDragged.Emit(touch);
    }
}

void PictureScrollArea::OnPointerUp(const PointerEventData& event) {
    HandlePointerUp(event.pointerId, event.position);
}

// Shared by real releases and CancelAllPointers. The pointer is removed and the state changed
// before any signal goes out, so a listener that looks at the area, or cancels its pointers, finds
// the gesture already over.
void PictureScrollArea::HandlePointerUp(int id, Vector2 position) {
    if (!RemovePointer(id)) {
        return;
    }
    switch (state) {
    case State::Click:
        state = State::None;
        OnClick.Emit(position);
        break;
    case State::Drag:
        state = State::None;
        OnDragEnd.Emit();
        break;
    case State::Pinch:
        // The finger left on the screen carries on as a pan, from where it is now.
        state = State::Move;
        ResertStartingValues();
        break;
    case State::Move:
        state = State::None;
        break;
    default:
        break;
    }
}

void PictureScrollArea::CancelAllPointers() {
    // Each pass removes the front pointer, so the loop ends. A pinch goes from Pinch to Move to
    // None; a press still in Click is reported as a tap, and a stroke gets its OnDragEnd.
    while (!pointers.empty()) {
        Pointer first = pointers.front();
        HandlePointerUp(first.id, first.position);
    }
}

void PictureScrollArea::OnPause(bool paused) {
    if (paused) {
        CancelAllPointers();
    }
}

// Needs content to be set; the callers check that first. The result depends on the content's
// present position and scale, so it must be read before either is changed if the old place is
// wanted.
Vector2 PictureScrollArea::ToContentLocal(Vector2 screen) const {
    Vector2 local;
    content->Rect().ScreenPointToLocal(screen, local);
    return local;
}

Vector2 PictureScrollArea::ContentPosition() const {
    return content != nullptr ? content->Rect().AnchoredPosition() : Vector2{};
}

void PictureScrollArea::UpdateMove() {
    if (content == nullptr || pointers.empty()) {
        return;
    }
    // Both points are converted through the same transform, so their difference is in content
    // units, and multiplying by the zoom brings it back to the units of the position. At zoom 2, a
    // movement of 100 reads as 50 in the content and moves it by 100.
    Vector2 current = ToContentLocal(pointers[0].position);
    Vector2 previous = ToContentLocal(lastMovePosition);
    content->Rect().SetAnchoredPosition(ContentPosition() + (current - previous) * CurrentZoom());
    lastMovePosition = pointers[0].position;
    KeepInScrollArea();
}

// Keeps the content point under the pivot in place. A local point p shows at position + p × scale,
// so the position must change by p × (old − new scale): for p = 100 and a zoom from 1 to 1.5 that
// is −50, and −50 + 150 is again 100. The pivot has to be converted before the scale is set.
// KeepInScrollArea may still shift the result.
void PictureScrollArea::ZoomAbout(Vector2 pivotScreen, float newScale) {
    float scale = CurrentZoom();
    Vector2 pivot = ToContentLocal(pivotScreen);
    content->Rect().SetLocalScale({newScale, newScale, 1});
    content->Rect().SetAnchoredPosition(ContentPosition() + pivot * (scale - newScale));
    KeepInScrollArea();
}

void PictureScrollArea::UpdatePinch() {
    if (content == nullptr || pointers.size() < 2) {
        return;
    }
    float distance = GetDistance(pointers[0], pointers[1]);
    // Fingers reported absurdly far apart measure an infinite spread, and the step from or to it
    // is no number: such a step only takes the new spread as the base, so the zoom stays a number
    // and the pinch goes on from there once the fingers are back.
    if (!std::isfinite(distance) || !std::isfinite(lastPinchDist)) {
        lastPinchDist = distance;
        return;
    }
    float scale = CurrentZoom();
    // With zoomScale 0.01, fingers going from 300 to 350 pixels apart take the zoom from 1.0 to
    // 1.5.
    float newScale = std::clamp(scale + (distance - lastPinchDist) * zoomScale, minZoom, maxZoom);
    ZoomAbout(pointers[1].position, newScale);
    // Renewed even when the zoom was held at a limit, so turning the fingers back takes effect at
    // once instead of first undoing the surplus.
    lastPinchDist = distance;
}

void PictureScrollArea::UpdateMouseWheel(Vector2 mousePosition, float scroll) {
    // Enabled is tested here because this call does not pass through the wrappers that OnStart
    // puts around the pointer handlers.
    if (scroll == 0 || content == nullptr || !Enabled() || (wheelZoomAllowed && !wheelZoomAllowed())) {
        return;
    }
    float newScale = std::clamp(CurrentZoom() + scroll * mouseWheelZoomScale, minZoom, maxZoom);
    ZoomAbout(mousePosition, newScale);
    Vector3 scale = content->Rect().LocalScale();
    OnZoom.Emit({scale.x, scale.y});
}

void PictureScrollArea::ShowPointAtCentre(Vector2 screenPoint, float zoom) {
    if (content == nullptr) {
        return;
    }
    // The point in the content's own units, which no zoom or pan changes.
    Vector2 point = ToContentLocal(screenPoint);
    content->Rect().SetLocalScale(
        {std::clamp(zoom, minZoom, maxZoom), std::clamp(zoom, minZoom, maxZoom), 1});
    std::array<Vector2, 4> corners = Rect().WorldCorners();
    // Opposite corners average to the centre. It is converted below with the new scale already
    // set, while the point was converted with the old one, so their difference times the new zoom
    // is the pan needed.
    Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    // As a finger dragged from the point to the centre would move it.
    content->Rect().SetAnchoredPosition(ContentPosition() + (ToContentLocal(centre) - point) * CurrentZoom());
    KeepInScrollArea();
    Vector3 scale = content->Rect().LocalScale();
    OnZoom.Emit({scale.x, scale.y});
    OnMove.Emit(ContentPosition());
}

// Content must be set. With pivot and anchor at the centres, the content spans px ± cw/2 and the
// area ± aw/2, and the edges are compared in those terms.
void PictureScrollArea::KeepInScrollArea() {
    UIRect& rect = content->Rect();
    Vector2 size = rect.Size();
    float cw = size.x * rect.LocalScale().x;
    float ch = size.y * rect.LocalScale().y;
    Vector2 entry = rect.AnchoredPosition();
    // A pan or a zoom about a point far beyond the screen can overflow the position; the content
    // is centred again rather than lost.
    if (!std::isfinite(entry.x) || !std::isfinite(entry.y)) {
        rect.SetAnchoredPosition({0, 0});
        ResertStartingValues();
        entry = {0, 0};
    }
    // Read once and not renewed after a move. That is enough: content larger than the area can
    // have only one of two opposite edges inside it, so at most one correction applies per axis.
    float px = entry.x, py = entry.y;
    float aw = Rect().Width(), ah = Rect().Height();
    auto move = [&](Vector2 by) {
        rect.SetAnchoredPosition(rect.AnchoredPosition() + by);
        ResertStartingValues();
    };
    // True when the content is wider than the area. Equal widths count as false, and the content
    // is then centred.
    bool fitsX = cw > aw;
    bool fitsY = ch > ah;
    if (!fitsX && px != 0) {
        move({-px, 0});
    }
    if (!fitsY && py != 0) {
        move({0, -py});
    }
    // Left edge inside the area: with aw = 100, cw = 150 and px = 40 it lies at −35 instead of −50
    // or less, so the content moves by −15 to px = 25.
    if (fitsX && px - cw / 2 > -aw / 2) {
        move({-(px - cw / 2 + aw / 2), 0});
    }
    // Top edge below the area's top: with ah = 200, ch = 300 and py = −70 it lies at 80, so the
    // content moves up by 20.
    if (fitsY && py + ch / 2 < ah / 2) {
        move({0, ah / 2 - (py + ch / 2)});
    }
    if (fitsX && px + cw / 2 < aw / 2) {
        move({aw / 2 - (px + cw / 2), 0});
    }
    if (fitsY && py - ch / 2 > -ah / 2) {
        move({0, -(py - ch / 2 + ah / 2)});
    }
}

} // namespace Tovan::Hueset
