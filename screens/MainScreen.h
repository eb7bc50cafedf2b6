// The home screen "main": a screen group whose tabs are the category list, the library of one
// category and the player's works, switched by the tab bar.
#pragma once

#include "ui/ScreenGroup.h"

namespace Tovan::Hueset {

class MainScreen : public Cloneable<MainScreen, ScreenGroup> {
public:
    // The id of the home screen, which the category list and the screen manager address it by.
    static constexpr const char* MainScreenId = "main";

    // The tabs come from the group's `subScreens`; there are no settings of its own.
    MainScreen() { id = MainScreenId; }

    // Bound to the library's tab button: shows the library with the category it shows already,
    // or with the game controller's first category before one has been chosen, so that the tab
    // bar always opens a library with pictures in it. Logs a warning and stays when there is no
    // library tab or no category at all.
    void ShowLibraryTab();
};

} // namespace Tovan::Hueset
