// The sprite sheet of a coin turning about its upright axis, drawn in code: a rim and a face that
// narrow to an edge and widen again, with the face's lighter half on the side turned towards the
// light. One row of square frames, for ImageSpriteSheet.
#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace Tovan::Hueset {

class CoinSpinSheet {
public:
    // `frames` frames of `side` pixels, a whole turn in all.
    static TexturePtr Make(int frames, int side, Color rim, Color face);
};

} // namespace Tovan::Hueset
