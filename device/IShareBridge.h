// The device's side of sharing a finished picture: handing an image file to another app, to the
// general share sheet or to the photo gallery, and the photos permission that saving needs. One
// form per platform sits behind it (the desktop's today); the sharing controller only talks to this.
#pragma once

#include <string>

namespace Tovan::Hueset {

class IShareBridge {
public:
    virtual ~IShareBridge() = default;

    // Hands the PNG at `imagePath` to the named app. True when the app is there and took the
    // share; false when it is not installed (nothing else happens then).
    virtual bool TryShareToTwitter(const std::string& imagePath) = 0;
    virtual bool TryShareToInstagram(const std::string& imagePath) = 0;
    // Offers the PNG to the platform's general sharing; reports nothing back.
    virtual void ShareToOther(const std::string& imagePath) = 0;

    // Whether an image may be written to the gallery now, asked afresh on every call.
    virtual bool HasPhotosPermission() = 0;
    // Adds a copy of the PNG to the gallery under `imageName` and `imageDescription`. True when it
    // was handed over; false when it certainly was not (the copy could not be written).
    virtual bool SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                                   const std::string& imageDescription) = 0;
    // Asks the player for the photos permission; the answer ("true" when granted) is sent to the
    // named object and method. Platforms that never ask at run time do nothing.
    virtual void RequestPhotosPermission(const std::string& callbackObjectName,
                                         const std::string& callbackMethodName) = 0;

    // Where saved pictures can be found, in words the player knows (a folder such as
    // "~/Pictures/Hueset"); empty where the gallery needs no explaining.
    virtual std::string SavedPicturesPlace() const = 0;
};

} // namespace Tovan::Hueset
