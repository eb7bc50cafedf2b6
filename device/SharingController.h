// Turns a finished picture into an image file and hands it to the device: to a named app, to the
// general share sheet, or to the photo gallery. Each cell becomes a solid square so that the longer
// side comes close to `shareImageSize` pixels, blank cells become white, and the result is written
// as a PNG that the device bridge (NativePlugin) passes on.
//
// Sections: settings; sharing and saving; the image; the photos permission.
#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"
#include "ui/SingletonComponent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tovan::Hueset {

class SharingController : public Cloneable<SharingController, SingletonComponent<SharingController>> {
public:
    // ---- Settings ----

    // Why the game writes to the gallery, for the platform's permission explanation.
    static constexpr const char* LibraryUsageDescription = "Save completed images to the device.";
    // The method name a photos-permission answer is sent to.
    static constexpr const char* PhotosPermissionMethod = "OnPhotosPermissionGranted";

    // The largest side of the shared image unless the scene sets another.
    static constexpr int DefaultShareImageSize = 1080;

    // Scene settings
    // The largest side, in pixels, of the shared image.
    int shareImageSize = DefaultShareImageSize;
    // Title and description under which the image is saved to the gallery.
    std::string androidGallaryImageName;
    std::string androidGallaryImageDescription;

    // An image and a callback waiting for the answer to a photos-permission request.
    TexturePtr saveToPhotosTexture;
    std::function<void(bool)> saveToPhotosCallback;

    SharingController() = default;
    // A copy keeps the settings; it has nothing waiting.
    SharingController(const SharingController& other);

    // ---- Sharing and saving ----
    // Each writes the share image afresh (SaveImageForSharing) before handing it over.

    // The device's answer: true when the share was handed to that app, false when it is not
    // installed (or there is no picture or device bridge, logged).
    bool ShareToTwitter(const TexturePtr& imageTexture);
    bool ShareToInstagram(const TexturePtr& imageTexture);
    // Opens the general share sheet with the image.
    void ShareToOther(const TexturePtr& imageTexture);
    // Without the photos permission calls back false at once and writes nothing. Otherwise hands
    // the image to the gallery under the configured title and description and calls back whether
    // it was handed over: true, unless the image or its gallery copy could not be written.
    void SaveImageToPhotos(const TexturePtr& imageTexture, const std::function<void(bool)>& callback);
    // Saves another file made of the picture (a replay GIF, a print sheet) the same way: without the
    // photos permission calls back false and writes nothing; otherwise writes `bytes` as
    // <data folder>/images/<fileName> (replacing an earlier one) and hands it to the gallery under
    // the configured title and description, calling back whether it got there.
    void SaveFileToPhotos(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                          const std::function<void(bool)>& callback);
    // Where saved pictures are found, for the confirmation; empty when there is nothing to add.
    std::string SavedPicturesPlace() const;

    // ---- The image ----

    // Writes CreateTextureToShare of the picture as <data folder>/images/share_image.png, creating
    // the folder and replacing any earlier image, and returns its path. Nothing, logged, without a
    // picture, a data folder, or when the file cannot be written.
    std::optional<std::string> SaveImageForSharing(const TexturePtr& imageTexture);
    // The picture enlarged with this controller's shareImageSize.
    TexturePtr CreateTextureToShare(const Texture& imageTexture) const;
    // The picture enlarged so that every pixel becomes a square of
    // BlockSizeFor(its width, its height, shareImageSize) pixels; uploaded, point filtered.
    static TexturePtr CreateTextureToShare(const Texture& imageTexture, int shareImageSize);
    // floor(shareImageSize / the longer side), and never less than 1: a picture larger than the
    // share size is shared at one pixel per cell rather than not at all.
    static int BlockSizeFor(int width, int height, int shareImageSize);
    // Fills the square of `blockSize` pixels from (xStart, yStart) with `color`; a colour whose
    // alpha is exactly 0 (a blank cell) is written as opaque white, any other as it is.
    static void SetShareTexturePixels(Texture& shareTexture, const Color& color, int xStart, int yStart,
                                      int blockSize);

    // ---- The photos permission ----

    // The answer to a photos-permission request: "true" saves the waiting image with the waiting
    // callback; anything else calls it back false. Both are cleared afterwards either way.
    void OnPhotosPermissionGranted(const std::string& message);

protected:
    void OnCreate() override;

private:
    // <data folder>/images/<fileName>, the folder made; nothing (logged) without a data folder.
    std::optional<std::string> ImagesFolderFile(const char* operation, const std::string& fileName) const;
};

} // namespace Tovan::Hueset
