// An animated GIF of a picture filling in, in the order its cells were painted: the replay a
// finished picture offers beside its image.
//
// It lives with the textures because it draws the same cells the same way (one solid block per
// cell, the grey start image of the thumbnails), reads only the picture record and the recorded
// order, and needs nothing from the device: the level popups and the picture tool both call it.
#pragma once

#include "picture/PictureInformation.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Tovan::Hueset {

// How the replay is drawn and timed.
struct ReplayGifSettings {
    // The longest side of the image, in pixels, that the cells are blown up towards; each cell is
    // a whole square of pixels, at least one.
    int imageSize = 1080;
    // Frames in all, the grey start image and the finished picture included; at least 2.
    int maxFrames = 90;
    // Time each frame shows, in hundredths of a second; the last one is held longer.
    int frameCentiseconds = 10;
    int lastFrameCentiseconds = 100;
};

class ReplayGif {
public:
    // The GIF of `picture` filling in: first the grey start image (every numbered cell in its
    // lightened grey, blank cells white), then the cells in `paintOrder` (indexes x + y × XCells,
    // as the picture records them) in batches so that there are at most maxFrames frames, the
    // last one the finished picture. Cells the order lacks (painted before the order was kept)
    // come in first, row by row; indexes off the grid, on blank cells or repeated are skipped, so
    // an empty order fills the picture row by row. With the default settings it lasts at most
    // 9.9 seconds whatever the picture's size. Loops forever.
    // Nothing (logged) when the picture is malformed or needs more than 256 colours in all.
    static std::optional<std::vector<std::uint8_t>> Make(const PictureInformation& picture,
                                                         std::span<const int> paintOrder,
                                                         const ReplayGifSettings& settings = {});

    // Pixels per cell side: the longest side of the picture blown up towards `imageSize`,
    // never below 1.
    static int BlockSize(int xCells, int yCells, int imageSize);
};

} // namespace Tovan::Hueset
