// Pointer routing: hit tests through masks and group alpha, press, drag and release delivery,
// touches and keys.
//
// Sections: finding handlers up the tree; raycasts through masks and group alpha; processing a
// frame's events; press, move, release and wheel; hover; cancelling pointers.
#include "platform/input/EventSystem.h"

#include "platform/pointer/PointerHandlers.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIRenderer.h"

#include <algorithm>

namespace Tovan {

namespace {

// The highest object on the way up from `object` whose group switches input handling off.
SceneObject* TopNonInteractive(SceneObject* object) {
    SceneObject* blocked = nullptr;
    for (SceneObject* node = object; node != nullptr; node = node->Parent()) {
        auto* group = node->GetComponent<GroupAlpha>();
        if (group != nullptr && group->Enabled()) {
            if (!group->interactive) {
                blocked = node;
            }
            if (group->ignoreParentGroups) {
                break;
            }
        }
    }
    return blocked;
}

// Whether a component hears a pointer pressed with this button. The right and middle buttons pan and
// never operate a control: buttons, sliders, toggles and list rows answer the left button only, so
// a right click opens or switches nothing, as on any desktop. Scroll views drag with every button,
// and an event trigger hands on raw input whose owner reads the button itself (the picture's touch
// surface); both say so as IAnyButtonHandler. A control that does not hear the button is passed
// over as if it had no handler, so a right drag over a list row still scrolls its list.
bool HearsButton(const Component& component, PointerButton button) {
    return button == PointerButton::Left || dynamic_cast<const IAnyButtonHandler*>(&component) != nullptr;
}

template <typename Handler>
Handler* HandlerOn(SceneObject& node, PointerButton button = PointerButton::Left) {
    for (const auto& component : node.Components()) {
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler != nullptr && component->IsActiveAndEnabled() && HearsButton(*component, button)) {
            return handler;
        }
    }
    return nullptr;
}

// The first handler of this kind up the tree from `object`, skipping non-interactive groups.
template <typename Handler>
Handler* FindHandler(SceneObject* object, SceneObject** owner = nullptr,
                     PointerButton button = PointerButton::Left) {
    if (object == nullptr) {
        return nullptr;
    }
    SceneObject* start = object;
    if (SceneObject* blocked = TopNonInteractive(object)) {
        start = blocked->Parent();
    }
    for (SceneObject* node = start; node != nullptr; node = node->Parent()) {
        if (Handler* handler = HandlerOn<Handler>(*node, button)) {
            if (owner != nullptr) {
                *owner = node;
            }
            return handler;
        }
    }
    return nullptr;
}

template <typename Handler>
SceneObject* HandlerObject(SceneObject* object, PointerButton button = PointerButton::Left) {
    SceneObject* owner = nullptr;
    FindHandler<Handler>(object, &owner, button);
    return owner;
}

// Sends to a specific object's handler (the press or drag target), if it still has one that hears
// the event's button. `ending` events (a release, a cancel) reach a target that has stopped taking
// input since its press, such as a button on a screen that faded out under the finger, so that it
// can let go of its pressed look; nothing else does.
template <typename Handler>
void SendTo(SceneObject* target, void (Handler::*method)(PointerEventData&), PointerEventData& data,
            bool ending = false) {
    if (target == nullptr || target->IsDestroyed() || !target->ActiveInHierarchy()) {
        return;
    }
    if (!ending && TopNonInteractive(target) != nullptr) {
        return;
    }
    if (Handler* handler = HandlerOn<Handler>(*target, data.button)) {
        (handler->*method)(data);
    }
}

SceneObject* RaycastNode(SceneObject& node, const Affine2D& parentWorld, Vector2 parentSize,
                         Vector2 parentPivot, Vector2 point) {
    if (!node.ActiveSelf() || node.IsDestroyed()) {
        return nullptr;
    }
    const UIRect& rect = node.Rect();
    Vector2 size = rect.SizeIn(parentSize);
    Affine2D world = parentWorld * rect.LocalToParentIn(parentSize, parentPivot);
    Rectangle local{-rect.Pivot().x * size.x, -rect.Pivot().y * size.y, size.x, size.y};
    auto inside = [&]() {
        Affine2D inverse;
        return world.Inverse(inverse) && local.Contains(inverse.Apply(point));
    };
    auto* group = node.GetComponent<GroupAlpha>();
    if (group != nullptr && group->Enabled() && !group->blocksInput) {
        return nullptr;
    }
    auto* mask = node.GetComponent<UIMask>();
    auto* rectMask = node.GetComponent<RectMask>();
    if (((mask != nullptr && mask->Enabled()) || (rectMask != nullptr && rectMask->Enabled())) && !inside()) {
        return nullptr;
    }
    for (size_t i = node.ChildCount(); i-- > 0;) {
        if (SceneObject* hit = RaycastNode(*node.Child(i), world, size, rect.Pivot(), point)) {
            return hit;
        }
    }
    auto* graphic = node.GetComponent<Graphic>();
    if (graphic != nullptr && graphic->Enabled() && graphic->raycastTarget && inside()) {
        return &node;
    }
    return nullptr;
}

} // namespace

