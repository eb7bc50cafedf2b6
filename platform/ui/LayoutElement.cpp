// Hands changes of a child's layout overrides to the group that lays the child out.
#include "platform/ui/LayoutElement.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutGroup.h"

namespace Tovan {

void LayoutElement::SetDirty() {
    SceneObject* parent = Object().Parent();
    if (parent == nullptr) {
        return;
    }
    if (auto* group = parent->GetComponent<LayoutGroup>()) {
        group->SetDirty();
    }
}

} // namespace Tovan
