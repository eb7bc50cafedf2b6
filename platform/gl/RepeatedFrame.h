// Tells whether a window's next frame would only draw its last one again.
#pragma once

#include "platform/render/DrawList.h"

namespace Tovan {

// A still screen builds the same list frame after frame. Where the host keeps showing the last
// frame drawn until another one is (a browser's canvas), such a frame need not be drawn at all,
// which spares a phone's battery and leaves a slow software renderer its time for the frames that
// change. The renderer's output is a function of the list and of the textures it samples, so a
// frame repeats when the list is the same (size, clear colour, vertices and commands), the
// drawable is the same size, and every texture sampled is on the GPU as it was drawn.
class RepeatedFrame {
public:
    // Whether drawing `list` into a drawable of `pixelWidth` x `pixelHeight` would give the pixels
    // of the frame last remembered. False when nothing is remembered, and whenever a sampled
    // texture has no GPU copy, is released, or has an upload or a filter change waiting.
    bool Repeats(const DrawList& list, int pixelWidth, int pixelHeight) const;
    // Keeps a copy of the list just drawn, and the drawable's size.
    void Remember(const DrawList& list, int pixelWidth, int pixelHeight);
    // Nothing is remembered any more: the next frame is drawn whatever it is.
    void Forget();

private:
    DrawList last;
    int lastPixelWidth = 0;
    int lastPixelHeight = 0;
    bool remembered = false;
};

} // namespace Tovan
