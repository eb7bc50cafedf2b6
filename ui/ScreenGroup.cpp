// Tabs inside a screen: their set-up, switching with a direction, and passing the group's own
// show and hide on to the current tab.
#include "ui/ScreenGroup.h"

#include "platform/scene/SceneObject.h"
#include "ui/ScreenGroupNavButton.h"
#include "ui/ScreenManager.h"

namespace Tovan {

// Tracks the current tab by index and routes tab switches and the group's own notifications to it.
// The ShowSubScreen forms look the id up and end in ShowEntry, which moves the index. Initialize
// has to run first: it drops entries without a screen, and the switching code relies on that.
const ScreenGroup::SubScreen* ScreenGroup::CurrentSubScreen() const {
    if (currentSubScreen < 0 || currentSubScreen >= static_cast<int>(subScreens.size())) {
        return nullptr;
    }
    return &subScreens[currentSubScreen];
}

void ScreenGroup::ShowSubScreen(const std::string& subScreenId) {
    ShowSubScreen(subScreenId, false, std::nullopt);
}

void ScreenGroup::ShowSubScreen(const std::string& subScreenId, bool immediate) {
    ShowSubScreen(subScreenId, immediate, std::nullopt);
}

void ScreenGroup::ShowSubScreen(const std::string& subScreenId, bool immediate, const ScreenData& data) {
    for (size_t i = 0; i < subScreens.size(); ++i) {
        if (subScreens[i].screen != nullptr && subScreens[i].screen->Id() == subScreenId) {
            ShowEntry(static_cast<int>(i), immediate, data);
            return;
        }
    }
}

void ScreenGroup::ShowEntry(int index, bool immediate, const ScreenData& data) {
    if (index == currentSubScreen) {
        return;
    }
    // With no current tab the index is -1 and this is true. Otherwise list order decides: from tab
    // 2 to tab 0 is back, from 0 to 2 is forward. Both tabs get the same flag, so they slide the
    // same way.
    bool back = currentSubScreen < 0 || index < currentSubScreen;
    if (const SubScreen* current = CurrentSubScreen()) {
        current->screen->Hide(back, immediate);
        if (current->navButton != nullptr) {
            current->navButton->SetSelected(false);
        }
    }
    SubScreen& next = subScreens[index];
    next.screen->Show(back, immediate, FormatSubSreenData(data, false));
    if (next.navButton != nullptr) {
        next.navButton->SetSelected(true);
    }
    // Moved last, because CurrentSubScreen above must still find the outgoing tab.
    currentSubScreen = index;
}

const ScreenGroup::SubScreen* ScreenGroup::GetSubScreen(const std::string& screenId) const {
    for (const SubScreen& entry : subScreens) {
        if (entry.screen != nullptr && entry.screen->Id() == screenId) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<std::any> ScreenGroup::FormatSubSreenData(const ScreenData& data, bool back) {
    // One element holding the bool. Absent data and an empty list both give just this element.
    std::vector<std::any> formatted{back};
    if (data) {
        formatted.insert(formatted.end(), data->begin(), data->end());
    }
    return formatted;
}

void ScreenGroup::Initialize() {
    Screen::Initialize();
    // Later entries move down, so indices count only tabs that have a screen.
    std::erase_if(subScreens, [](const SubScreen& entry) { return entry.screen == nullptr; });
    if (subScreens.empty()) {
        return;
    }
    std::vector<Screen*> tabs;
    for (const SubScreen& entry : subScreens) {
        tabs.push_back(entry.screen);
    }
    ScreenManager::CreateScreenContainer(Object(), tabs, 0);
    for (Screen* tab : tabs) {
        tab->Initialize();
        tab->Object().SetActive(true);
        // An immediate hide sets alpha 0 and blocks input but leaves the object active, so Show
        // need not activate it.
        tab->Hide(false, true);
    }
}

void ScreenGroup::OnShowing(bool back, const ScreenData& data) {
    Screen::OnShowing(back, data);
    if (const SubScreen* current = CurrentSubScreen()) {
        // Notifies the tab directly instead of through Show, so no transition starts here.
        current->screen->OnShowing(back, FormatSubSreenData(data, back));
    } else if (!subScreens.empty()) {
        // The first tab receives only {false}; the group's own data is not passed on.
        ShowEntry(0, true, std::nullopt);
    }
}

void ScreenGroup::OnHiding() {
    Screen::OnHiding();
    if (const SubScreen* current = CurrentSubScreen()) {
        current->screen->OnHiding();
    }
}

void ScreenGroup::RemapReferences(const CloneMap& map) {
    Screen::RemapReferences(map);
    for (SubScreen& entry : subScreens) {
        // A copied list holds the source's pointers, so each one goes through the clone map.
        entry.screen = map.Remap(entry.screen);
        entry.navButton = map.Remap(entry.navButton);
    }
}

} // namespace Tovan
