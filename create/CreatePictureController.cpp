// The create-picture controller's states, camera, preview, frame step and conversion.
#include "create/CreatePictureController.h"

#include "create/TextureUtilities.h"
#include "device/NativePlugin.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/ICameraFeed.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "ui/PopupManager.h"

#include <algorithm>
#include <cmath>

namespace Tovan::Hueset {

// Carries a picture from image to level as a state machine stepped by OnUpdate. A camera frame or
// a picked photo fills textureColors, which is drawn as the grey preview; Process hands a sampled
// grid of it to a worker, and OnUpdate collects the palette when the worker is done. That palette
// is either held for review or written to a file and opened. The source image outlives the
// conversion, so a failure can go back to the preview and a review can convert again. A copy takes
// only settings and scene pointers and starts without feed, image or worker.
CreatePictureController::CreatePictureController(const CreatePictureController& other)
    : Cloneable(other), minSize(other.minSize), maxSize(other.maxSize),
      maxColorPaletteSize(other.maxColorPaletteSize), minColorPaletteDiff(other.minColorPaletteDiff),
      workerMode(other.workerMode), cameraImageParent(other.cameraImageParent),
      cameraImage(other.cameraImage), difficultySlider(other.difficultySlider),
      switchCameraButton(other.switchCameraButton), capturingContainer(other.capturingContainer),
      previewContainer(other.previewContainer), processingContainer(other.processingContainer),
      reviewContainer(other.reviewContainer) {}

// The conversion reads the worker's own members; the worker's destructor waits for it.
CreatePictureController::~CreatePictureController() = default;

// The copied pointers still name the original's scene objects. A new pointer setting needs a line
// here as well as in the copy constructor, or a clone would drive the original's controls.
void CreatePictureController::RemapReferences(const CloneMap& map) {
    cameraImageParent = map.Remap(cameraImageParent);
    cameraImage = map.Remap(cameraImage);
    difficultySlider = map.Remap(difficultySlider);
    switchCameraButton = map.Remap(switchCameraButton);
    capturingContainer = map.Remap(capturingContainer);
    previewContainer = map.Remap(previewContainer);
    processingContainer = map.Remap(processingContainer);
    reviewContainer = map.Remap(reviewContainer);
}

void CreatePictureController::OnCreate() {
    SingletonComponent::OnCreate();
    // GetDeviceImage gives the picker this same method name; if the two differed, the answer would
    // find no handler.
    RegisterMessageHandler(kDeviceImagePickedMethod,
                           [this](const std::string& message) { OnDeviceImagePicked(message); });
}

void CreatePictureController::OnDestroy() {
    if (cameraFeed != nullptr) {
        cameraFeed->Stop();
    }
    SingletonComponent::OnDestroy();
}

int CreatePictureController::PictureSize() const {
    float t = difficultySlider != nullptr ? difficultySlider->Value() : kSliderStartValue;
    // The clamp keeps the size between minSize and maxSize whatever range the slider has. With 50
    // and 100, a value of 0.5 gives 75, and 0.33 gives 66.5, floored to 66.
    t = std::clamp(t, 0.0f, 1.0f);
    return static_cast<int>(
        std::floor(static_cast<float>(minSize) + static_cast<float>(maxSize - minSize) * t));
}

int CreatePictureController::GetIndex(int x, int y, int size) {
    return x + y * size;
}

void CreatePictureController::SetState(State newState) {
    state = newState;
    if (newState == State::None) {
        return;
    }
    const auto show = [](SceneObject* container, bool shown) {
        if (container != nullptr) {
            container->SetActive(shown);
        }
    };
    show(capturingContainer, newState == State::Capturing);
    show(previewContainer, newState == State::Previewing);
    show(processingContainer, newState == State::Processing);
    show(reviewContainer, newState == State::Reviewing);
}

// ---- Camera ------------------------------------------------------------------------------------

void CreatePictureController::InitCameraFeed() {
    auto* cameras = GetScene().Service<Cameras>();
    // Without the service cameraFeed stays null, so StartCapturing gives up after this call and
    // tries again the next time it is called.
    if (cameras == nullptr) {
        Log::Warning("[CreatePictureController] There is no camera service in this scene");
        return;
    }
    cameraFeed = cameras->CreateFeed();
    cameraFeed->SetRequestedFrameRate(kCameraFrameRate);
}

void CreatePictureController::StartCapturing() {
    if (cameraFeed == nullptr) {
        InitCameraFeed();
    }
    auto* cameras = GetScene().Service<Cameras>();
    const std::size_t cameraCount = cameras != nullptr ? cameras->Devices().size() : 0;
    if (switchCameraButton != nullptr) {
        // Set before the early return below, so the button follows the device list even when the
        // feed already plays.
        switchCameraButton->SetActive(cameraCount > 1);
    }
    if (cameraFeed == nullptr || cameraFeed->IsPlaying()) {
        return;
    }
    if (difficultySlider != nullptr) {
        // The slider is reset before the texture is made, because CreateNewDisplayTexture takes
        // its size from the slider.
        difficultySlider->SetValue(kSliderStartValue);
    }
    CreateNewDisplayTexture();
    if (!cameraFeed->Start()) {
        // No camera (none at all, or none that opens): the gallery is still offered, the state
        // stays, and a frozen image is shown again in the new preview.
        updateDisplayTexture = textureSize > 0;
        HideCapturingControls();
        return;
    }
    SetState(State::Capturing);
}

void CreatePictureController::HideCapturingControls() {
    if (capturingContainer != nullptr) {
        capturingContainer->SetActive(false);
    }
}

// The camera's last live frame is no image of the player's: it goes with the camera, and the
// preview is the empty grid the tab shows when no camera starts.
void CreatePictureController::LoseCamera() {
    state = State::None;
    HideCapturingControls();
    textureSize = 0;
    textureColors.clear();
    CreateNewDisplayTexture();
    // Called last, when state and image are settled, so a handler that starts capturing again is
    // not undone by the lines above.
    if (OnCameraLost) {
        OnCameraLost();
    }
}

void CreatePictureController::StopCapturing() {
    if (cameraFeed == nullptr || !cameraFeed->IsPlaying()) {
        return;
    }
    cameraFeed->Stop();
    // The state has to leave Capturing along with the stop, or the next OnUpdate would take the
    // stopped feed for a lost camera and throw the image away.
    state = State::None;
}

void CreatePictureController::SwitchCamera() {
    auto* cameras = GetScene().Service<Cameras>();
    if (cameraFeed == nullptr || !cameraFeed->IsPlaying() || cameras == nullptr) {
        return;
    }
    std::vector<CameraDevice> devices = cameras->Devices();
    if (devices.size() < 2) {
        return;
    }
    deviceIndex = (deviceIndex + 1) % 2;
    cameraFeed->Stop();
    cameraFeed->SetDeviceName(devices[static_cast<std::size_t>(deviceIndex)].name);
    // The result is not looked at here: if the other camera does not start while the state is
    // Capturing, OnUpdate finds the feed silent and calls LoseCamera.
    cameraFeed->Start();
}

std::vector<Color> CreatePictureController::GetCameraColors(const ICameraFeed& feed) {
    const int side = std::min(feed.Width(), feed.Height());
    // Rounds to the nearest quarter turn: 89 / 90 is 0.99, which rounds to 1 and gives 90. An
    // angle of 360 matches no case below and is read unturned, like 0.
    const int angle = static_cast<int>(std::lround(static_cast<double>(feed.RotationAngle()) / 90.0)) * 90;
    std::vector<Color> colors;
    colors.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    const std::vector<Color32>& pixels = feed.Pixels();
    const auto cam = [&](int x, int y) {
        return Color::FromColor32(
            pixels[static_cast<std::size_t>(x) +
                   static_cast<std::size_t>(y) * static_cast<std::size_t>(feed.Width())]);
    };
    // Pixels are pushed row by row, so each case names the camera pixel that lands in column c of
    // row r. With side 3 and angle 90, row 0 reads (2, 0), (2, 1), (2, 2): the camera's last
    // column of the square becomes the first row.
    const int last = side - 1;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            switch (angle) {
            case 90:
                colors.push_back(cam(last - r, c));
                break;
            case 180:
                colors.push_back(cam(last - c, last - r));
                break;
            case 270:
                colors.push_back(cam(r, last - c));
                break;
            default:
                colors.push_back(cam(c, r));
                break;
            }
        }
    }
    return colors;
}

