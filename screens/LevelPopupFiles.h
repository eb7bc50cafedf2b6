// What the save-replay and print-sheet buttons of the level popups do, the same in every popup
// that shows a finished picture: make the file off the main thread, then save it where Save puts
// the picture, and answer on the main thread as the Save button does.
#pragma once

#include <functional>

namespace Tovan::Hueset {

class PictureInformation;

class LevelPopupFiles {
public:
    // The files' names in the data folder's images folder (each replaced by the next); their
    // extensions are the saved copies' too.
    static constexpr const char* ReplayFileName = "replay.gif";
    static constexpr const char* PrintSheetFileName = "print_sheet.pdf";
    // What the print-sheet button tells the player in a build that makes no sheets.
    static constexpr const char* PrintSheetUnavailableMessage =
        "Print sheets are not available in this version";

    // Whether this build makes print sheets; without, SavePrintSheet only answers false.
    static bool CanPrintSheets();

    // Whether `picture` kept the order of its last completion (pictures finished before the order
    // was kept did not, and have no replay to offer).
    static bool HasReplay(const PictureInformation* picture);

    // Each makes its file of a copy of `picture` on a worker thread, so that a large picture never
    // stalls a frame, and in the frame after it is made saves it to the device through the sharing
    // controller; `onResponse` then hears whether it was saved. False at once (logged) without a
    // picture or a sharing controller, and false when the file cannot be made.
    static void SaveReplay(const PictureInformation* picture, const std::function<void(bool)>& onResponse);
    static void SavePrintSheet(const PictureInformation* picture,
                               const std::function<void(bool)>& onResponse);
};

} // namespace Tovan::Hueset
