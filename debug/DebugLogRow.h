// One row of the debug console's log list: a single line of text, colour tags honoured.
#pragma once

#include "ui/RecyclableListItem.h"

#include <string>

namespace Tovan {
class UIText;
} // namespace Tovan

namespace Tovan::Fieldkit {

class DebugLogRow : public Cloneable<DebugLogRow, RecyclableListItem<std::string>> {
public:
    UIText* text = nullptr;

    void Initialize(const std::string& /*line*/, const std::any& /*globalData*/) override {}
    void Setup(int index, const std::string& line, const std::any& globalData) override;
    void Removed() override {}
    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan::Fieldkit
