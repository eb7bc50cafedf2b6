// Plays a one-row sprite sheet on its image at a fixed frame rate.
#include "game/ImageSpriteSheet.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"

#include <cmath>

namespace Tovan::Hueset {

// Cuts the sheet into frames of equal width on the first enable, then lets each update add the
// elapsed time, derive a frame index from the total and show that part of the texture. The cut
// flag is set before the checks, so a failed setup is not retried, and the null image it leaves
// keeps updates idle. Enabling again resumes at the time already reached.
void ImageSpriteSheet::OnEnable() {
    if (cut) {
        return;
    }
    cut = true;
    image = Object().GetComponent<UIImage>();
    if (image == nullptr || spriteSheet == nullptr || numberOfFrames < 1) {
        Log::Error("[ImageSpriteSheet] {} needs an image, a sprite sheet and at least one frame", Name());
        image = nullptr;
        return;
    }
    float width = static_cast<float>(spriteSheet->Width()) / static_cast<float>(numberOfFrames);
    float height = static_cast<float>(spriteSheet->Height());
    sprites.clear();
    for (int32_t i = 0; i < numberOfFrames; ++i) {
        sprites.push_back({static_cast<float>(i) * width, 0, width, height});
    }
    image->SetTexture(spriteSheet);
    ShowFrame(0);
}

// At 24 frames a second with 10 frames, 0.52 seconds is 12 whole frames, which wraps to frame 2.
// The negated comparison also catches a NaN time.
int ImageSpriteSheet::FrameAt(float seconds) const {
    // A rate of 0 or less would divide by zero; such a sheet stands still on its first frame.
    if (framesASecond <= 0 || numberOfFrames <= 0 || !(seconds >= 0)) {
        return 0;
    }
    double frames = std::trunc(static_cast<double>(seconds) / (1.0 / framesASecond));
    // The wrap happens in double, before the cast, so a long running time cannot overflow the int.
    return static_cast<int>(std::fmod(frames, static_cast<double>(numberOfFrames)));
}

void ImageSpriteSheet::OnUpdate() {
    if (image == nullptr) {
        return;
    }
    time += GetScene().DeltaTime();
    ShowFrame(FrameAt(time));
}

void ImageSpriteSheet::ShowFrame(int index) {
    // An unchanged index leaves the image alone; shownFrame starts at -1, so frame 0 gets through
    // the first time.
    if (index == shownFrame || index < 0 || index >= static_cast<int>(sprites.size())) {
        return;
    }
    shownFrame = index;
    const Rectangle& frame = sprites[static_cast<size_t>(index)];
    float sheetWidth = static_cast<float>(spriteSheet->Width());
    float sheetHeight = static_cast<float>(spriteSheet->Height());
    // The region is in fractions of the sheet: frame 2 of 4 gives {0.5, 0, 0.25, 1}.
    image->SetRegion(
        {frame.x / sheetWidth, frame.y / sheetHeight, frame.width / sheetWidth, frame.height / sheetHeight});
}

} // namespace Tovan::Hueset
