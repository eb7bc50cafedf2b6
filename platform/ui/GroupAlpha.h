// Fades a whole subtree and switches its input: alpha multiplies into every graphic below;
// `interactive` off stops handlers at or below it from receiving pointer events; `blocksInput` off
// lets pointer events pass through its graphics to whatever lies beneath. Nested groups multiply
// unless a group ignores its parents.
#pragma once

#include "platform/scene/Component.h"

namespace Tovan {

class GroupAlpha : public Cloneable<GroupAlpha> {
public:
    float alpha = 1;
    bool interactive = true;
    bool blocksInput = true;
    bool ignoreParentGroups = false;

    UIRole Role() const override { return UIRole::GroupAlpha; }
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    bool Interactive() const { return interactive; }
    void SetInteractive(bool value) { interactive = value; }
    bool BlocksInput() const { return blocksInput; }
    void SetBlocksInput(bool value) { blocksInput = value; }
};

} // namespace Tovan
