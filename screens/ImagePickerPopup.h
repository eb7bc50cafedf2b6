// The desktop's image picker: a full-size popup over the game that lists the image files (PNG and
// JPEG) and folders of one folder as a grid of thumbnails, starting in the player's pictures
// folder, with the way up and shortcuts to the pictures and home folders. Tapping a folder enters
// it; tapping a picture, or dropping an image file on the window while the picker is open, picks
// it. The answer goes, as the phone's picker sends it, as one text message to the object and
// method named in the request:
//   - the picked file's path;
//   - an empty text when the player cancels (the close control, Cancel, the back key);
//   - "ERROR " and a reason when the pick failed (the folder to open could not be read).
// Exactly one message is sent per opening, when the picker starts to close.
//
// Contents: the request; scene settings; opening and closing; folders; picking; thumbnails.
#pragma once

#include "device/ImagePickerPlaces.h"
#include "screens/ImageFolderListing.h"
#include "screens/ImageThumbnailCache.h"
#include "ui/Popup.h"
#include "ui/RecyclableListHandler.h"

#include <memory>
#include <optional>
#include <string>

namespace Tovan {
class ScrollView;
class SceneObject;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class ImagePickerListItem;

// What the picker is opened with: where its answer goes and which folders it offers.
struct ImagePickerRequest {
    std::string callbackObjectName;
    std::string callbackMethodName;
    ImagePickerPlaces places;
};

class ImagePickerPopup : public Cloneable<ImagePickerPopup, Popup> {
public:
    // The popup id the picker is opened by.
    static constexpr const char* ImagePickerPopupId = "image_picker_popup";
    // What every failed pick's answer begins with.
    static constexpr const char* kErrorPrefix = "ERROR ";

    using EntryList = RecyclableListHandler<ImageFolderEntry>;

    // ---- Scene settings ----
    // The tile every entry is shown with; kept switched off.
    ImagePickerListItem* listItemTemplate = nullptr;
    // The scroll view's content, laid out by a grid from its top-left corner.
    SceneObject* listContainer = nullptr;
    ScrollView* listScrollRect = nullptr;
    // The open folder's name, and its full path below it.
    UIText* titleText = nullptr;
    UIText* pathText = nullptr;
    // A line for what went wrong without closing (an unreadable folder, a broken picture, a
    // dropped file that is not a picture), and the text shown over an empty folder.
    UIText* noticeText = nullptr;
    // Switched off at the file system's root, where there is no way up.
    SceneObject* upButton = nullptr;
    // Seconds of decoding per frame given to thumbnails (one is always built per frame).
    float thumbnailBudgetSeconds = 0.004f;

    ImagePickerPopup() = default;
    // A copy keeps the settings and links; it holds no request, list or thumbnails of its own.
    ImagePickerPopup(const ImagePickerPopup& other);

    // ---- Opening and closing ----
    // inData is an ImagePickerRequest. Opens the request's start folder; when that cannot be
    // read the picker closes on its next frame answering "ERROR ..." (the popup manager lists it
    // as open only once this returns). Other data is logged and the picker closes the same way,
    // answering nothing, since it knows no receiver.
    void OnShowing(const PopupData& inData) override;
    // Sends the one answer of this opening: the picked path, or the error, or an empty text.
    void OnHiding(bool cancelled) override;
    // Closes as cancelled.
    void Cancel();

    // ---- Folders ----
    // Shows a folder's entries from the top. A folder that cannot be read leaves the one shown
    // and says so in the notice; before any folder is shown it fails the pick instead.
    void OpenFolder(const std::filesystem::path& folder);
    // Opens the folder one level up; nothing at the file system's root.
    void GoUp();
    void OpenPicturesFolder();
    void OpenHomeFolder();
    // A tap on a tile: enters a folder or picks a picture.
    void OnEntryClicked(const ImageFolderEntry& entry);

    // ---- Picking ----
    // Closes answering the file's path. A picture whose thumbnail could not be decoded is not
    // picked: the notice says so and the picker stays open.
    void Pick(const std::filesystem::path& file);
    // A file dropped on the window: an image file is picked, a folder is opened, anything else is
    // ignored with a log line and a notice.
    void OnFileDropped(const std::filesystem::path& path);

    // ---- State, for the tiles and for tests ----
    const ImageFolderListing& Listing() const { return listing; }
    ImageThumbnailCache& Thumbnails() { return thumbnails; }
    EntryList* ListHandler() const { return listHandler.get(); }
    const ImagePickerRequest* Request() const { return request ? &*request : nullptr; }

    void RemapReferences(const CloneMap& map) override;

protected:
    // While open: picks up dropped files and builds a few thumbnails.
    void OnUpdate() override;
    // Once hidden (the closing fade has ended): every thumbnail is released.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fail(const std::string& reason);
    void ShowNotice(const std::string& text);
    void ShowListing();
    bool IsOpen() const;

    std::optional<ImagePickerRequest> request;
    // A failure found while opening, sent on the next frame.
    std::optional<std::string> failureToSend;
    // The answer OnHiding sends; empty (a cancel) unless a pick or a failure set it.
    std::string answer;
    ImageFolderListing listing;
    ImageThumbnailCache thumbnails;
    std::unique_ptr<EntryList> listHandler;
};

} // namespace Tovan::Hueset
