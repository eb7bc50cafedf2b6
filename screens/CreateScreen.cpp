// The create tab: starting and stopping the camera with the tab, and what it shows in each state.
#include "screens/CreateScreen.h"

#include "create/CreatePictureController.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

#include <fmt/format.h>

namespace Tovan::Hueset {

using CreateState = CreatePictureController::State;

// The controller holds the capture state; this screen starts and stops it with the tab and reads
// CurrentState every frame to decide what to show. Failures, reviews and a lost camera arrive
// through hooks that Initialize binds. The copy takes the scene settings only: cameraUnavailable,
// processingSeconds and the notification start fresh, and a copy binds its own hooks when its
// Initialize runs.
CreateScreen::CreateScreen(const CreateScreen& other)
    : Cloneable(other), controller(other.controller), noCameraContainer(other.noCameraContainer),
      sizeText(other.sizeText), spinner(other.spinner), elapsedText(other.elapsedText),
      reviewText(other.reviewText), reviewSwatchA(other.reviewSwatchA), reviewSwatchB(other.reviewSwatchB),
      messageContainer(other.messageContainer), messageText(other.messageText) {}

void CreateScreen::RemapReferences(const CloneMap& map) {
    Screen::RemapReferences(map);
    controller = map.Remap(controller);
    noCameraContainer = map.Remap(noCameraContainer);
    sizeText = map.Remap(sizeText);
    spinner = map.Remap(spinner);
    elapsedText = map.Remap(elapsedText);
    reviewText = map.Remap(reviewText);
    reviewSwatchA = map.Remap(reviewSwatchA);
    reviewSwatchB = map.Remap(reviewSwatchB);
    messageContainer = map.Remap(messageContainer);
    messageText = map.Remap(messageText);
}

void CreateScreen::Initialize() {
    if (controller == nullptr) {
        return;
    }
    // The hooks capture this screen, so it has to outlive any call the controller makes to them.
    controller->OnFailed = [this](const std::string& message) {
        notification.ShowNotification(*this, messageContainer, messageText, message);
    };
    controller->OnReviewStarted = [this] { ShowReview(); };
    controller->OnCameraLost = [this] { cameraUnavailable = true; };
}

void CreateScreen::OnShowing(bool back, const ScreenData& data) {
    Screen::OnShowing(back, data);
    StartCapturing();
}

void CreateScreen::OnHiding() {
    Screen::OnHiding();
    if (controller != nullptr) {
        controller->StopCapturing();
    }
}

void CreateScreen::StartCapturing() {
    if (controller == nullptr) {
        return;
    }
    controller->StartCapturing();
    // The state is read straight after the start: None means that no camera began to play.
    cameraUnavailable = controller->CurrentState() == CreateState::None;
}

void CreateScreen::Retake() {
    if (controller == nullptr) {
        return;
    }
    // This goes to the controller directly, so cameraUnavailable keeps the value from the last
    // StartCapturing or the lost-camera hook.
    controller->StartCapturing();
    // A photo picked on a device without a camera is taken again from the gallery.
    if (controller->CurrentState() == CreateState::Previewing) {
        controller->GetDeviceImage();
    }
}

void CreateScreen::ShowReview() {
    const std::vector<PaletteItem>& palette = controller->ReviewPalette();
    auto [a, b] = controller->ReviewClosePair();
    // A negative index means there is no pair to show. Only b is held against the palette's size,
    // so the pair must come with a not above b.
    if (a < 0 || b < 0 || static_cast<std::size_t>(b) >= palette.size()) {
        return;
    }
    if (reviewText != nullptr) {
        // The indices count from 0 and the player's colours from 1: the pair 0 and 3 reads
        // "Colours 1 and 4".
        reviewText->SetText(fmt::format("Colours {} and {} are hard to tell apart. Make it again with fewer "
                                        "colours?",
                                        a + 1, b + 1));
    }
    if (reviewSwatchA != nullptr) {
        reviewSwatchA->SetColor(palette[static_cast<std::size_t>(a)].color);
    }
    if (reviewSwatchB != nullptr) {
        reviewSwatchB->SetColor(palette[static_cast<std::size_t>(b)].color);
    }
}

void CreateScreen::OnUpdate() {
    if (controller == nullptr) {
        return;
    }
    const CreateState state = controller->CurrentState();
    if (noCameraContainer != nullptr) {
        // Both conditions are needed: the flag stays set after a failed start, while a photo from
        // the gallery moves the state away from None and must hide the notice.
        const bool shown = cameraUnavailable && state == CreateState::None;
        if (noCameraContainer->ActiveSelf() != shown) {
            noCameraContainer->SetActive(shown);
        }
    }
    // The size is the conversion's once it runs: the slider rests until the picture is made.
    if (UISlider* slider = controller->difficultySlider) {
        slider->interactable = state != CreateState::Processing && state != CreateState::Reviewing;
    }
    if (sizeText != nullptr) {
        const int size = controller->PictureSize();
        sizeText->SetText(fmt::format("{} × {}", size, size));
    }
    // Clearing the time here makes the next conversion count from 0. The spinner and the elapsed
    // text keep their last look, since nothing below runs.
    if (state != CreateState::Processing) {
        processingSeconds = 0;
        return;
    }
    processingSeconds += GetScene().DeltaTime();
    if (spinner != nullptr) {
        // The angle comes from the total time, not from the previous angle: at 0.5 s it is -150
        // degrees, and a full turn takes 1.2 s.
        spinner->Rect().SetLocalRotation({0, 0, -processingSeconds * kSpinnerSpeed});
    }
    if (elapsedText != nullptr) {
        elapsedText->SetText(fmt::format("{:.1f} s", processingSeconds));
    }
}

} // namespace Tovan::Hueset