void CreatePictureController::Preview() {
    if (cameraFeed == nullptr || !cameraFeed->IsPlaying()) {
        return;
    }
    // Nothing is copied here: the frozen image is the frame OnUpdate last put in textureColors,
    // which stopping the feed leaves alone.
    cameraFeed->Stop();
    SetState(State::Previewing);
}

// ---- The gallery -------------------------------------------------------------------------------

void CreatePictureController::GetDeviceImage() {
    // Without the permission the feed is left running, so the live preview goes on behind the
    // popup.
    if (NativePlugin::HasReadExternalStoragePermission()) {
        NativePlugin::ShowImagePicker(Object().Name(), kDeviceImagePickedMethod,
                                      AndroidDeviceImagePath().string());
        StopCapturing();
        return;
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show("permissions_popup", std::string("Storage"));
    }
}

void CreatePictureController::OnDeviceImagePicked(const std::string& message) {
    // GetDeviceImage stopped the camera when it opened the picker, so each answer that brings no
    // photo has to start it again.
    if (message.starts_with("ERROR")) {
        Log::Error("[CreatePictureController] Error when trying to get device image: {}", message);
        StartCapturing();
        return;
    }
    if (message.empty()) {
        StartCapturing();
        return;
    }
    DecodeResult decoded = ImageCodec::DecodeFileUpright(message);
    if (!decoded.texture) {
        Log::Error("[CreatePictureController] The picked image {} cannot be read: {}", message,
                   decoded.error);
        // None tells Fail to leave the state alone; StartCapturing sets it right after.
        Fail("That photo could not be opened. Please pick another one.", State::None);
        StartCapturing();
        return;
    }
    const Texture& image = *decoded.texture;
    // Side and colours are replaced together, since the colours are read as rows of textureSize. A
    // 4000 x 3000 photo gives a side of 3000.
    textureSize = std::min(image.Width(), image.Height());
    textureColors = TextureUtilities::CentredSquare(image);
    SetState(State::Previewing);
    updateDisplayTexture = true;
}

