// The base of the debug console's items: a panel that reports one subsystem's state and offers
// test buttons, shown under a tab of its own after the log tab.
#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Tovan::Fieldkit {

// An item is listed in GameDebugManager::debugConsoleItems; before the console's first frame it
// gets a tab labelled GetTabName(), then Initialize() once, and is hidden until its tab is chosen.
class DebugConsoleItem : public Component {
public:
    // The tab's label.
    virtual std::string GetTabName() const = 0;
    // Builds what the item shows; called once, by the console.
    virtual void Initialize() = 0;

protected:
    DebugConsoleItem() = default;
    DebugConsoleItem(const DebugConsoleItem& other) : Component(other) {}
};

} // namespace Tovan::Fieldkit
