// Conversion of an RGBA colour into its L*a*b* triple.
#include "create/LABColor.h"

#include "create/TextureUtilities.h"

LABColor::LABColor(const Tovan::Color& color) {
    TextureUtilities::RGBToLAB(color, l, a, b);
}
