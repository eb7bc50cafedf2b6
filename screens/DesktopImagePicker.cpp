// Turning the image-picker call into a request for the picker popup, and the answers it gives
// when there is no picker to open.
#include "screens/DesktopImagePicker.h"

#include "platform/core/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "screens/ImagePickerPopup.h"
#include "ui/PopupManager.h"

namespace Tovan::Hueset {

namespace {

Routine SendOnNextFrame(Scene* scene, std::string objectName, std::string methodName, std::string message) {
    co_await NextFrame{};
    scene->SendMessage(objectName, methodName, message);
}

} // namespace

DesktopImagePicker::DesktopImagePicker(Scene& scene)
    : DesktopImagePicker(scene, ImagePickerPlaces::Locate()) {}

DesktopImagePicker::DesktopImagePicker(Scene& scene, ImagePickerPlaces places)
    : scene(scene), places(std::move(places)) {}

void DesktopImagePicker::ShowImagePicker(const std::string& callbackObjectName,
                                         const std::string& callbackMethodName, const std::string&) {
    PopupManager* popups = scene.FindObjectOfType<PopupManager>();
    Popup* popup = popups != nullptr ? popups->GetPopupById(ImagePickerPopup::ImagePickerPopupId) : nullptr;
    if (popup == nullptr) {
        AnswerNextFrame(callbackObjectName, callbackMethodName, "There is no image picker in this scene");
        return;
    }
    if (popup->CurrentState() != Popup::State::Hidden) {
        AnswerNextFrame(callbackObjectName, callbackMethodName, "The image picker is open already");
        return;
    }
    popups->Show(ImagePickerPopup::ImagePickerPopupId,
                 ImagePickerRequest{callbackObjectName, callbackMethodName, places}, nullptr);
}

void DesktopImagePicker::AnswerNextFrame(const std::string& objectName, const std::string& methodName,
                                         std::string message) {
    Log::Error("[DesktopImagePicker] {}", message);
    // On the next frame, as a picker's answer always comes: the caller may still have work to do
    // after its call (stopping the camera, say) that the answer would otherwise undo.
    scene.Routines().Start(
        SendOnNextFrame(&scene, objectName, methodName, ImagePickerPopup::kErrorPrefix + message), nullptr);
}

} // namespace Tovan::Hueset
