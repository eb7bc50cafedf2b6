// Opening popups by id and the list of open popups that the back key closes from the newest.
#include "ui/PopupManager.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Tovan {

// Looks popups up by id and lists each one that accepts its opening. CloseActivePopup only asks
// the newest to hide; the entry itself goes when OnPopupHiding is called for that popup.
void PopupManager::Show(const std::string& id) {
    Show(id, PopupData(), nullptr);
}

void PopupManager::Show(const std::string& id, const PopupData& inData) {
    Show(id, inData, nullptr);
}

void PopupManager::Show(const std::string& id, const PopupData& inData, PopupClosed popupClosed) {
    Popup* popup = GetPopupById(id);
    if (popup == nullptr) {
        Log::Error("[PopupController] Popup with id {} does not exist", id);
        return;
    }
    // A refused opening adds no entry, so asking again for a popup that is already open does not
    // list it twice.
    if (popup->Show(inData, std::move(popupClosed))) {
        activePopups.push_back(popup);
    }
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
    for (const PopupInfo& info : popupInfos) {
        if (info.popupId == id) {
            return info.popup;
        }
    }
    return nullptr;
}

bool PopupManager::CloseActivePopup() {
    if (activePopups.empty()) {
        return false;
    }
    Popup* newest = activePopups.back();
    if (newest->CanAndroidBackClosePopup()) {
        newest->Hide(true, PopupData());
    }
    return true;
}

void PopupManager::OnPopupHiding(Popup* popup) {
    auto newest = std::find(activePopups.rbegin(), activePopups.rend(), popup);
    if (newest != activePopups.rend()) {
        // A reverse iterator's base() lies one element past it, hence the step: for [A, B, A] and
        // popup A this erases index 2, leaving [A, B].
        activePopups.erase(std::next(newest).base());
    }
}

void PopupManager::RemapReferences(const CloneMap& map) {
    for (PopupInfo& info : popupInfos) {
        info.popup = map.Remap(info.popup);
    }
    for (Popup*& popup : activePopups) {
        popup = map.Remap(popup);
    }
}

void PopupManager::OnInitialize() {
    // Initialize makes the popups below Hidden, so no earlier entry may still count as open.
    activePopups.clear();
    for (const PopupInfo& info : popupInfos) {
        if (info.popup != nullptr) {
            info.popup->Initialize();
        }
    }
}

} // namespace Tovan
