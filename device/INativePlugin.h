// What the game asks of the device it runs on: permission checks, the image picker, and handing a
// finished picture to other apps or to the photo gallery. The desktop answers from the machine's
// real state (DesktopNativePlugin); a phone's form talks to its plugin. The app puts one into the
// scene as a service, where NativePlugin finds it.
#pragma once

#include <string>

namespace Tovan::Hueset {

class INativePlugin {
public:
    virtual ~INativePlugin() = default;

    // ---- Permissions, each asked afresh on every call ----

    // Whether the camera may be used.
    virtual bool HasCameraPermission() = 0;
    // Whether the player's photos may be read.
    virtual bool HasReadExternalStoragePermission() = 0;
    // Whether an image may be written to the gallery.
    virtual bool HasPhotosPermission() = 0;
    // Ask the player for a permission. A form that asks at run time sends its answer ("true" when
    // granted, any other text when refused) to the named object and method; a form that only
    // checks does nothing, and the permissions popup sends the player to the device's settings.
    virtual void RequestCameraPermission(const std::string& callbackObjectName,
                                         const std::string& callbackMethodName) = 0;
    virtual void RequestPhotosPermission(const std::string& callbackObjectName,
                                         const std::string& callbackMethodName) = 0;

    // ---- The image picker ----

    // Lets the player choose a photo. Later, in a later frame, exactly one text message goes to the
    // named scene object and method: the path of a readable PNG or JPEG, an empty text when the
    // player cancelled, or a text beginning with "ERROR" when the pick failed. The phone's picker
    // may copy the photo to `androidDeviceImagePath`.
    virtual void ShowImagePicker(const std::string& callbackObjectName, const std::string& callbackMethodName,
                                 const std::string& androidDeviceImagePath) = 0;

    // ---- Sharing a picture ----

    // Hands the PNG at `imagePath` to the named app. True when the app is there and took the
    // share; false when it is not installed (nothing else happens then).
    virtual bool TryShareToTwitter(const std::string& imagePath) = 0;
    virtual bool TryShareToInstagram(const std::string& imagePath) = 0;
    // Offers the PNG to the platform's general sharing; reports nothing back.
    virtual void ShareToOther(const std::string& imagePath) = 0;
    // Adds a copy of the PNG to the gallery under `imageName` and `imageDescription`. True when it
    // was handed over; false when it certainly was not (the copy could not be written), so that a
    // failed save is never reported as done.
    virtual bool SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                                   const std::string& imageDescription) = 0;
    // Where saved pictures can be found, in words the player knows (a folder such as
    // "~/Pictures/Hueset"); empty where the gallery needs no explaining.
    virtual std::string SavedPicturesPlace() const = 0;
};

} // namespace Tovan::Hueset