// ---- Preview -----------------------------------------------------------------------------------

void CreatePictureController::CreateNewDisplayTexture() {
    if (displayTexture != nullptr) {
        // Whoever took the old texture from DisplayTexture() has to fetch the new one; cameraImage
        // is given it below.
        displayTexture->Release();
    }
    const int size = PictureSize();
    // Point filtering keeps the cells' edges sharp when the small texture is stretched over the
    // preview area.
    displayTexture = std::make_shared<Texture>(size, size, FilterMode::Point);
    displayTexture->SetName("create_preview");
    displayTexture->Fill(Color::FromBytes(128, 128, 128).ToColor32());
    displayTexture->Apply();
    if (cameraImage != nullptr) {
        cameraImage->SetTexture(displayTexture);
    }
}

void CreatePictureController::UpdateDisplayTexture() {
    const int size = PictureSize();
    // Only a changed size costs a new texture; otherwise each frame is drawn into the same one.
    if (displayTexture == nullptr || displayTexture->Width() != size) {
        CreateNewDisplayTexture();
    }
    std::vector<Color> sampled = TextureUtilities::SampleSquare(textureColors, textureSize, size);
    // When sampling gives nothing, the texture keeps what it shows, and the flag is still cleared
    // below so that the attempt is not repeated every frame.
    if (!sampled.empty()) {
        for (int j = 0; j < size; ++j) {
            for (int i = 0; i < size; ++i) {
                const Color& c = sampled[static_cast<std::size_t>(GetIndex(i, j, size))];
                // The usual luma weights, which add up to 1: white stays 1, pure green becomes
                // 0.587 and pure blue 0.114.
                const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
                displayTexture->SetPixel(i, j, Color(grey, grey, grey, 1));
            }
        }
        displayTexture->Apply();
    }
    prevPictureSize = size;
    updateDisplayTexture = false;
}

