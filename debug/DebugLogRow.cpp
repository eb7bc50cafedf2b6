// The debug console's log row.
#include "debug/DebugLogRow.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UIText.h"

namespace Tovan::Fieldkit {

void DebugLogRow::Setup(int /*index*/, const std::string& line, const std::any& /*globalData*/) {
    if (text != nullptr) {
        text->SetText(line);
    }
}

void DebugLogRow::RemapReferences(const CloneMap& map) {
    RecyclableListItem<std::string>::RemapReferences(map);
    text = map.Remap(text);
}

} // namespace Tovan::Fieldkit
