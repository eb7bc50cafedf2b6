// Lays its children out top to bottom in one column (bottom to top when reversed).
#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace Tovan {

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, LinearLayoutGroup> {
public:
    // A column: the main axis is y.
    VerticalLayoutGroup() : Cloneable<VerticalLayoutGroup, LinearLayoutGroup>(1) {}
};

} // namespace Tovan
