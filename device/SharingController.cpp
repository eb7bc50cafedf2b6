// The sharing controller: the enlarged share image, its file, and handing it to the device.
#include "device/SharingController.h"

#include "device/NativePlugin.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/files/FileSystem.h"
#include "platform/render/ImageCodec.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Tovan::Hueset {

// Turns a picture into a PNG under the data folder and gives its path to NativePlugin, which
// reaches the device. The share methods and SaveImageToPhotos go through SaveImageForSharing,
// which gets the path from ImagesFolderFile and the pixels from CreateTextureToShare, while
// SaveFileToPhotos writes bytes it was given. An empty optional stands for a failure along the way
// and stops the device call. A photos-permission answer comes in as a message and takes up the
// picture and callback left in the saveToPhotos fields, which a copy of the controller does not
// take over.
SharingController::SharingController(const SharingController& other)
    : Cloneable(other), shareImageSize(other.shareImageSize),
      androidGallaryImageName(other.androidGallaryImageName),
      androidGallaryImageDescription(other.androidGallaryImageDescription) {}

void SharingController::OnCreate() {
    SingletonComponent::OnCreate();
    // The answer arrives as text sent to a method name, so the name is tied to the member function
    // here.
    RegisterMessageHandler(PhotosPermissionMethod,
                           [this](const std::string& message) { OnPhotosPermissionGranted(message); });
}

bool SharingController::ShareToTwitter(const TexturePtr& imageTexture) {
    std::optional<std::string> path = SaveImageForSharing(imageTexture);
    return path && NativePlugin::TryShareToTwitter(*path);
}

bool SharingController::ShareToInstagram(const TexturePtr& imageTexture) {
    std::optional<std::string> path = SaveImageForSharing(imageTexture);
    return path && NativePlugin::TryShareToInstagram(*path);
}

void SharingController::ShareToOther(const TexturePtr& imageTexture) {
    if (std::optional<std::string> path = SaveImageForSharing(imageTexture)) {
        NativePlugin::ShareToOther(*path);
    }
}

void SharingController::SaveImageToPhotos(const TexturePtr& imageTexture,
                                          const std::function<void(bool)>& callback) {
    // Holds the callback by reference, which is enough because it is only used before this method
    // returns.
    auto answer = [&callback](bool saved) {
        if (callback) {
            callback(saved);
        }
    };
    if (!NativePlugin::HasPhotosPermission()) {
        answer(false);
        return;
    }
    std::optional<std::string> path = SaveImageForSharing(imageTexture);
    // A picture that never reached the gallery is not reported as saved.
    answer(path &&
           NativePlugin::SaveImageToPhotos(*path, androidGallaryImageName, androidGallaryImageDescription));
}

std::string SharingController::SavedPicturesPlace() const {
    return NativePlugin::SavedPicturesPlace();
}

void SharingController::SaveFileToPhotos(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                                         const std::function<void(bool)>& callback) {
    bool saved = false;
    if (NativePlugin::HasPhotosPermission()) {
        std::optional<std::string> path = ImagesFolderFile("SaveFileToPhotos", fileName);
        // The order matters: the file must be fully written before the gallery is asked to copy
        // it, and each && skips the later steps once one has failed.
        saved =
            path && FileSystem::WriteBytes(*path, bytes) &&
            NativePlugin::SaveImageToPhotos(*path, androidGallaryImageName, androidGallaryImageDescription);
    }
    if (callback) {
        callback(saved);
    }
}

std::optional<std::string> SharingController::ImagesFolderFile(const char* operation,
                                                               const std::string& fileName) const {
    const auto* paths = GetScene().Service<DataPaths>();
    // An empty data folder counts as none, as the path built below would otherwise become
    // "/images" at the root of the file system.
    if (paths == nullptr || paths->DataFolder().empty()) {
        Log::Error("[SharingController] {}: there is no data folder to write the file in", operation);
        return std::nullopt;
    }
    std::string folder = fmt::format("{0}/images", paths->DataFolder().string());
    if (!FileSystem::CreateDirectories(folder)) {
        return std::nullopt;
    }
    return fmt::format("{0}/{1}", folder, fileName);
}

