// The desktop device bridge's sharing half (DesktopNativePlugin forwards to it). Saving to the gallery copies
// the image into the player's pictures folder; sharing to other apps saves it there too, opens it with the
// desktop's default image handler and puts its path on the clipboard, ready to paste into a
// message. The two named phone apps do not exist here and always answer false.
#pragma once

#include "device/DesktopPicturesFolder.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace Tovan {
class IPlatformBackend;
} // namespace Tovan

namespace Tovan::Hueset {

class DesktopShareBridge {
public:
    // The title shared copies are saved under (a gallery save brings its own).
    std::string sharedImageTitle = "Hueset";

    // `desktop` opens files and holds the clipboard; it must outlive the bridge, and without it
    // nothing is opened or copied (logged). `localTime` gives the local date and time that saved
    // files are named after; empty means the machine's clock.
    DesktopShareBridge(DesktopPicturesFolder folder, IPlatformBackend* desktop,
                       std::function<std::tm()> localTime = {});

    // No such app on a desktop: false.
    bool TryShareToTwitter(const std::string& imagePath);
    bool TryShareToInstagram(const std::string& imagePath);
    // Saves a copy into the pictures folder under `sharedImageTitle` (the image itself when the
    // folder cannot be written), opens that file with the desktop's default handler and puts its
    // path on the clipboard.
    void ShareToOther(const std::string& imagePath);
    // Whether the pictures folder is there, created when missing, and may be written in.
    bool HasPhotosPermission();
    // Copies the image into the pictures folder under DesktopPicturesFolder::FileNameFor(imageName,
    // now), never replacing an earlier picture. The description has nowhere to go in a plain PNG
    // file and is left out. False, logged, when no copy could be written.
    bool SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                           const std::string& imageDescription);
    // A desktop never asks: the folder is either writable or not. Does nothing.
    void RequestPhotosPermission(const std::string& callbackObjectName,
                                 const std::string& callbackMethodName);
    // The pictures folder as the player would write it ("~/Pictures/Hueset").
    std::string SavedPicturesPlace() const;

    // The path of the last copy written into the pictures folder, if any.
    const std::optional<std::filesystem::path>& LastSavedCopy() const { return lastSavedCopy; }
    // A file:// address of an absolute path, with every byte outside the unreserved set and "/"
    // percent-encoded, as desktops expect.
    static std::string FileUrl(const std::filesystem::path& path);

private:
    std::tm Now() const;
    std::optional<std::filesystem::path> SaveCopy(const std::string& imagePath, const std::string& title);

    DesktopPicturesFolder folder;
    IPlatformBackend* desktop = nullptr;
    std::function<std::tm()> localTime;
    std::optional<std::filesystem::path> lastSavedCopy;
};

} // namespace Tovan::Hueset
