// One tab button of the debug console: a label over a background that takes one colour when
// selected and another otherwise, and reports a press on an unselected tab with its index.
#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "ui/Callback.h"

#include <string>

namespace Tovan {
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Fieldkit {

class TabItem : public Cloneable<TabItem> {
public:
    UIText* tabText = nullptr;
    UIImage* bkgImage = nullptr;
    Color normalColor = Color::White();
    Color selectedColor = Color::White();
    int Index = 0;
    bool IsSelected = false;
    // Called with Index when an unselected tab is pressed.
    Callback<void(int)> OnTabSelected;

    TabItem() = default;
    // A copy keeps the settings and the callback; it connects to its own button in Setup.
    TabItem(const TabItem& other)
        : Cloneable(other), tabText(other.tabText), bkgImage(other.bkgImage), normalColor(other.normalColor),
          selectedColor(other.selectedColor), Index(other.Index), IsSelected(other.IsSelected),
          OnTabSelected(other.OnTabSelected) {}

    // Gives the tab its index and label and binds the button on its object to OnClicked (once).
    void Setup(int index, const std::string& text);
    void SetSelected(bool isSelected);
    // A press on the selected tab changes nothing.
    void OnClicked();

    void RemapReferences(const CloneMap& map) override;

private:
    bool bound = false;
};

} // namespace Tovan::Fieldkit
