// The home screen's my-works tab: every picture the player has started, newest first, in a
// recycling grid that always opens at its top, or a panel saying there is nothing yet.
#pragma once

#include "ui/RecyclableListHandler.h"
#include "ui/Screen.h"

#include <memory>

namespace Tovan {
class TextField;
class ScrollView;
class SceneObject;
} // namespace Tovan

namespace Tovan::Hueset {

class PictureInformation;
class PictureListItem;

class MyWorksScreen : public Cloneable<MyWorksScreen, Screen> {
public:
    // Rows only read their pictures; a tapped one goes to the game controller, which changes it.
    using PictureList = RecyclableListHandler<const PictureInformation*>;

    // Scene settings
    // The row every picture is shown with; kept switched off.
    PictureListItem* pictureListItemTemplate = nullptr;
    // The scroll view's content, laid out by a grid or column from its top-left corner.
    SceneObject* myWorksListContainer = nullptr;
    ScrollView* myWorksListScrollRect = nullptr;
    // Shown instead of the list while nothing has been played.
    SceneObject* myWorksNoLevelsContainer = nullptr;
    // Optional: while it holds text, only the played pictures it finds by name or category (see
    // PictureSearch) are listed. Hidden while nothing has been played.
    TextField* searchField = nullptr;

    MyWorksScreen() = default;
    // A copy keeps the settings and links; it makes its own list.
    MyWorksScreen(const MyWorksScreen& other);

    // Updates the list from the game controller's played pictures and shows the empty-state panel
    // exactly when there are none.
    void OnShowing(bool back, const ScreenData& data) override;
    // The first time, makes the recycling list over the played pictures; every later time gives it
    // the played pictures again, so the newest is at the top and the list starts there.
    void UpdateList();
    // A row was tapped: hands the picture to the game controller, which decides what happens.
    void OnListItemClicked(const PictureInformation& pictureInfo);

    // The recycling list, or null before the tab is first shown.
    PictureList* ListHandler() const { return listHandler.get(); }

    // The search bar's text changed: the list starts again from its top with what it finds.
    void OnSearchChanged(const std::string& query);

    void RemapReferences(const CloneMap& map) override;

protected:
    // Lets go of the list while the scene's objects are still there for it to detach from.
    void OnDestroy() override;

private:
    std::unique_ptr<PictureList> listHandler;
    std::string searchQuery;
    bool searchConnected = false;
};

} // namespace Tovan::Hueset
