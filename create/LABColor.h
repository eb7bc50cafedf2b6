// A colour as a CIE L*a*b* triple on the compressed scale that the colour distances of the game use.
#pragma once

#include "platform/core/Color.h"

struct LABColor {
    // Lightness: 0 for black, about 8.99 for white on this scale.
    float l = 0;
    // Green (negative) to red (positive).
    float a = 0;
    // Blue (negative) to yellow (positive).
    float b = 0;

    // The triple of an RGBA colour as TextureUtilities::RGBToLAB gives it; alpha plays no part.
    explicit LABColor(const Tovan::Color& color);
};
