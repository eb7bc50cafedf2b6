// One picture in the library and my-works grids: its thumbnail in its current state and the marks
// that tell the player what tapping it will do (locked with a price, started, finished).
#pragma once

#include "ui/RecyclableListItem.h"

namespace Tovan {
class SceneObject;
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class PictureInformation;

// The lists hold the catalogue's records by pointer to const, so a refreshed row shows whatever the
// game has changed on its picture since (progress, completion, an unlock), and a row only reads.
class PictureListItem : public Cloneable<PictureListItem, RecyclableListItem<const PictureInformation*>> {
public:
    // Scene settings
    // Shows the thumbnail; laid out square, it is narrowed to the picture's aspect around its centre.
    UIImage* textureImage = nullptr;
    // Switched on while the picture is locked and not yet bought, unless it has been finished.
    SceneObject* lockedIndicator = nullptr;
    // The unlock price in plain decimal digits.
    UIText* unlockAmountText = nullptr;
    // Switched on while the picture is started and not finished.
    SceneObject* continueIcon = nullptr;
    // Switched on once the picture has been finished.
    SceneObject* completedIcon = nullptr;
    // Switched on while the picture is started and not finished, its fill reaching across the
    // track in proportion to the numbered cells painted right.
    SceneObject* progressTrack = nullptr;
    UIRect* progressFill = nullptr;

    // The share of a picture's numbered cells painted with their right colour, 0 to 1; 0 without
    // progress or numbered cells.
    static float PaintedFraction(const PictureInformation& pictureInfo);
    // Switched on, alone, while the picture's file is refused: says the picture cannot be opened.
    SceneObject* refusedIndicator = nullptr;
    // The picture's cell count and the time its cells left would take the player (see
    // PictureCardEstimate), in `estimateText` on `estimateIndicator`; hidden while the picture is
    // locked or refused. Either may be null.
    SceneObject* estimateIndicator = nullptr;
    UIText* estimateText = nullptr;

    // Fills the row it was made for, at whatever size the grid gives the row, and keeps where it
    // rests across, which a shake returns it to.
    void Initialize(const PictureInformation* const& pictureInfo, const std::any& globalData) override;
    // Reads the picture's file if it has not been read, then shows its lock and price, its
    // thumbnail (the finished picture once completed, else the grey one with the colours painted so
    // far), the continue or completed mark and a started picture's progress. A finished picture shows no
    // lock, since the game opens it without payment. A picture whose file is refused shows only the refused
    // indicator, with one log line naming the file and why it is refused.
    void Setup(int index, const PictureInformation* const& pictureInfo, const std::any& globalData) override;
    // A press on a refused picture shakes the row and goes no further, so it never reaches the
    // game; any other press goes to the list as usual.
    void OnButtonClicked() override;
    // Whether the row shows a picture whose file is refused.
    bool ShowsRefusedPicture() const { return refused; }
    // Nothing: the thumbnail stays shown until the row is set up again, which costs nothing while
    // the row sits in the pool.
    void Removed() override;

    void RemapReferences(const CloneMap& map) override;

private:
    void ShowThumbnail(const PictureInformation& pictureInfo);
    void ShowMarks(bool locked, bool started, bool completed);
    void ShowRefused(bool shown);
    void ShowEstimate(const PictureInformation* pictureInfo, bool shown);
    void SettleAtRest();

    // Where the card rests in its cell, which it fills (Initialize).
    static constexpr float kRestX = 0;

    bool refused = false;
};

} // namespace Tovan::Hueset
