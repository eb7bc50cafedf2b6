// The home screen's library tab: the pictures of one category in a recycling grid. Choosing the
// category already shown keeps the grid where it is and refreshes its rows; another category
// starts at the top.
#pragma once

#include "ui/RecyclableListHandler.h"
#include "ui/Screen.h"

#include <memory>

namespace Tovan {
class TextField;
class ScrollView;
class SceneObject;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class PictureInformation;
class PictureListItem;
struct CategoryInfo;

class LibraryScreen : public Cloneable<LibraryScreen, Screen> {
public:
    // The tab id the category list opens this screen by.
    static constexpr const char* LibraryScreenId = "library";

    // Rows only read their pictures; a tapped one goes to the game controller, which changes it.
    using PictureList = RecyclableListHandler<const PictureInformation*>;

    // Scene settings
    // The row every picture is shown with; kept switched off.
    PictureListItem* pictureListItemTemplate = nullptr;
    // The scroll view's content, laid out by a grid or column from its top-left corner.
    SceneObject* libraryListContainer = nullptr;
    ScrollView* libraryListScrollRect = nullptr;
    // Optional: shows the selected category's display name; a name too wide for it at the label's
    // own size is set smaller, down to titleSmallestFontSize, and cut at its end only if still too
    // wide, again whenever the screen changes size.
    UIText* titleText = nullptr;
    float titleSmallestFontSize = 44;
    // Optional: while it holds text, the list shows the pictures of every category that it finds
    // by name or category (see PictureSearch) instead of the selected category's.
    TextField* searchField = nullptr;

    LibraryScreen() { id = LibraryScreenId; }
    // A copy keeps the settings and links; it shows no category and makes its own list.
    LibraryScreen(const LibraryScreen& other);

    // data = [false, category] when the tab was chosen with a category (a `const CategoryInfo*`),
    // [true, ...] when the home group comes back (from "game", say). Asks the rate prompt to show
    // itself when the scene has one and its conditions hold. A new category becomes the selected
    // one and the list starts again from its top; the same category, or a return, refreshes the
    // rows where they are. [false] without a category logs "[LibraryScreen] Selected CategoryInfo
    // is null" and leaves the list as it was.
    void OnShowing(bool back, const ScreenData& data) override;
    // The first time, makes the recycling list over the selected category's pictures; later, with
    // `reset`, gives it the selected category's pictures (top of the list, rows rebuilt), without
    // it refreshes the rows in place. Nothing while no category is selected.
    void UpdateList(bool reset);
    // The search bar's text changed: the list starts again from its top with what it finds.
    void OnSearchChanged(const std::string& query);
    // A row was tapped: hands the picture to the game controller, which decides what happens.
    void OnListItemClicked(const PictureInformation& pictureInfo);

    // The category shown, or null before the first one is chosen.
    const CategoryInfo* SelectedCategoryInfo() const { return selectedCategoryInfo; }
    // The recycling list, or null before the library is first shown with a category.
    PictureList* ListHandler() const { return listHandler.get(); }

    void RemapReferences(const CloneMap& map) override;

protected:
    // Lets go of the list while the scene's objects are still there for it to detach from.
    void OnDestroy() override;
    // The window turned or was resized: the title gets the room it now has.
    void OnRectChanged() override;

private:
    // Shows the selected category's name on the title, fitted to its width.
    void FitTitle();

    std::unique_ptr<PictureList> listHandler;
    const CategoryInfo* selectedCategoryInfo = nullptr;
    std::string searchQuery;
    bool searchConnected = false;
    // The title's size as built, which a long name's shrinking starts from each time.
    float titleFullFontSize = 0;
    // The title's width when it was last fitted; none yet.
    float fittedTitleWidth = -1;
    // The selected category's pictures, or what the search finds.
    std::vector<const PictureInformation*> ListedPictures() const;
};

} // namespace Tovan::Hueset