void CreatePictureController::OnUpdate() {
    // Every stop of the controller's own leaves Capturing, so a feed that does not play while
    // capturing stopped by itself (refused, unplugged or failed).
    if (state == State::Capturing && (cameraFeed == nullptr || !cameraFeed->IsPlaying())) {
        LoseCamera();
    }
    if (state == State::Capturing && cameraFeed != nullptr && cameraFeed->IsPlaying() &&
        cameraFeed->DidUpdateThisFrame()) {
        // Taken only when the feed has a new frame, so the updates between two camera frames do
        // not turn and sample the same pixels again.
        textureSize = std::min(cameraFeed->Width(), cameraFeed->Height());
        textureColors = GetCameraColors(*cameraFeed);
        updateDisplayTexture = true;
    }
    // Only a frozen image needs this check; while capturing, the next camera frame is drawn at the
    // new size anyway.
    if (state == State::Previewing && PictureSize() != prevPictureSize) {
        updateDisplayTexture = true;
    }
    // Has to follow the comparison above, which would otherwise never see the slider move.
    prevPictureSize = PictureSize();
    if (updateDisplayTexture) {
        UpdateDisplayTexture();
    }
    if (state == State::Processing && worker != nullptr && worker->RunSlice(Worker::kFrameSlice)) {
        FinishConversion();
    }
    if (cameraImageParent != nullptr && cameraImage != nullptr) {
        // Repeated every frame so that the preview follows its area when the layout changes: 600 x
        // 400 gives a square of 400.
        const float side = std::min(cameraImageParent->Width(), cameraImageParent->Height());
        cameraImage->Rect().SetSizeDelta({side, side});
    }
}

// ---- The conversion ----------------------------------------------------------------------------

void CreatePictureController::Process() {
    // The pointer is set from the start of a run until FinishConversion moves it out, so it
    // doubles as the sign that a run is going on.
    if (worker != nullptr) {
        Log::Warning("[CreatePictureController] Process: a conversion is running already");
        return;
    }
    // The cast comes before the product, so the multiplication is done in size_t; a side of 50000
    // squared would not fit in a 32-bit int.
    if (textureSize < 1 || textureColors.size() < static_cast<std::size_t>(textureSize) * textureSize) {
        Log::Warning("[CreatePictureController] Process: there is no image to convert yet");
        return;
    }
    // Fixed for the whole run: a repeat with fewer colours and the saved file both use this size,
    // even if the slider has moved since.
    pictureSizeOfRun = PictureSize();
    StartWorker(maxColorPaletteSize);
}

void CreatePictureController::StartWorker(int maxPaletteSize) {
    const int size = pictureSizeOfRun;
    worker = std::make_unique<CreatePictureWorker>(workerMode);
    worker->InTexture = TextureUtilities::SampleSquare(textureColors, textureSize, size);
    worker->InTextureWidth = size;
    worker->InTextureHeight = size;
    worker->MaxPaletteSize = maxPaletteSize;
    worker->MinPaletteDiff = minColorPaletteDiff;
    lastMaxPaletteSize = maxPaletteSize;
    // All inputs are set before this call, because from here on the conversion may be reading them
    // on another thread.
    worker->StartWorker();
    SetState(State::Processing);
}

void CreatePictureController::FinishConversion() {
    worker->Join();
    // Emptying the member before any hook is called lets a handler start a new conversion. The
    // local keeps the finished worker, and the palette read from it below, alive until this method
    // returns.
    std::unique_ptr<CreatePictureWorker> finished = std::move(worker);
    if (!finished->OutPaletteItems || finished->OutPaletteItems->empty()) {
        Log::Error("[CreatePictureController] The conversion ended without a palette{}{}",
                   finished->Error() ? ": " : "", finished->Error().value_or(""));
        Fail("Something went wrong while making your picture. Please try again.", State::Previewing);
        return;
    }
    std::optional<std::pair<int, int>> close = HardToTellApart(*finished->OutPaletteItems);
    // Without a review container there is nothing to put the choice to the player, so the picture
    // goes straight to its level even with a close pair.
    if (close && reviewContainer != nullptr && finished->OutPaletteItems->size() > 1) {
        reviewPalette = std::move(*finished->OutPaletteItems);
        reviewClosePair = *close;
        SetState(State::Reviewing);
        if (OnReviewStarted) {
            OnReviewStarted();
        }
        return;
    }
    CreateAndStartLevel(*finished->OutPaletteItems);
}

