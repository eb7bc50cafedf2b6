// The device bridge over the host's file chooser, downloads and sharing sheet.
#include "device/FileExchangeNativePlugin.h"

#include "device/DesktopPicturesFolder.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/files/IFileExchange.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cctype>

namespace Tovan::Hueset {

namespace fs = std::filesystem;

namespace {

constexpr const char* kErrorPrefix = "ERROR ";

Routine SendOnNextFrame(Scene* scene, std::string objectName, std::string methodName, std::string message) {
    co_await NextFrame{};
    scene->SendMessage(objectName, methodName, message);
}

// The chosen file's own extension, lower-cased, when it is a short one; the decoder reads the
// format from the bytes, so this only keeps the copy recognisable.
std::string ExtensionOf(const std::string& name) {
    std::string extension = fs::path(name).extension().string();
    if (extension.size() > 6) {
        return {};
    }
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

struct FileKind {
    const char* extension;
    const char* mimeType;
};

// The kind a saved file goes out as, from the extension the game wrote it with: the pictures are
// PNG, the replays GIF and the print sheets PDF; anything else is taken for a picture.
FileKind OfferedKind(const std::string& path) {
    static constexpr FileKind kinds[] = {{".gif", "image/gif"}, {".pdf", "application/pdf"}};
    const std::string extension = ExtensionOf(path);
    for (const FileKind& kind : kinds) {
        if (extension == kind.extension) {
            return kind;
        }
    }
    return {".png", "image/png"};
}

} // namespace

FileExchangeNativePlugin::FileExchangeNativePlugin(Scene& scene, IFileExchange& files, fs::path pickedFolder,
                                                   std::function<std::tm()> localTime)
    : scene(scene), files(files), pickedFolder(std::move(pickedFolder)), localTime(std::move(localTime)) {}

FileExchangeNativePlugin::~FileExchangeNativePlugin() {
    *alive = false;
}

void FileExchangeNativePlugin::RequestCameraPermission(const std::string& /*callbackObjectName*/,
                                                       const std::string& /*callbackMethodName*/) {}

void FileExchangeNativePlugin::RequestPhotosPermission(const std::string& /*callbackObjectName*/,
                                                       const std::string& /*callbackMethodName*/) {}

void FileExchangeNativePlugin::ShowImagePicker(const std::string& callbackObjectName,
                                               const std::string& callbackMethodName, const std::string&) {
    files.PickFile("image/*", [this, alive = alive, callbackObjectName,
                               callbackMethodName](std::optional<PickedFile> file) {
        if (!*alive) {
            return;
        }
        Answer(callbackObjectName, callbackMethodName, file ? KeepPickedFile(*file) : std::string());
    });
}

std::string FileExchangeNativePlugin::KeepPickedFile(const PickedFile& file) {
    if (file.bytes.empty()) {
        Log::Error("[FileExchangeNativePlugin] The chosen file {} is empty", file.name);
        return std::string(kErrorPrefix) + "The chosen file is empty";
    }
    const fs::path copy = pickedFolder / ("picked_photo" + ExtensionOf(file.name));
    if (!FileSystem::CreateDirectories(pickedFolder) || !FileSystem::WriteBytes(copy, file.bytes)) {
        Log::Error("[FileExchangeNativePlugin] The chosen file {} could not be kept as {}", file.name,
                   copy.string());
        return std::string(kErrorPrefix) + "The chosen file could not be kept";
    }
    return copy.string();
}

void FileExchangeNativePlugin::Answer(const std::string& objectName, const std::string& methodName,
                                      std::string message) {
    // On a frame, as a picker's answer always comes, whenever the host called back.
    scene.Routines().Start(SendOnNextFrame(&scene, objectName, methodName, std::move(message)), nullptr);
}

bool FileExchangeNativePlugin::TryShareToTwitter(const std::string& /*imagePath*/) {
    return false;
}

bool FileExchangeNativePlugin::TryShareToInstagram(const std::string& /*imagePath*/) {
    return false;
}

void FileExchangeNativePlugin::ShareToOther(const std::string& imagePath) {
    Offer(imagePath, sharedImageTitle, true);
}

bool FileExchangeNativePlugin::SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                                                 const std::string& /*imageDescription*/) {
    return Offer(imagePath, imageName, false);
}

bool FileExchangeNativePlugin::Offer(const std::string& imagePath, const std::string& title, bool share) {
    std::optional<std::vector<std::uint8_t>> bytes = FileSystem::ReadBytes(imagePath);
    if (!bytes || bytes->empty()) {
        Log::Error("[FileExchangeNativePlugin] The picture {} cannot be read", imagePath);
        return false;
    }
    // A replay or a print sheet arrives here too: its file keeps its own kind, or a GIF would
    // download as "….png" and open as a broken picture.
    const FileKind kind = OfferedKind(imagePath);
    return files.OfferFile(DesktopPicturesFolder::FileNameFor(title, Now(), kind.extension), kind.mimeType,
                           *bytes, share);
}

std::tm FileExchangeNativePlugin::Now() const {
    return localTime ? localTime() : DesktopPicturesFolder::LocalNow();
}

} // namespace Tovan::Hueset