std::optional<std::string> SharingController::SaveImageForSharing(const TexturePtr& imageTexture) {
    if (imageTexture == nullptr) {
        Log::Error("[SharingController] SaveImageForSharing: there is no picture to share");
        return std::nullopt;
    }
    std::optional<std::string> path = ImagesFolderFile("SaveImageForSharing", "share_image.png");
    // The path is tested first, so the picture is not enlarged when there is nowhere to write it.
    if (!path || !ImageCodec::WritePng(*CreateTextureToShare(*imageTexture), *path)) {
        return std::nullopt;
    }
    return path;
}

TexturePtr SharingController::CreateTextureToShare(const Texture& imageTexture) const {
    return CreateTextureToShare(imageTexture, shareImageSize);
}

TexturePtr SharingController::CreateTextureToShare(const Texture& imageTexture, int shareImageSize) {
    const int width = imageTexture.Width();
    const int height = imageTexture.Height();
    // With a 50 by 40 picture and a share size of 1080, the block is 21 and the image 1050 by 840;
    // cell (2, 1) then starts at pixel (42, 21).
    const int blockSize = BlockSizeFor(width, height, shareImageSize);
    auto share = std::make_shared<Texture>(width * blockSize, height * blockSize, FilterMode::Point);
    share->SetName("share_image");
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            SetShareTexturePixels(*share, imageTexture.GetPixel(x, y), x * blockSize, y * blockSize,
                                  blockSize);
        }
    }
    share->Apply();
    return share;
}

int SharingController::BlockSizeFor(int width, int height, int shareImageSize) {
    // The 1 in the list keeps the divisor above zero for a picture without cells.
    int longer = std::max({width, height, 1});
    auto blockSize =
        static_cast<int>(std::floor(static_cast<float>(shareImageSize) / static_cast<float>(longer)));
    // A side of 2000 at size 1080 gives floor(0.54) = 0, which would make an empty image; it is
    // raised to 1.
    return std::max(blockSize, 1);
}

void SharingController::SetShareTexturePixels(Texture& shareTexture, const Color& color, int xStart,
                                              int yStart, int blockSize) {
    Color32 fill = color.a == 0 ? Color::White().ToColor32() : color.ToColor32();
    // The square is clipped to the texture on all sides. With xStart -2 and blockSize 5, columns 0
    // to 2 are filled; starting at 0 also keeps the unsigned index below from wrapping.
    const int xEnd = std::min(xStart + blockSize, shareTexture.Width());
    const int yEnd = std::min(yStart + blockSize, shareTexture.Height());
    std::vector<Color32>& pixels = shareTexture.MutablePixels();
    const auto width = static_cast<std::size_t>(shareTexture.Width());
    for (int y = std::max(yStart, 0); y < yEnd; ++y) {
        for (int x = std::max(xStart, 0); x < xEnd; ++x) {
            // Pixels lie row after row: in a texture 10 wide, (3, 2) is index 23.
            pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width] = fill;
        }
    }
    shareTexture.MarkAllChanged();
}

void SharingController::OnPhotosPermissionGranted(const std::string& message) {
    // The waiting pair is taken out before anything is called, so a request that the callback
    // leaves in these fields is not wiped afterwards. The explicit nullptr is needed because a
    // moved-from std::function may still hold something.
    TexturePtr texture = std::move(saveToPhotosTexture);
    std::function<void(bool)> callback = std::move(saveToPhotosCallback);
    saveToPhotosTexture = nullptr;
    saveToPhotosCallback = nullptr;
    if (message == "true") {
        // Goes through the full save, permission check included; if no picture was waiting, it
        // ends in false for the callback.
        SaveImageToPhotos(texture, callback);
    } else if (callback) {
        callback(false);
    }
}

} // namespace Tovan::Hueset
