// Per-child overrides for the layout groups: skip the child, or give the sizes a linear group
// distributes space by. A negative size means "not set".
#pragma once

#include "platform/scene/Component.h"

namespace Tovan {

class LayoutElement : public Cloneable<LayoutElement> {
public:
    // The parent's group leaves this child where it is and lays out its siblings as if it were absent.
    bool ignoreLayout = false;
    // The size the child never shrinks below, when its group sizes it.
    float minWidth = -1;
    float minHeight = -1;
    // The size the child asks for before spare room is shared out.
    float preferredWidth = -1;
    float preferredHeight = -1;
    // The child's share of the spare room relative to its siblings' (0: none).
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    // Tells the parent's layout group to rebuild; call it after changing the fields above at run time.
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

} // namespace Tovan