EventSystem* EventSystem::Find(Scene& scene) {
    return scene.FindObjectOfType<EventSystem>();
}

SceneObject* EventSystem::Raycast(Vector2 point) const {
    std::vector<Canvas*> canvases = UIRenderer::SortedCanvases(GetScene());
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (SceneObject* hit =
                RaycastNode((*it)->Object(), Affine2D::Identity(), {0, 0}, {0.5f, 0.5f}, point)) {
            return hit;
        }
    }
    return nullptr;
}

SceneObject* EventSystem::TextFocus() const {
    SceneObject* focus = textFocus.Get();
    return focus != nullptr && !focus->IsDestroyed() && focus->ActiveInHierarchy() ? focus : nullptr;
}

void EventSystem::ProcessEvents(const std::vector<InputEvent>& events) {
    wheelDelta = {};
    backKeyPressed = false;
    debugConsoleKeyPressed = false;
    droppedFiles.clear();
    typedText.clear();
    erasePresses = 0;
    for (const InputEvent& event : events) {
        switch (event.type) {
        case InputEventType::PointerDown:
            PointerDown(event.pointerId, event.position, event.button);
            break;
        case InputEventType::PointerMove:
            PointerMove(event.pointerId, event.position);
            break;
        case InputEventType::PointerUp:
            PointerUp(event.pointerId, event.position, false);
            break;
        case InputEventType::PointerCancel:
            PointerUp(event.pointerId, event.position, true);
            break;
        case InputEventType::Wheel:
            Wheel(event.position, event.wheel);
            break;
        case InputEventType::BackKey:
            backKeyPressed = true;
            break;
        case InputEventType::DebugConsoleKey:
            debugConsoleKeyPressed = true;
            break;
        case InputEventType::FileDropped:
            droppedFiles.push_back(event.path);
            break;
        case InputEventType::TextInput:
            // Erasing applies to what came before it this frame: typed text that a later erase
            // removes never reaches a field.
            typedText += event.text;
            break;
        case InputEventType::EraseKey:
            if (!typedText.empty()) {
                // One character, not one byte: the last UTF-8 lead byte and what follows it.
                size_t end = typedText.size() - 1;
                while (end > 0 && (static_cast<unsigned char>(typedText[end]) & 0xC0) == 0x80) {
                    --end;
                }
                typedText.erase(end);
            } else {
                ++erasePresses;
            }
            break;
        case InputEventType::Quit:
            quitRequested = true;
            break;
        default:
            break;
        }
    }
    // An element that went away, or stopped taking input, under a still mouse leaves its hover.
    if (SceneObject* current = hovered.Get();
        current != nullptr &&
        (!current->ActiveInHierarchy() || current->IsDestroyed() || TopNonInteractive(current) != nullptr)) {
        PointerEventData data;
        data.position = mousePosition;
        hovered = ObjectRef();
        if (auto* handler = HandlerOn<IPointerExitHandler>(*current)) {
            handler->OnPointerExit(data);
        }
    }
}

