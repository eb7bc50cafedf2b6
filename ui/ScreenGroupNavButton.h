// A tab button of a screen group: its graphics take the selected colour while its tab shows.
#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Tovan {

class Graphic;

class ScreenGroupNavButton : public Cloneable<ScreenGroupNavButton> {
public:
    // The elements that light up (icon, label, underline).
    std::vector<Graphic*> graphics;
    Color normalColor = Color::White();
    Color selectedColor = Color::White();

    // Gives every graphic the selected or the normal colour.
    void SetSelected(bool isSelected);

    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan
