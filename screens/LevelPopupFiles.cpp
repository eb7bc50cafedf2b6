// The level popups' replay and print-sheet files, made on a worker and saved by the sharing controller.
#include "screens/LevelPopupFiles.h"

#include "create/Worker.h"
#include "create/WorkerBehaviour.h"
#include "device/SharingController.h"
#include "picture/PictureInformation.h"
#include "platform/core/Log.h"
#include "render/PrintSheet.h"
#include "render/ReplayGif.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tovan::Hueset {

namespace {

using Bytes = std::optional<std::vector<std::uint8_t>>;

// Makes one file of its own copy of the picture in a single pass, then stops.
class FileWorker final : public Worker {
public:
    FileWorker(PictureInformation picture, Bytes (*make)(const PictureInformation&))
        : picture(std::move(picture)), make(make) {}
    // The thread must be stopped and joined here, not left to the base class: picture, make and
    // bytes are destroyed before the base destructor runs, and DoWork uses all three.
    ~FileWorker() override {
        Stop();
        Join();
    }

    void Begin() override {}
    void DoWork() override {
        // The result is stored before Stop, so whoever waits for the stopped state finds bytes
        // complete. An empty optional means that no file was made.
        bytes = make(picture);
        Stop();
    }

    // Read once Stopped reads true.
    const Bytes& Made() const { return bytes; }

private:
    // A full copy, so the worker does not depend on the popup's pointer or see later changes to
    // the picture.
    PictureInformation picture;
    Bytes (*make)(const PictureInformation&);
    Bytes bytes;
};

Bytes MakeReplay(const PictureInformation& picture) {
    // The colouring order is read from the worker's own copy, on the worker's side.
    return ReplayGif::Make(picture, picture.ReplayOrder());
}

Bytes MakePrintSheet(const PictureInformation& picture) {
    return PrintSheet::Make(picture);
}

void SaveMade(const char* operation, const PictureInformation* picture,
              Bytes (*make)(const PictureInformation&), const std::string& fileName,
              const std::function<void(bool)>& onResponse) {
    // Holds the callback by value because the answer may come long after SaveMade has returned. An
    // empty callback is allowed and skipped.
    auto answer = [onResponse](bool saved) {
        if (onResponse) {
            onResponse(saved);
        }
    };
    if (picture == nullptr || SharingController::Instance() == nullptr) {
        Log::Error("[LevelPopupFiles] {}: there is no picture or no sharing controller", operation);
        answer(false);
        return;
    }
    auto worker = std::make_shared<FileWorker>(*picture, make);
    // Everything captured is a copy except operation, which is a bare pointer: callers must pass
    // text that outlives the work, as the string literals below do.
    auto finished = [operation, fileName, answer](Worker& done) {
        // The cast holds because this callback is only ever given to the FileWorker created just
        // above.
        const Bytes& bytes = static_cast<FileWorker&>(done).Made();
        // Looked up again instead of captured, since the controller seen before the work began may
        // be gone by the time it ends.
        SharingController* sharing = SharingController::Instance();
        if (!bytes || sharing == nullptr) {
            Log::Error("[LevelPopupFiles] {}: the file could not be made{}", operation,
                       done.Error() ? ": " + *done.Error() : std::string());
            answer(false);
            return;
        }
        // From here the sharing controller gives the answer, so making the file is not yet
        // reported as success.
        sharing->SaveFileToPhotos(*bytes, fileName, answer);
    };
    // If no worker could be started, the caller is told at once instead of waiting for an answer.
    if (WorkerBehaviour::StartWorker(worker, finished) == nullptr) {
        answer(false);
    }
}

} // namespace

bool LevelPopupFiles::CanPrintSheets() {
    return PrintSheet::IsAvailable();
}

bool LevelPopupFiles::HasReplay(const PictureInformation* picture) {
    // No picture and a picture with an empty order both count as having no replay, so callers may
    // pass null.
    return picture != nullptr && !picture->ReplayOrder().empty();
}

void LevelPopupFiles::SaveReplay(const PictureInformation* picture,
                                 const std::function<void(bool)>& onResponse) {
    SaveMade("SaveReplay", picture, MakeReplay, ReplayFileName, onResponse);
}

void LevelPopupFiles::SavePrintSheet(const PictureInformation* picture,
                                     const std::function<void(bool)>& onResponse) {
    SaveMade("SavePrintSheet", picture, MakePrintSheet, PrintSheetFileName, onResponse);
}

} // namespace Tovan::Hueset
