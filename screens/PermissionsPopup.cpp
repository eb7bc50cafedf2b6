// Naming the missing permission in the explanation.
#include "screens/PermissionsPopup.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIText.h"

#include <string>
#include <string_view>

namespace Tovan::Hueset {

void PermissionsPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    const auto* permission = DataAs<std::string>(inData, "PermissionsPopup");
    if (permission == nullptr) {
        Log::Error("[PermissionsPopup] Opened without the name of the permission");
        return;
    }
    if (messageText == nullptr) {
        Log::Error("[PermissionsPopup] There is no text to show the message in");
        return;
    }
    // Replaced by hand rather than formatted, so that a name with braces in it is shown as it is.
    std::string message = messageBody;
    constexpr std::string_view placeholder = "{0}";
    message.replace(message.find(placeholder), placeholder.size(), *permission);
    messageText->SetText(std::move(message));
}

void PermissionsPopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    messageText = map.Remap(messageText);
}

} // namespace Tovan::Hueset
