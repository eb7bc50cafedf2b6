// One card of the picture list: the picture's thumbnail (grey with its painted cells, or the
// finished picture), a lock with the unlock price, and a mark for a started or a finished picture.
#pragma once

#include "ui/RecyclableListItem.h"

namespace Tovan {
class SceneObject;
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class PictureInformation;

class PictureListRow : public Cloneable<PictureListRow, RecyclableListItem<PictureInformation*>> {
public:
    // Scene settings
    // Shows the thumbnail, undistorted in its square.
    UIImage* textureImage = nullptr;
    // Shown while the picture is locked, with the price in unlockAmountText.
    SceneObject* lockedIndicator = nullptr;
    UIText* unlockAmountText = nullptr;
    // Shown for a started picture that is not finished, and for a finished one.
    SceneObject* continueIcon = nullptr;
    SceneObject* completedIcon = nullptr;

    PictureListRow() = default;
    PictureListRow(const PictureListRow& other) = default;

    void Initialize(PictureInformation* const& dataObject, const std::any& globalData) override;
    // Reads the picture's file if needed, then shows its lock, price, marks and thumbnail. A
    // picture whose file does not parse shows an empty card.
    void Setup(int index, PictureInformation* const& dataObject, const std::any& globalData) override;
    void Removed() override;

    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan::Hueset