void CreatePictureController::AcceptResult() {
    if (state != State::Reviewing) {
        Log::Warning("[CreatePictureController] AcceptResult: there is no picture under review");
        return;
    }
    std::vector<PaletteItem> palette = std::move(reviewPalette);
    // A moved-from vector has no guaranteed content, so it is cleared to make ReviewPalette()
    // empty once the review is over.
    reviewPalette.clear();
    CreateAndStartLevel(palette);
}

void CreatePictureController::ProcessWithFewerColors() {
    if (state != State::Reviewing) {
        Log::Warning("[CreatePictureController] ProcessWithFewerColors: there is no picture under review");
        return;
    }
    // One colour fewer than the picture has merges its closest pair; the conversion then keeps
    // merging while pairs are closer than its own limit.
    const int fewer = std::max(1, static_cast<int>(reviewPalette.size()) - 1);
    reviewPalette.clear();
    // The cap only goes down: a reviewed picture of 12 colours made under a cap of 50 is converted
    // again with min(11, 50) = 11, and if all 11 come back and are reviewed again, the next cap is
    // 10.
    StartWorker(std::min(fewer, lastMaxPaletteSize));
}

void CreatePictureController::CreateAndStartLevel(const std::vector<PaletteItem>& palette) {
    std::string error;
    // The file is written before anything is opened, so a level that fails to open costs the
    // player no picture; the later messages say it was saved.
    std::optional<std::string> contents = SaveToFile(palette, pictureSizeOfRun, pictureSizeOfRun, error);
    if (!contents) {
        Fail(error, State::Previewing);
        return;
    }
    if (!startLevel) {
        Fail("Your picture was saved, but the game is not ready to open it.", State::Previewing);
        return;
    }
    // Set before the call, so that the level opens with the controller at rest; Fail puts the
    // state back to Previewing when it does not open.
    state = State::None;
    if (!startLevel(*contents)) {
        Fail("Your picture was saved, but it could not be opened.", State::Previewing);
    }
}

void CreatePictureController::Fail(const std::string& message, State backTo) {
    // The state changes before the hook runs, so a handler already finds the controller in the
    // state it falls back to.
    if (backTo != State::None) {
        SetState(backTo);
    }
    if (OnFailed) {
        OnFailed(message);
    }
}

std::optional<std::pair<int, int>>
CreatePictureController::HardToTellApart(const std::vector<PaletteItem>& palette) {
    // The standard scale: XYZ on 0..1 against the D65 white on the same scale.
    const auto lab = [](const Color& color) {
        float x = 0;
        float y = 0;
        float z = 0;
        TextureUtilities::RGBToXYZ(color, x, y, z);
        // The L*a*b* curve: a cube root, with a straight line for dark values. The two parts meet
        // at the threshold, where both give about 0.207. White gives 1 on all three axes, hence L
        // 100 and a and b 0.
        const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
        const float fx = f(x / 0.95047f);
        const float fy = f(y / 1.0f);
        const float fz = f(z / 1.08883f);
        return std::array<float, 3>{116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
    };
    std::vector<std::array<float, 3>> labs;
    labs.reserve(palette.size());
    for (const PaletteItem& item : palette) {
        labs.push_back(lab(item.color));
    }
    std::optional<std::pair<int, int>> closest;
    // Starting at the limit makes one comparison do both jobs: a pair must be under 5 to count at
    // all, and then under the best so far. A difference of exactly 5 is not reported, and of two
    // equal pairs the first stays.
    float best = kHardToTellApart;
    for (std::size_t i = 0; i < labs.size(); ++i) {
        // Starting at i + 1 visits each pair once, 1225 pairs for 50 colours, and puts the smaller
        // colour number first in the result. With fewer than two colours nothing is compared and
        // the result is empty.
        for (std::size_t j = i + 1; j < labs.size(); ++j) {
            const float dl = labs[i][0] - labs[j][0];
            const float da = labs[i][1] - labs[j][1];
            const float db = labs[i][2] - labs[j][2];
            const float diff = std::sqrt(dl * dl + da * da + db * db);
            if (diff < best) {
                best = diff;
                closest = std::pair{static_cast<int>(i), static_cast<int>(j)};
            }
        }
    }
    return closest;
}

} // namespace Tovan::Hueset
