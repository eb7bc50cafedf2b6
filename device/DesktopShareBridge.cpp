// The desktop's answers to the bridge's sharing calls: copies in the pictures folder, the default
// image handler and the clipboard.
#include "device/DesktopShareBridge.h"

#include "platform/core/Log.h"
#include "platform/runtime/IPlatformBackend.h"

#include <fmt/format.h>

namespace Tovan::Hueset {

namespace fs = std::filesystem;

DesktopShareBridge::DesktopShareBridge(DesktopPicturesFolder folder, IPlatformBackend* desktop,
                                       std::function<std::tm()> localTime)
    : folder(std::move(folder)), desktop(desktop), localTime(std::move(localTime)) {}

std::tm DesktopShareBridge::Now() const {
    // Calling an empty std::function would throw, hence the test before use.
    if (localTime) {
        return localTime();
    }
    return DesktopPicturesFolder::LocalNow();
}

bool DesktopShareBridge::TryShareToTwitter(const std::string& /*imagePath*/) {
    return false;
}

bool DesktopShareBridge::TryShareToInstagram(const std::string& /*imagePath*/) {
    return false;
}

std::optional<fs::path> DesktopShareBridge::SaveCopy(const std::string& imagePath, const std::string& title) {
    // This check also creates the folder when it is missing, which the folder's own SaveCopy does
    // not do, so it has to come first.
    if (!folder.IsWritable()) {
        Log::Warning("[DesktopShareBridge] The pictures folder {} cannot be written",
                     folder.Folder().string());
        return std::nullopt;
    }
    std::optional<fs::path> copy = folder.SaveCopy(imagePath, title, Now());
    if (copy) {
        // Set only on success, so after a failed save LastSavedCopy still names the previous copy.
        lastSavedCopy = copy;
        Log::Info("[DesktopShareBridge] Saved the picture as {}", copy->string());
    }
    return copy;
}

void DesktopShareBridge::ShareToOther(const std::string& imagePath) {
    // A copy of its own outlives the next share, which replaces the image the game wrote.
    fs::path shared = SaveCopy(imagePath, sharedImageTitle).value_or(fs::path(imagePath));
    // The copy has been saved by this point, so without a desktop the picture is still kept and
    // only opening it and the clipboard are skipped.
    if (desktop == nullptr) {
        Log::Error("[DesktopShareBridge] ShareToOther: there is no desktop to open {} on", shared.string());
        return;
    }
    // Opening and copying are independent: when no handler opens the file, its path still reaches
    // the clipboard. The handler gets an encoded address, the clipboard the plain path.
    if (!desktop->OpenURL(FileUrl(shared))) {
        Log::Warning("[DesktopShareBridge] ShareToOther: the desktop could not open {}", shared.string());
    }
    if (!desktop->SetClipboardText(shared.string())) {
        Log::Warning("[DesktopShareBridge] ShareToOther: the path could not be put on the clipboard");
    }
}

bool DesktopShareBridge::HasPhotosPermission() {
    return folder.IsWritable();
}

bool DesktopShareBridge::SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                                           const std::string& /*imageDescription*/) {
    // An empty image name still gives a usable file, because FileNameFor puts the game folder's
    // name in its place.
    return SaveCopy(imagePath, imageName).has_value();
}

void DesktopShareBridge::RequestPhotosPermission(const std::string& /*callbackObjectName*/,
                                                 const std::string& /*callbackMethodName*/) {}

std::string DesktopShareBridge::SavedPicturesPlace() const {
    return folder.PlaceForPlayer();
}

std::string DesktopShareBridge::FileUrl(const fs::path& path) {
    std::string url = "file://";
    // Reading bytes as unsigned keeps values above 127 positive, so they format as two hex digits.
    for (unsigned char c : path.string()) {
        // Spelled-out ASCII ranges keep the result independent of the locale, which isalnum would
        // not.
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~' || c == '/';
        // A space becomes %20 and the " (2)" of a numbered copy %20%282%29, while a UTF-8 "é"
        // takes two escapes, %C3%A9. A literal percent sign turns into %25, so decoding gives back
        // the exact path.
        url += keep ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return url;
}

} // namespace Tovan::Hueset
