// The device bridge where the host has its own file chooser, downloads and sharing sheet instead of
// folders the game may browse (a web page): photos come from the host's chooser, and finished
// pictures leave as a shared or downloaded PNG, all through the scene's IFileExchange.
#pragma once

#include "device/INativePlugin.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Tovan {
class IFileExchange;
struct PickedFile;
class Scene;
} // namespace Tovan

namespace Tovan::Hueset {

class FileExchangeNativePlugin : public INativePlugin {
public:
    // The title of shared pictures' files (a gallery save brings its own).
    std::string sharedImageTitle = "Hueset";

    // `files` must outlive the bridge. A picked photo is written into `pickedFolder` (created when
    // missing) for the picker's answer to name; `localTime` gives the time downloaded files are
    // named after, empty meaning the machine's clock.
    FileExchangeNativePlugin(Scene& scene, IFileExchange& files, std::filesystem::path pickedFolder,
                             std::function<std::tm()> localTime = {});
    ~FileExchangeNativePlugin() override;
    FileExchangeNativePlugin(const FileExchangeNativePlugin&) = delete;
    FileExchangeNativePlugin& operator=(const FileExchangeNativePlugin&) = delete;

    // Granted: the host asks the player itself when a camera or a file is reached, and a camera it
    // may not use is simply not listed (the create screen then says there is no camera).
    bool HasCameraPermission() override { return true; }
    bool HasReadExternalStoragePermission() override { return true; }
    bool HasPhotosPermission() override { return true; }
    // Nothing to ask: nothing is sent.
    void RequestCameraPermission(const std::string& callbackObjectName,
                                 const std::string& callbackMethodName) override;
    void RequestPhotosPermission(const std::string& callbackObjectName,
                                 const std::string& callbackMethodName) override;

    // Opens the host's chooser for images. On a later frame the named method gets the path of the
    // chosen file's copy in the picked folder, an empty text when the player cancelled, or "ERROR "
    // and the reason when the file could not be read or kept. The phone's path is not used.
    void ShowImagePicker(const std::string& callbackObjectName, const std::string& callbackMethodName,
                         const std::string& androidDeviceImagePath) override;

    // No phone apps here: false.
    bool TryShareToTwitter(const std::string& imagePath) override;
    bool TryShareToInstagram(const std::string& imagePath) override;
    // Offers the PNG to the host's sharing sheet, or downloads it where there is none.
    void ShareToOther(const std::string& imagePath) override;
    // Downloads the file as "<name> <date and time>.png" (".gif" for a replay, ".pdf" for a print
    // sheet, with their own types). False when it could not be read or handed over. The
    // description has nowhere to go in a plain file and is left out.
    bool SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                           const std::string& imageDescription) override;
    // Downloads go where the host keeps them, which the player knows.
    std::string SavedPicturesPlace() const override { return {}; }

private:
    void Answer(const std::string& objectName, const std::string& methodName, std::string message);
    std::string KeepPickedFile(const PickedFile& file);
    bool Offer(const std::string& imagePath, const std::string& title, bool share);
    std::tm Now() const;

    Scene& scene;
    IFileExchange& files;
    std::filesystem::path pickedFolder;
    std::function<std::tm()> localTime;
    // Shared with pick callbacks, which check it before reaching a bridge that may have gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Tovan::Hueset