void EventSystem::PointerDown(int id, Vector2 position, PointerButton button) {
    if (pointers.contains(id)) {
        PointerUp(id, position, true); // a lost release: end the old press first
    }
    if (id == kPrimaryPointerId) {
        mousePosition = position;
    }
    touches.push_back({id, position});
    PointerState& state = pointers[id];
    PointerEventData& data = state.data;
    data = {};
    data.pointerId = id;
    data.button = button;
    data.position = position;
    data.pressPosition = position;
    data.hitObject = Raycast(position);
    if (SceneObject* focus = TextFocus();
        focus != nullptr &&
        (data.hitObject == nullptr || (data.hitObject != focus && !data.hitObject->IsDescendantOf(*focus)))) {
        textFocus = ObjectRef();
    }
    // Only the left button clicks; the others only pan.
    data.eligibleForClick = button == PointerButton::Left;

    SceneObject* pressObject = nullptr;
    IPointerDownHandler* downHandler = FindHandler<IPointerDownHandler>(data.hitObject, &pressObject, button);
    if (downHandler == nullptr) {
        pressObject = HandlerObject<IPointerClickHandler>(data.hitObject, button);
    }
    state.press = ObjectRef(pressObject);
    state.click =
        ObjectRef(data.eligibleForClick ? HandlerObject<IPointerClickHandler>(data.hitObject) : nullptr);
    state.drag = ObjectRef(HandlerObject<IDragHandler>(data.hitObject, button));
    state.Refresh();
    if (downHandler != nullptr) {
        downHandler->OnPointerDown(data);
    }
    // The press handler may have destroyed or moved things.
    auto found = pointers.find(id);
    if (found == pointers.end()) {
        return;
    }
    found->second.Refresh();
    PointerEventData& after = found->second.data;
    SendTo(after.dragObject, &IInitializePotentialDragHandler::OnInitializePotentialDrag, after);
}

void EventSystem::PointerMove(int id, Vector2 position) {
    if (id == kPrimaryPointerId) {
        mousePosition = position;
    }
    auto it = pointers.find(id);
    if (it == pointers.end()) {
        if (id == kPrimaryPointerId) {
            UpdateHover(position);
        }
        return;
    }
    for (Touch& touch : touches) {
        if (touch.pointerId == id) {
            touch.position = position;
        }
    }
    it->second.Refresh();
    PointerEventData& data = it->second.data;
    data.delta = position - data.position;
    data.position = position;
    if (!data.dragging && Vector2::Distance(position, data.pressPosition) >= dragThreshold) {
        data.dragging = true;
        data.eligibleForClick = false;
        SendTo(data.dragObject, &IBeginDragHandler::OnBeginDrag, data);
    }
    if (data.dragging) {
        SendTo(data.dragObject, &IDragHandler::OnDrag, data);
    }
}

void EventSystem::PointerUp(int id, Vector2 position, bool cancelled) {
    auto it = pointers.find(id);
    if (it == pointers.end()) {
        return;
    }
    PointerState state = it->second;
    state.Refresh();
    pointers.erase(it);
    std::erase_if(touches, [id](const Touch& t) { return t.pointerId == id; });
    PointerEventData& data = state.data;
    data.delta = position - data.position;
    data.position = position;
    if (cancelled) {
        SendTo(data.pressObject, &IPointerCancelHandler::OnPointerCancel, data, true);
    } else {
        SendTo(data.pressObject, &IPointerUpHandler::OnPointerUp, data, true);
        SceneObject* clickTarget = state.click.Get();
        if (data.eligibleForClick && clickTarget != nullptr &&
            HandlerObject<IPointerClickHandler>(Raycast(position)) == clickTarget) {
            SendTo(clickTarget, &IPointerClickHandler::OnPointerClick, data);
        }
    }
    if (data.dragging) {
        SendTo(data.dragObject, &IEndDragHandler::OnEndDrag, data, true);
    }
    if (id == kPrimaryPointerId && !cancelled) {
        UpdateHover(position);
    }
}

void EventSystem::Wheel(Vector2 position, Vector2 amount) {
    wheelDelta += amount;
    PointerEventData data;
    data.position = position;
    data.scrollDelta = amount;
    data.hitObject = Raycast(position);
    if (auto* handler = FindHandler<IScrollHandler>(data.hitObject)) {
        handler->OnScroll(data);
    }
}

void EventSystem::UpdateHover(Vector2 position) {
    SceneObject* now = HandlerObject<IPointerEnterHandler>(Raycast(position));
    SceneObject* before = hovered.Get();
    if (now == before) {
        return;
    }
    PointerEventData data;
    data.position = position;
    SendTo(before, &IPointerExitHandler::OnPointerExit, data);
    hovered = ObjectRef(now);
    SendTo(now, &IPointerEnterHandler::OnPointerEnter, data);
}

void EventSystem::CancelAllPointers() {
    std::vector<std::pair<int, Vector2>> pressed;
    for (const Touch& touch : touches) {
        pressed.emplace_back(touch.pointerId, touch.position);
    }
    for (auto& [id, position] : pressed) {
        PointerUp(id, position, true);
    }
}

void EventSystem::OnDisable() {
    CancelAllPointers();
}

} // namespace Tovan
