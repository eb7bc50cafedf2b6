// The create screen's controller: a camera feed or a picked photo shown as the grey, pixelated grid
// the picture will have, the size slider, the conversion on a worker thread, the created picture's
// file in the custom-picture folder, and the level started on it.
//
// Sections: states; scene settings; other settings; state; operations; the custom-picture folder;
// hooks for the screen; what the work is made of.
//
// The work is spread over CreatePictureController.cpp (states, camera, preview, the frame step and
// the conversion) and CreatePictureControllerFiles.cpp (the folder, next_id.txt and the listing).
#pragma once

#include "create/CreatePictureWorker.h"
#include "create/PaletteItem.h"
#include "platform/camera/ICameraFeed.h"
#include "platform/core/Color.h"
#include "platform/render/Texture.h"
#include "ui/Callback.h"
#include "ui/SingletonComponent.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tovan {
class SceneObject;
class UIImage;
class UIRect;
class UISlider;
} // namespace Tovan

namespace Tovan::Hueset {

// Every call is on the main thread; only the conversion runs on the worker's own thread (or, where
// there are no threads, in slices from this controller's every frame), and the controller reads the
// worker's outputs only once its Stopped reads true. The controller keeps
// watching a running conversion while the create screen is hidden, and then opens the game screen
// from wherever the player is.
class CreatePictureController
    : public Cloneable<CreatePictureController, SingletonComponent<CreatePictureController>> {
public:
    // ---- States ----

    enum class State {
        // Nothing running.
        None = 0,
        // The camera feed is live and feeds the preview.
        Capturing = 1,
        // The image is frozen (a shot or a picked photo); the slider may still change the size.
        Previewing = 2,
        // The conversion is running.
        Processing = 3,
        // A finished conversion waits for the player: two of its colours are hard to tell apart.
        Reviewing = 4,
    };

    // ---- Scene settings ----

    // Picture side in cells at the slider's low and high end.
    int minSize = 50;
    int maxSize = 100;
    // The conversion's MaxPaletteSize and MinPaletteDiff (an RGB distance).
    int maxColorPaletteSize = 50;
    float minColorPaletteDiff = 0.1f;
    // Whether the conversion runs on a thread of its own or in slices on the main thread, one a
    // frame; what the platform offers unless a test says otherwise.
    WorkerMode workerMode = Worker::PlatformMode();
    // The area the preview is fitted into, as the largest square that fits.
    UIRect* cameraImageParent = nullptr;
    // Shows the preview texture.
    UIImage* cameraImage = nullptr;
    // Chooses the picture size; its value is read as a fraction.
    UISlider* difficultySlider = nullptr;
    // Shown only when the device lists more than one camera.
    SceneObject* switchCameraButton = nullptr;
    // Shown in exactly one state each: the controls while capturing, while previewing, the view
    // while processing, and the warning while reviewing (any of them may be missing).
    SceneObject* capturingContainer = nullptr;
    SceneObject* previewContainer = nullptr;
    SceneObject* processingContainer = nullptr;
    SceneObject* reviewContainer = nullptr;

    // ---- Other settings ----

    // Two palette colours closer than this CIE 1976 difference (on the standard L*a*b* scale,
    // white to black 100) are reported as hard to tell apart: about twice the difference the eye
    // just notices side by side (2.3), since a swatch is matched against cells across the screen.
    // The conversion's own limit is an RGB distance, which lets alike pairs through: two bright
    // greens 0.1 apart in red are about 1 apart here, two dark blues 0.1 apart about 18.
    static constexpr float kHardToTellApart = 5.0f;
    // The frame rate asked of the camera.
    static constexpr float kCameraFrameRate = 24.0f;
    // The slider's value when capturing starts.
    static constexpr float kSliderStartValue = 0.5f;
    // The method the image picker answers to.
    static constexpr const char* kDeviceImagePickedMethod = "OnDeviceImagePicked";
    // The folder's files.
    static constexpr const char* kIdFileName = "next_id.txt";
    static constexpr const char* kIdPrefix = "custom_";
    static constexpr const char* kDeviceImageFileName = "device_image.png";

    // ---- State ----

    State CurrentState() const { return state; }
    // N = floor(minSize + (maxSize - minSize) * t), t the slider's value clamped to 0..1 (the start
    // value 0.5 without a slider).
    int PictureSize() const;
    // S, the side of the square source image; 0 before a frame or a photo arrived.
    int TextureSize() const { return textureSize; }
    // The square source image, S x S, row-major, bottom row first.
    const std::vector<Color>& TextureColors() const { return textureColors; }
    // The preview, N x N grey pixels; null before the first capture or photo.
    const TexturePtr& DisplayTexture() const { return displayTexture; }
    // The camera chosen by the last switch, 0 or 1.
    int DeviceIndex() const { return deviceIndex; }
    // The running conversion, or null.
    const CreatePictureWorker* RunningWorker() const { return worker.get(); }
    // The palette of a conversion under review (empty otherwise), and the colour numbers of its two
    // hardest-to-tell-apart colours.
    const std::vector<PaletteItem>& ReviewPalette() const { return reviewPalette; }
    std::pair<int, int> ReviewClosePair() const { return reviewClosePair; }

    // ---- Operations (the create screen's controls) ----

    // Starts the camera and the capturing state: on the first call the feed is made on the default
    // camera at 24 frames a second; a feed that is not playing is started with the slider at 0.5 and
    // a new preview texture. The switch button shows exactly when there is more than one camera.
    // Nothing more when the feed already plays, and the state stays as it is when no camera starts
    // (the capturing controls are hidden then).
    void StartCapturing();
    // Stops a playing feed and sets the state to None (the containers stay as they are).
    void StopCapturing();
    // Alternates between the first two cameras of the device list; only while the feed plays and
    // the list holds at least two.
    void SwitchCamera();
    // Freezes the last camera frame and shows the previewing controls; only while the feed plays.
    void Preview();
    // Starts the conversion of the sampled N x N grid on a worker thread and shows the processing
    // view. Does nothing (logged) without a source image or while a conversion runs.
    void Process();
    // Opens the image picker when the gallery may be read (the answer comes to OnDeviceImagePicked
    // by message) and stops the camera; otherwise opens "permissions_popup" with "Storage".
    void GetDeviceImage();
    // The picker's answer: "ERROR ..." is logged and capturing restarts, as it does after a cancel
    // (an empty text); otherwise the path of a photo, whose centred square becomes the source image
    // (photos stand upright by their EXIF orientation). A photo that cannot be read is logged,
    // reported through OnFailed and capturing restarts.
    void OnDeviceImagePicked(const std::string& message);
    // While reviewing: keeps the picture as it is, writes it and starts its level.
    void AcceptResult();
    // While reviewing: converts the same grid again with fewer colours.
    void ProcessWithFewerColors();
    // Sets the state and shows the containers that belong to it; None leaves them as they are.
    void SetState(State newState);

    // ---- The custom-picture folder ----

    // The persistent data folder's "CustomPictures"; empty without a data folder.
    std::filesystem::path CreatePictureFolder() const;
    std::filesystem::path CreatePictureIdFilePath() const;
    // Where the phone's picker may copy the photo: the data folder's "device_image.png".
    std::filesystem::path AndroidDeviceImagePath() const;
    // The texts of every created picture file, in the folder's order; empty without the folder.
    std::vector<std::string> GetUserCreatedPictureContents() const;
    // Writes a created picture as "custom_n.csv" and n + 1 to next_id.txt, and returns its text.
    // n is next_id.txt's number; when that file is missing n is 1, and when it holds no number, or
    // names a picture that exists, n is the number after the highest created picture, so no picture
    // is ever overwritten. The number is taken (next_id.txt written) before the picture, so a
    // failure leaves every earlier picture and file as it was. Nothing, with `error` set to what
    // the player is told, when the folder, next_id.txt or the picture cannot be written.
    std::optional<std::string> SaveToFile(const std::vector<PaletteItem>& paletteItems, int xPixels,
                                          int yPixels, std::string& error);

    // ---- Hooks for the screen ----

    // A created picture could not be made or written; capturing or previewing goes on and the text
    // says what happened, for the player.
    Callback<void(const std::string&)> OnFailed;
    // A conversion under review: the screen shows its warning.
    Callback<void()> OnReviewStarted;
    // The feed stopped by itself while capturing (the camera was refused after the ask, unplugged
    // or failed): the state is None and the capturing controls are hidden; a frozen image is never
    // involved, since the feed does not play while one is shown.
    Callback<void()> OnCameraLost;
    // Opens a colouring level on the picture just written, given its file's text, and answers
    // whether the level is open. The scene's wiring hands it to the game controller (which adds
    // it to the catalogue and starts it), so that creation knows nothing of the game. Without it
    // a written picture is kept but not opened, and the player is told so.
    using StartLevelCallback = Callback<bool(const std::string& pictureText)>;
    StartLevelCallback startLevel;

    // x + y * size.
    static int GetIndex(int x, int y, int size);
    // The colour numbers of the two palette colours nearest each other in L*a*b*, when they are
    // closer than kHardToTellApart; nothing otherwise.
    static std::optional<std::pair<int, int>> HardToTellApart(const std::vector<PaletteItem>& palette);
    // The square source image cut from a camera frame: the S x S square in the frame's origin
    // corner (S the smaller side), turned by the frame's rotation rounded to a quarter turn. Never
    // mirrored.
    static std::vector<Color> GetCameraColors(const ICameraFeed& feed);

    CreatePictureController() = default;
    CreatePictureController(const CreatePictureController& other);
    ~CreatePictureController() override;

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void InitCameraFeed();
    void HideCapturingControls();
    void LoseCamera();
    void CreateNewDisplayTexture();
    void UpdateDisplayTexture();
    void StartWorker(int maxPaletteSize);
    void FinishConversion();
    void CreateAndStartLevel(const std::vector<PaletteItem>& palette);
    void Fail(const std::string& message, State backTo);
    int NextFreePictureNumber(int atLeast) const;

    int deviceIndex = 0;
    std::unique_ptr<ICameraFeed> cameraFeed;
    int textureSize = 0;
    std::vector<Color> textureColors;
    TexturePtr displayTexture;
    int prevPictureSize = 0;
    bool updateDisplayTexture = false;
    std::unique_ptr<CreatePictureWorker> worker;
    State state = State::None;
    // The conversion's palette size cap of the last run, for making it again with fewer colours.
    int lastMaxPaletteSize = 0;
    int pictureSizeOfRun = 0;
    std::vector<PaletteItem> reviewPalette;
    std::pair<int, int> reviewClosePair{-1, -1};
};

} // namespace Tovan::Hueset
