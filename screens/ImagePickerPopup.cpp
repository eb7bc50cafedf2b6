// The image picker's behaviour: the request, the folder shown, picks, drops, the one answer and
// the thumbnails built a few per frame.
//
// Sections: text helpers; showing and hiding; cancelling and failing; folders and notices; the way
// up and the shortcuts; picking and drops; thumbnails each frame; lifecycle.
#include "screens/ImagePickerPopup.h"

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIText.h"
#include "screens/ImagePickerListItem.h"
#include "screens/ShortenedText.h"

#include <chrono>

namespace Tovan::Hueset {

namespace {

// OnShowing stores the request and opens its start folder; clicks, drops and the shortcuts then
// change the listing through OpenFolder until Pick, Cancel or Fail sets the answer and hides the
// popup. OnHiding sends that answer and drops the request, so a stored request means that an
// answer is still owed. OnUpdate carries what waits for a frame: a postponed failure, dropped
// files and a time-limited share of the thumbnails.
void SetText(UIText* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void SetFitted(UIText* text, const std::string& value, ShortenedText::Cut cut) {
    if (text != nullptr) {
        ShortenedText::Fit(*text, value, cut);
    }
}

// The folder's path as file managers show it: from "~" inside home.
std::string ShownPath(const std::filesystem::path& folder, const std::filesystem::path& home) {
    std::filesystem::path normal = folder.lexically_normal();
    std::filesystem::path relative = normal.lexically_relative(home.lexically_normal());
    // With home /home/me, /home/me/Photos is shown as "~/Photos", while /mnt comes out as
    // "../../mnt" and is shown whole. A home of "/" is left out because every absolute path would
    // lie inside it.
    if (home.empty() || home == "/" || relative.empty() || *relative.begin() == "..") {
        return normal.string();
    }
    return relative == "." ? "~" : "~/" + relative.string();
}

// The name a folder is shown by: its last part, or the root's own name.
std::string FolderTitle(const std::filesystem::path& folder, const ImagePickerPlaces& places) {
    std::filesystem::path normal = folder.lexically_normal();
    // Tested before home, so when both places are the same folder it is titled "Pictures".
    if (normal == places.picturesFolder.lexically_normal()) {
        return "Pictures";
    }
    if (normal == places.homeFolder.lexically_normal()) {
        return "Home";
    }
    // A path ending in a slash has no filename, so "/mnt/photos/" takes its name from the parent
    // path, "photos". The root has no name either way and shows as "/".
    std::string name = (normal.has_filename() ? normal : normal.parent_path()).filename().string();
    return name.empty() ? normal.string() : name;
}

} // namespace

// Only scene settings are copied. The list handler's click callback and global data point to the
// popup that made it, so a copy starts without one and builds its own at its first listing; it
// also starts with no request or answer.
ImagePickerPopup::ImagePickerPopup(const ImagePickerPopup& other)
    : Cloneable(other), listItemTemplate(other.listItemTemplate), listContainer(other.listContainer),
      listScrollRect(other.listScrollRect), titleText(other.titleText), pathText(other.pathText),
      noticeText(other.noticeText), upButton(other.upButton),
      thumbnailBudgetSeconds(other.thumbnailBudgetSeconds) {}

void ImagePickerPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    answer.clear();
    failureToSend.reset();
    // An empty listing.folder tells OpenFolder that no folder has been shown in this opening, so a
    // start folder that cannot be read fails the pick instead of showing a notice over old tiles.
    listing = {};
    const auto* given = DataAs<ImagePickerRequest>(inData, "ImagePickerPopup");
    if (given == nullptr) {
        Log::Error("[ImagePickerPopup] Opened without a request; it closes answering no one");
        request.reset();
        // Hiding from here would close the popup while it is still opening, so the reason waits
        // for OnUpdate. With no request stored, OnHiding then sends no message.
        failureToSend = "The picker was opened without a request";
        return;
    }
    request = *given;
    OpenFolder(request->places.StartFolder());
}

void ImagePickerPopup::OnHiding(bool cancelled) {
    Popup::OnHiding(cancelled);
    // A failure not yet told ends with this opening and cannot close the next one.
    failureToSend.reset();
    if (!request) {
        return;
    }
    // The request is taken out before the message goes, so whatever the receiver does in reply
    // finds this opening already answered, and a repeated hide sends nothing.
    ImagePickerRequest answered = std::move(*request);
    request.reset();
    GetScene().SendMessage(answered.callbackObjectName, answered.callbackMethodName, answer);
}

void ImagePickerPopup::Cancel() {
    // An empty text is the answer for a pick called off.
    answer.clear();
    Hide(true);
}

void ImagePickerPopup::Fail(const std::string& reason) {
    Log::Error("[ImagePickerPopup] {}", reason);
    // Set before hiding, because OnHiding sends whatever the answer holds, for a cancelled popup
    // too.
    answer = kErrorPrefix + reason;
    Hide(true);
}

bool ImagePickerPopup::IsOpen() const {
    // Input already counts during the opening transition. Once hiding has begun it does not, so a
    // late click or drop cannot change the answer.
    return CurrentState() == State::Shown || CurrentState() == State::Showing;
}

void ImagePickerPopup::OpenFolder(const std::filesystem::path& folder) {
    if (!request) {
        return;
    }
    // Read into a local, so that a folder that fails to open leaves the current listing and its
    // tiles as they are.
    ImageFolderListing read = ImageFolderListing::Read(folder);
    if (!read) {
        if (listing.folder.empty()) {
            // Nothing to stay in: the pick has failed. Told on the next frame (see OnShowing).
            failureToSend = read.error;
            return;
        }
        Log::Warning("[ImagePickerPopup] {}", read.error);
        ShowNotice("This folder cannot be opened");
        return;
    }
    // This has to come before ShowListing: the new tiles queue their own requests, which a later
    // cancel would drop along with the old folder's.
    thumbnails.CancelPending();
    // On a tile click, folder may refer to an entry of the list being replaced, so nothing after
    // this line may read it.
    listing = std::move(read);
    ShowListing();
}

void ImagePickerPopup::ShowListing() {
    SetFitted(titleText, FolderTitle(listing.folder, request->places), ShortenedText::Cut::Middle);
    SetFitted(pathText, ShownPath(listing.folder, request->places.homeFolder), ShortenedText::Cut::Start);
    ShowNotice(listing.entries.empty() ? "No folders or pictures here" : "");
    if (upButton != nullptr) {
        upButton->SetActive(!ImageFolderListing::ParentOf(listing.folder).empty());
    }
    // The handler is kept from folder to folder and across openings; only the first listing builds
    // it, and later ones swap its entries.
    if (listHandler) {
        listHandler->UpdateDataObjects(listing.entries);
        return;
    }
    if (listItemTemplate == nullptr || listContainer == nullptr || listScrollRect == nullptr) {
        Log::Error("[ImagePickerPopup] No tile template, list container or scroll view; nothing is listed");
        return;
    }
    listHandler =
        std::make_unique<EntryList>(listing.entries, *listItemTemplate, *listContainer, *listScrollRect);
    listHandler->OnListItemClicked = [this](const ImageFolderEntry& entry) { OnEntryClicked(entry); };
    // The value must be exactly an ImagePickerPopup*, the type ImagePickerListItem::Setup casts
    // to; a base class pointer would leave the tiles without thumbnails.
    listHandler->Setup(std::any(this));
}

void ImagePickerPopup::ShowNotice(const std::string& text) {
    SetText(noticeText, text);
}

void ImagePickerPopup::GoUp() {
    // Before any folder has been read the listing's folder is empty, and so is its parent, so
    // nothing happens.
    std::filesystem::path parent = ImageFolderListing::ParentOf(listing.folder);
    if (!parent.empty()) {
        OpenFolder(parent);
    }
}

void ImagePickerPopup::OpenPicturesFolder() {
    if (request) {
        OpenFolder(request->places.picturesFolder);
    }
}

void ImagePickerPopup::OpenHomeFolder() {
    if (request) {
        OpenFolder(request->places.homeFolder);
    }
}

void ImagePickerPopup::OnEntryClicked(const ImageFolderEntry& entry) {
    if (!IsOpen()) {
        return;
    }
    if (entry.kind == ImageFolderEntry::Kind::Folder) {
        OpenFolder(entry.path);
    } else {
        Pick(entry.path);
    }
}

void ImagePickerPopup::Pick(const std::filesystem::path& file) {
    if (!request || !IsOpen()) {
        return;
    }
    // Only a file already known to be broken is refused; one whose thumbnail is still pending is
    // picked without waiting for it.
    if (const auto& thumbnail = thumbnails.Get(file); thumbnail.state == ImageThumbnailCache::State::Broken) {
        Log::Warning("[ImagePickerPopup] {} is not picked: {}", file.string(), thumbnail.error);
        ShowNotice("This picture cannot be read");
        return;
    }
    // The path is used twice: OnHiding sends answer to the requesting object, and Hide takes it as
    // the popup's own result.
    answer = file.string();
    Hide(false, answer);
}

void ImagePickerPopup::OnFileDropped(const std::filesystem::path& path) {
    if (!request || !IsOpen()) {
        return;
    }
    if (FileSystem::IsDirectory(path)) {
        OpenFolder(path);
        return;
    }
    if (!FileSystem::IsFile(path) || !ImageFolderListing::IsImageName(path.filename().string())) {
        Log::Info("[ImagePickerPopup] The dropped {} is not a PNG or JPEG file and is ignored",
                  path.string());
        ShowNotice("Only PNG and JPEG pictures can be picked");
        return;
    }
    Pick(path);
}

void ImagePickerPopup::OnUpdate() {
    Popup::OnUpdate();
    if (failureToSend) {
        // Moved to a local because Fail takes a reference and hides the popup, and OnHiding resets
        // failureToSend.
        std::string reason = std::move(*failureToSend);
        failureToSend.reset();
        Fail(reason);
        return;
    }
    if (!IsOpen()) {
        return;
    }
    if (EventSystem* events = EventSystem::Find(GetScene())) {
        // A copy: a pick closes the picker, and nothing more is read from the frame's drops.
        std::vector<std::string> dropped = events->DroppedFiles();
        // Drops are handled in order until one closes the picker: a folder followed by a photo
        // opens the folder and then picks the photo, and any later paths are left.
        for (const std::string& path : dropped) {
            OnFileDropped(path);
            if (!IsOpen()) {
                return;
            }
        }
    }
    // The cast cuts off fractions of a microsecond: 0.004 s becomes 4000. Building comes after the
    // drops, so a picker closed by a pick spends no time on thumbnails.
    auto budget = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::duration<float>(thumbnailBudgetSeconds));
    thumbnails.BuildSome(budget);
}

void ImagePickerPopup::OnDisable() {
    // The tiles keep their links to the released textures until the next opening sets them up
    // again; hidden, they draw nothing. The list itself is left alone, since at shutdown its
    // objects may already be going.
    thumbnails.Clear();
    Popup::OnDisable();
}

void ImagePickerPopup::OnDestroy() {
    // The list goes before the textures its tiles show, and while this popup, which its click
    // callback points to, still exists.
    listHandler.reset();
    thumbnails.Clear();
    Popup::OnDestroy();
}

void ImagePickerPopup::RemapReferences(const CloneMap& map) {
    // Until they are remapped, a clone's copied pointers still name the original's objects, so
    // each scene reference added to the copy constructor needs a line here as well.
    Popup::RemapReferences(map);
    listItemTemplate = map.Remap(listItemTemplate);
    listContainer = map.Remap(listContainer);
    listScrollRect = map.Remap(listScrollRect);
    titleText = map.Remap(titleText);
    pathText = map.Remap(pathText);
    noticeText = map.Remap(noticeText);
    upButton = map.Remap(upButton);
}

} // namespace Tovan::Hueset
