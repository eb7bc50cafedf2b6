// The desktop's side of the phone's image-picker call: opens the image picker popup with a request
// made from the call's arguments, so that the answer reaches the named object and method as the
// phone's picker sends it (the picked path, an empty text, or "ERROR ..."). The device bridge calls
// this where the phone would call its plugin.
#pragma once

#include "device/IImagePicker.h"
#include "device/ImagePickerPlaces.h"

#include <string>

namespace Tovan {
class PopupManager;
class Scene;
} // namespace Tovan

namespace Tovan::Hueset {

class DesktopImagePicker : public IImagePicker {
public:
    // Offers the player's own pictures and home folders.
    explicit DesktopImagePicker(Scene& scene);
    // Offers the given folders (tests use scratch folders).
    DesktopImagePicker(Scene& scene, ImagePickerPlaces places);

    // Opens the picker; later, in a later frame, exactly one message goes to `callbackObjectName`
    // and `callbackMethodName`. The phone's picker may copy the photo to `androidDeviceImagePath`;
    // the desktop answers with the picked file's own path and leaves that path alone. When the
    // scene has no popup manager or picker, or the picker is open already (for an earlier call,
    // which keeps its own answer), the answer is "ERROR " and the reason, on the next frame.
    void ShowImagePicker(const std::string& callbackObjectName, const std::string& callbackMethodName,
                         const std::string& androidDeviceImagePath) override;

private:
    void AnswerNextFrame(const std::string& objectName, const std::string& methodName, std::string message);

    Scene& scene;
    ImagePickerPlaces places;
};

} // namespace Tovan::Hueset
