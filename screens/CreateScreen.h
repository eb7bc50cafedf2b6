// The home screen's create tab: the camera's grey preview of the picture to come, the size slider,
// the shot, the gallery and the conversion, driven through the create-picture controller. Without
// a camera it says so and offers the gallery; while converting it shows a spinner and the time.
#pragma once

#include "screens/LevelPopupNotification.h"
#include "ui/Screen.h"

namespace Tovan {
class GroupAlpha;
class SceneObject;
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class CreatePictureController;

class CreateScreen : public Cloneable<CreateScreen, Screen> {
public:
    // The tab's id in the home group.
    static constexpr const char* CreateScreenId = "create";

    // Scene settings
    CreatePictureController* controller = nullptr;
    // Shown while no camera plays and no image is frozen: the device has no camera that starts.
    SceneObject* noCameraContainer = nullptr;
    // The picture's size in cells, "75 × 75".
    UIText* sizeText = nullptr;
    // Turns while the conversion runs; the time it has taken so far.
    SceneObject* spinner = nullptr;
    UIText* elapsedText = nullptr;
    // The warning about two colours that are hard to tell apart, and their swatches.
    UIText* reviewText = nullptr;
    UIImage* reviewSwatchA = nullptr;
    UIImage* reviewSwatchB = nullptr;
    // The strip that tells the player why a picture could not be made.
    GroupAlpha* messageContainer = nullptr;
    UIText* messageText = nullptr;

    // Degrees per second the spinner turns.
    static constexpr float kSpinnerSpeed = 300;

    CreateScreen() { id = CreateScreenId; }
    CreateScreen(const CreateScreen& other);

    // Binds the controller's failure, review and lost-camera hooks; run once by the group.
    void Initialize() override;
    // Starts capturing (the base behaviour first).
    void OnShowing(bool back, const ScreenData& data) override;
    // Stops the camera (the base behaviour first).
    void OnHiding() override;
    // Starts the camera again, and notes whether one started.
    void StartCapturing();
    // Bound to the retake button: back to the camera, or, on a device where no camera starts, to
    // the gallery for another photo.
    void Retake();
    // Seconds the running conversion has taken; 0 when none runs.
    float ProcessingSeconds() const { return processingSeconds; }
    // Whether the last start found no camera to play, or the camera stopped by itself since.
    bool CameraUnavailable() const { return cameraUnavailable; }

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnUpdate() override;

private:
    void ShowReview();

    bool cameraUnavailable = false;
    float processingSeconds = 0;
    LevelPopupNotification notification;
};

} // namespace Tovan::Hueset
