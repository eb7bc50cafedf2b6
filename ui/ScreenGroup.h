// A screen made of sub-screens (tabs), one visible at a time, with optional tab buttons that light
// up for the current tab. Showing or hiding the group tells its current tab without animating it.
#pragma once

#include "ui/Screen.h"

#include <string>
#include <vector>

namespace Tovan {

class ScreenGroupNavButton;

class ScreenGroup : public Cloneable<ScreenGroup, Screen> {
public:
    // One tab: its screen and, optionally, the button that selects it.
    struct SubScreen {
        Screen* screen = nullptr;
        ScreenGroupNavButton* navButton = nullptr;
    };

    // The tabs, in order: a tab later in the list lies to the right of an earlier one.
    std::vector<SubScreen> subScreens;
    // Index into `subScreens` of the tab shown last, or -1 before the first one.
    int currentSubScreen = -1;

    // The current tab, or null.
    const SubScreen* CurrentSubScreen() const;
    // Shows a tab with a transition and no data (the form tab buttons are bound to).
    void ShowSubScreen(const std::string& subScreenId);
    void ShowSubScreen(const std::string& subScreenId, bool immediate);
    // Hides the current tab and shows this one, sliding right-to-left when it lies to the right of
    // the current one and left-to-right otherwise (the first tab shown counts as going back). The
    // tab receives a list of false followed by `data`. Nothing when there is no such tab or it is
    // already current.
    void ShowSubScreen(const std::string& subScreenId, bool immediate, const ScreenData& data);
    // The first tab whose screen has this id, or null.
    const SubScreen* GetSubScreen(const std::string& screenId) const;
    // A new list: `back`, then the items of `data` (just `back` when there is no data).
    static std::vector<std::any> FormatSubSreenData(const ScreenData& data, bool back);

    // Puts the tabs in a container behind the group's own elements and hides them all at once.
    void Initialize() override;
    // Tells the current tab it is showing too, or shows the first tab at once when none is current.
    void OnShowing(bool back, const ScreenData& data) override;
    // Tells the current tab it is hiding too.
    void OnHiding() override;

    void RemapReferences(const CloneMap& map) override;

private:
    void ShowEntry(int index, bool immediate, const ScreenData& data);
};

} // namespace Tovan
