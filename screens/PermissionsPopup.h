// The popup that explains a missing device permission ("Camera" or "Storage") and how to grant it.
#pragma once

#include "ui/Popup.h"

namespace Tovan {
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class PermissionsPopup : public Cloneable<PermissionsPopup, Popup> {
public:
    // The explanation; {0} stands for the permission's name.
    static constexpr const char* messageBody =
        "The required permission has not been granted to this application.\n\nPlease open your device "
        "settings and give this application the required {0} permission. Thank you!";

    // Scene settings
    // Shows the explanation.
    UIText* messageText = nullptr;

    // inData = the permission's name as a std::string: shows messageBody with the name in place of
    // {0}. Data of another type, or none, is logged and leaves the message as it was.
    void OnShowing(const PopupData& inData) override;

    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan::Hueset
