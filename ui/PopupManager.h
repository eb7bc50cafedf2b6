// Holds every popup of the scene under a text id, opens them by id, and keeps the open ones in
// opening order so that the back key can close the newest.
//
// The popups are initialised when the manager is created, so `popupInfos` must be filled before
// the manager's object becomes active (build it inactive, configure it, then switch it on).
#pragma once

#include "ui/Popup.h"
#include "ui/SingletonComponent.h"

#include <string>
#include <vector>

namespace Tovan {

class PopupManager : public Cloneable<PopupManager, SingletonComponent<PopupManager>> {
public:
    // One popup of the scene and the id it is opened by.
    struct PopupInfo {
        std::string popupId;
        Popup* popup = nullptr;
    };

    // Every popup that can be opened.
    std::vector<PopupInfo> popupInfos;

    // The popups opened and not yet closing, oldest first.
    const std::vector<Popup*>& ActivePopups() const { return activePopups; }

    // Opens a popup with no data and no callback (bindable to a button with the id).
    void Show(const std::string& id);
    void Show(const std::string& id, const PopupData& inData);
    // Opens a popup with data and a closed callback. An unknown id logs an error and the callback
    // is never called; a popup that is already open or closing is refused silently.
    void Show(const std::string& id, const PopupData& inData, PopupClosed popupClosed);
    // The popup of the first entry with this id, or null.
    Popup* GetPopupById(const std::string& id) const;
    // The back key: false when no popup is open; otherwise closes the newest one as cancelled if
    // it allows the back key to, and answers true either way, so the key goes no further.
    bool CloseActivePopup();
    // Takes the newest occurrence of the popup off the open list; nothing when it is not there.
    void OnPopupHiding(Popup* popup);

    void RemapReferences(const CloneMap& map) override;

protected:
    // Initialises every listed popup, in list order.
    void OnInitialize() override;

private:
    std::vector<Popup*> activePopups;
};

} // namespace Tovan
