// A pressable element: tints its target graphic (on top of the graphic's own colour) for the
// normal, hovered, pressed and disabled states and emits onClick when pressed and released over it without
// dragging.
#pragma once

#include "platform/pointer/PointerHandlers.h"
#include "platform/scene/Signal.h"
#include "platform/ui/Graphic.h"

namespace Tovan {

class UIButton : public Cloneable<UIButton>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerCancelHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // The graphic that shows the state; the graphic on the same object when left null.
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color hoveredColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Whether the tint is applied at all (some buttons animate themselves instead).
    bool tintTarget = true;

    // Emitted on a click. A handler may destroy the button.
    Signal<> onClick;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    // Emits onClick as a click would (used by keyboard shortcuts and tests).
    void Click();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    // A press taken away (all pointers cancelled, a lost release) lets go of the pressed look.
    void OnPointerCancel(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTint();
    Graphic* Target() const;

    bool interactable = true;
    bool pressed = false;
    bool hovered = false;
};

} // namespace Tovan
