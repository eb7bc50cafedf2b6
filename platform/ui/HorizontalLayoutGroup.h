// Lays its children out left to right in one row (right to left when reversed).
#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace Tovan {

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LinearLayoutGroup> {
public:
    // A row: the main axis is x.
    HorizontalLayoutGroup() : Cloneable<HorizontalLayoutGroup, LinearLayoutGroup>(0) {}
};

} // namespace Tovan
