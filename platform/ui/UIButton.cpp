// Buttons: state tints of the target graphic and the click on press and release over it.
#include "platform/ui/UIButton.h"

#include "platform/scene/SceneObject.h"

namespace Tovan {

// Three flags, interactable, pressed and hovered, are folded into one tint that is worked out
// again after each change. The pointer handlers set the flags, and release and click arrive as
// separate calls. OnPointerUp therefore only clears the pressed look, while OnPointerClick emits
// through Click.
void UIButton::SetInteractable(bool value) {
    interactable = value;
    if (!interactable) {
        // hovered is kept, so enabling the button again under the pointer shows hoveredColor.
        pressed = false;
    }
    ApplyTint();
}

void UIButton::Click() {
    if (!interactable || !IsActiveAndEnabled()) {
        return;
    }
    // Must stay the last step, because a handler may destroy the button.
    onClick.Emit();
}

void UIButton::OnPointerDown(PointerEventData&) {
    pressed = interactable;
    ApplyTint();
}

void UIButton::OnPointerUp(PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void UIButton::OnPointerCancel(PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void UIButton::OnPointerClick(PointerEventData&) {
    Click();
}

void UIButton::OnPointerEnter(PointerEventData&) {
    hovered = true;
    ApplyTint();
}

void UIButton::OnPointerExit(PointerEventData&) {
    hovered = false;
    ApplyTint();
}

void UIButton::RemapReferences(const CloneMap& map) {
    targetGraphic = map.Remap(targetGraphic);
}

void UIButton::OnEnable() {
    ApplyTint();
}

void UIButton::OnDisable() {
    pressed = false;
    hovered = false;
    ApplyTint();
}

Graphic* UIButton::Target() const {
    return targetGraphic != nullptr ? targetGraphic : Object().GetComponent<Graphic>();
}

void UIButton::ApplyTint() {
    Graphic* target = Target();
    if (!tintTarget || target == nullptr) {
        return;
    }
    // The first match wins: a button both pressed and hovered shows pressedColor.
    const Color& tint = !interactable ? disabledColor
                        : pressed     ? pressedColor
                        : hovered     ? hoveredColor
                                      : normalColor;
    target->SetTint(tint);
}

} // namespace Tovan
