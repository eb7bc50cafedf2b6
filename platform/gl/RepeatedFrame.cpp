// Whether a window's next frame would only draw its last one again.
#include "platform/gl/RepeatedFrame.h"

#include <algorithm>
#include <cstring>

namespace Tovan {

namespace {

bool SameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    // Vertex is four floats and four bytes with no padding, so bytes compare what == would, and
    // a NaN drawn twice counts as the same.
    static_assert(sizeof(Vertex) == 4 * sizeof(float) + sizeof(Color32));
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0);
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.type == b.type && a.texture == b.texture && a.firstVertex == b.firstVertex &&
           a.vertexCount == b.vertexCount && a.maskDepth == b.maskDepth && a.alphaCutoff == b.alphaCutoff &&
           a.drawColor == b.drawColor;
}

// The texture's GPU copy is the one the last frame sampled: it was uploaded then, and nothing has
// been asked of it since.
bool UnchangedOnGpu(const Texture* texture) {
    return texture == nullptr || (!texture->IsReleased() && texture->GpuName() != 0 &&
                                  texture->PendingUpload().IsEmpty() && !texture->FilterChanged());
}

} // namespace

bool RepeatedFrame::Repeats(const DrawList& list, int pixelWidth, int pixelHeight) const {
    if (!remembered || pixelWidth != lastPixelWidth || pixelHeight != lastPixelHeight ||
        list.width != last.width || list.height != last.height || list.clearColor != last.clearColor ||
        !SameVertices(list.vertices, last.vertices) ||
        !std::equal(list.commands.begin(), list.commands.end(), last.commands.begin(), last.commands.end(),
                    SameCommand)) {
        return false;
    }
    return std::all_of(list.commands.begin(), list.commands.end(),
                       [](const DrawCommand& command) { return UnchangedOnGpu(command.texture); });
}

void RepeatedFrame::Remember(const DrawList& list, int pixelWidth, int pixelHeight) {
    // Assignment reuses the copy's storage, so a still screen costs no allocation a frame.
    last.vertices = list.vertices;
    last.commands = list.commands;
    last.clearColor = list.clearColor;
    last.width = list.width;
    last.height = list.height;
    lastPixelWidth = pixelWidth;
    lastPixelHeight = pixelHeight;
    remembered = true;
}

void RepeatedFrame::Forget() {
    remembered = false;
}

} // namespace Tovan
