// A frame animation: a sprite sheet whose frames lie side by side in one row, shown one after the
// other on the image of the same object at a fixed rate, looping forever.
#pragma once

#include "platform/core/Affine2D.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Tovan {
class UIImage;
} // namespace Tovan

namespace Tovan::Hueset {

class ImageSpriteSheet : public Cloneable<ImageSpriteSheet> {
public:
    // Scene settings
    TexturePtr spriteSheet;
    int32_t numberOfFrames = 0;
    int32_t framesASecond = 24;

    // State
    // The image on this object, found when first enabled.
    UIImage* image = nullptr;
    // The frames in the sheet's pixels: frame i is (i * w, 0, w, h) with w the sheet's width over
    // the number of frames.
    std::vector<Rectangle> sprites;
    // Seconds of game time shown so far.
    float time = 0;

    ImageSpriteSheet() = default;
    // A copy keeps the settings and cuts its own frames when first enabled.
    ImageSpriteSheet(const ImageSpriteSheet& other)
        : Cloneable(other), spriteSheet(other.spriteSheet), numberOfFrames(other.numberOfFrames),
          framesASecond(other.framesASecond) {}

    // The frame shown at `seconds`: whole frames elapsed at framesASecond, modulo the number of
    // frames; frame 0 when there is no rate or no frame to count.
    int FrameAt(float seconds) const;

protected:
    // The first time: cuts the frames and shows frame 0. No sheet, no frames or no image on the
    // object logs an error and the animation shows nothing.
    void OnEnable() override;
    // Advances the time by the frame's duration and shows the frame it reaches.
    void OnUpdate() override;

private:
    void ShowFrame(int index);

    bool cut = false;
    int shownFrame = -1;
};

} // namespace Tovan::Hueset
