// The promotion overlay: the publisher's other games, each with a download button, the three store
// links, and a close button. Made afresh from its template each time it is opened; the close button
// destroys it, and so does the back key when the overlay's object holds a BackKeyClaim. A list
// with no games says so, rather than showing an empty frame.
#pragma once

#include "platform/scene/Component.h"
#include "promo/GamePromotionSettings.h"

#include <vector>

namespace Tovan {
class SceneObject;
class UIButton;
} // namespace Tovan

namespace Tovan::Hueset {

class GamePromotionListItem;
class RateMore;

class GamePromotionCanvas : public Cloneable<GamePromotionCanvas> {
public:
    // Scene settings
    UIButton* closeButton = nullptr;
    // What the list shows; the manager sets it on each new overlay before switching it on.
    GamePromotionSettings settings;
    // Holds the rows, laid out by its layout group.
    SceneObject* container = nullptr;
    // The scrolling view around the container, when there is one: as tall as the rows up to
    // listViewMaxHeight, past which they scroll.
    SceneObject* listView = nullptr;
    float listViewMaxHeight = 0;
    // A row, switched off; cloned once for every game shown.
    GamePromotionListItem* listItemTemplate = nullptr;
    // Shown instead of the rows when there are none.
    SceneObject* emptyMessage = nullptr;
    // The store links, and the buttons that open them; a button whose link is not set is hidden.
    RateMore* rateMore = nullptr;
    UIButton* rateButton = nullptr;
    UIButton* moreButton = nullptr;
    UIButton* feedbackButton = nullptr;

    // The games a list of `from` shows, in the order it shows them: the entries from the last to
    // the first, leaving out those without an image or a store page, and this game's own listing
    // (the player has it already).
    std::vector<const OtherGame*> ShownGames(const GamePromotionSettings& from) const;
    // Whether any of the three store links is set.
    bool HasLinks() const;
    // The rows made so far, top to bottom.
    const std::vector<GamePromotionListItem*>& Items() const { return items; }

    void RemapReferences(const CloneMap& map) override;

protected:
    // The first time: makes the rows, lays them out at once and binds the buttons.
    void OnEnable() override;

private:
    void BindButtons();
    void LayOutNow();

    std::vector<GamePromotionListItem*> items;
    bool built = false;
};

} // namespace Tovan::Hueset
