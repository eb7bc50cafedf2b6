// The home screen "main" until the library and my-works screens exist: one recycling grid of
// every built-in picture. A tapped card hands its picture to the game controller, and the cards
// are set up again whenever the screen comes back, so a picture just played shows its new state.
#pragma once

#include "ui/RecyclableListHandler.h"
#include "ui/Screen.h"

#include <memory>

namespace Tovan {
class ScrollView;
class SceneObject;
} // namespace Tovan

namespace Tovan::Hueset {

class PictureInformation;
class PictureListItem;

class PictureListScreen : public Cloneable<PictureListScreen, Screen> {
public:
    // Scene settings: the card template, the grid that scrolls and its scroll view.
    PictureListItem* rowTemplate = nullptr;
    SceneObject* listContainer = nullptr;
    ScrollView* listScrollRect = nullptr;

    PictureListScreen() = default;
    // A copy keeps the settings; it builds its own list when it is set up.
    PictureListScreen(const PictureListScreen& other);
    ~PictureListScreen() override;

    // Builds the grid over the game controller's pictures; an error and an empty screen when the
    // scene has no controller or the settings are missing.
    void Initialize() override;
    // Sets the visible cards up again, where they are.
    void OnShowing(bool back, const ScreenData& data) override;
    // A card's tap: the game controller decides what opening the picture means.
    void OnListItemClicked(PictureInformation& pictureInfo);

    // The grid, or null before Initialize.
    RecyclableListHandler<PictureInformation*>* List() const { return list.get(); }

    void RemapReferences(const CloneMap& map) override;

protected:
    // The list goes before its objects do.
    void OnDestroy() override;

private:
    std::unique_ptr<RecyclableListHandler<PictureInformation*>> list;
};

} // namespace Tovan::Hueset
