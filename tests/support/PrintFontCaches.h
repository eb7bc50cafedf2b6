// Letting go of the font caches that drawing a print sheet fills: cairo keeps the fonts it
// matched, and fontconfig the default configuration cairo asked for, for the life of the process.
// Tests that draw sheets release them when they end, so the sanitizer build's leak checker reports
// only real leaks. Nothing of cairo's may be alive then.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace Tovan::Testing {

inline void ReleasePrintFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

} // namespace Tovan::Testing
