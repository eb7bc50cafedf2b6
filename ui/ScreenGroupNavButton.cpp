// Colouring a tab button for its selection.
#include "ui/ScreenGroupNavButton.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace Tovan {

// Paints each non-null graphic of the button in one of two colours and, for a clone, swaps the
// graphic pointers in place through the clone map.
void ScreenGroupNavButton::SetSelected(bool isSelected) {
    for (Graphic* graphic : graphics) {
        if (graphic != nullptr) {
            graphic->SetColor(isSelected ? selectedColor : normalColor);
        }
    }
}

void ScreenGroupNavButton::RemapReferences(const CloneMap& map) {
    for (Graphic*& graphic : graphics) {
        graphic = map.Remap(graphic);
    }
}

} // namespace Tovan
