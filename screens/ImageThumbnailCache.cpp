// Decoding, cutting and shrinking the picker's thumbnails within a frame's budget.
#include "screens/ImageThumbnailCache.h"

#include <algorithm>

namespace Tovan::Hueset {

namespace {

// The shared answer for files the map does not hold: state Unknown, no texture, no error. Get
// returns references, so this object must outlive the call.
const ImageThumbnailCache::Thumbnail kUnknown;

} // namespace

// Looks up without inserting. An entry made here would have no place in the queue, so Request
// would take the file as already handled and never decode it.
const ImageThumbnailCache::Thumbnail& ImageThumbnailCache::Get(const std::filesystem::path& file) const {
    auto it = thumbnails.find(file);
    return it == thumbnails.end() ? kUnknown : it->second;
}

void ImageThumbnailCache::Request(const std::filesystem::path& file) {
    // A Broken entry also counts as present, so a file that failed is not decoded again until
    // Clear forgets it. The Pending entry and its queue place are made together, and BuiltCount
    // relies on that pairing when it subtracts one size from the other.
    auto [it, added] = thumbnails.try_emplace(file);
    if (added) {
        it->second.state = State::Pending;
        queue.push_back(file);
    }
}

int ImageThumbnailCache::BuildSome(std::chrono::microseconds budget) {
    auto start = std::chrono::steady_clock::now();
    int built = 0;
    // The clock is read only between builds, so one slow decode can overrun the budget. With a 4
    // ms budget and 3 ms decodes, the second starts at 3 ms and the third is refused at 6 ms. The
    // built == 0 test keeps the queue moving even with a zero budget.
    while (!queue.empty() && built < kMostPerFrame &&
           (built == 0 || std::chrono::steady_clock::now() - start < budget)) {
        std::filesystem::path file = std::move(queue.front());
        queue.pop_front();
        Build(file);
        ++built;
    }
    return built;
}

void ImageThumbnailCache::Build(const std::filesystem::path& file) {
    Thumbnail& thumbnail = thumbnails[file];
    DecodeResult decoded = ImageCodec::DecodeFile(file, limits);
    if (!decoded) {
        thumbnail.state = State::Broken;
        thumbnail.error = decoded.error;
        return;
    }
    thumbnail.texture = Shrink(*decoded.texture, kThumbnailSide);
    thumbnail.state = State::Ready;
}

void ImageThumbnailCache::CancelRequest(const std::filesystem::path& file) {
    auto it = thumbnails.find(file);
    // Ready and Broken entries are kept, since their decoding is already paid for.
    if (it == thumbnails.end() || it->second.state != State::Pending) {
        return;
    }
    thumbnails.erase(it);
    // The queue must lose the file too: Build looks it up with operator[], which would recreate
    // the erased entry and decode it after all.
    queue.erase(std::remove(queue.begin(), queue.end(), file), queue.end());
}

void ImageThumbnailCache::CancelPending() {
    for (const std::filesystem::path& file : queue) {
        thumbnails.erase(file);
    }
    queue.clear();
}

void ImageThumbnailCache::Clear() {
    for (auto& [file, thumbnail] : thumbnails) {
        // Pending and Broken entries have no texture. Release acts on the texture itself, so
        // anyone else holding the same pointer is affected too.
        if (thumbnail.texture) {
            thumbnail.texture->Release();
        }
    }
    thumbnails.clear();
    queue.clear();
}

TexturePtr ImageThumbnailCache::Shrink(const Texture& image, int side) {
    // The largest centred square is used: a 400 by 300 image gives square 300, left 50 and bottom
    // 0.
    int square = std::min(image.Width(), image.Height());
    // An image smaller than the thumbnail keeps its size: 100 by 80 gives 80, not 192.
    int out = std::clamp(square, 1, side);
    int left = (image.Width() - square) / 2;
    int bottom = (image.Height() - square) / 2;
    auto texture = std::make_shared<Texture>(out, out, FilterMode::Bilinear);
    const std::vector<Color32>& pixels = image.Pixels32();
    std::vector<Color32>& target = texture->MutablePixels();
    for (int y = 0; y < out; ++y) {
        // Multiplying before dividing makes neighbouring blocks share their edges, with no gap or
        // overlap. For square 300 and out 192, row 0 covers source row 0 and row 1 covers rows 1
        // and 2. The max keeps a block at least one row high, so count is never zero.
        int y0 = bottom + y * square / out;
        int y1 = std::max(y0 + 1, bottom + (y + 1) * square / out);
        for (int x = 0; x < out; ++x) {
            int x0 = left + x * square / out;
            int x1 = std::max(x0 + 1, left + (x + 1) * square / out);
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const Color32* row = &pixels[static_cast<size_t>(sy) * static_cast<size_t>(image.Width())];
                for (int sx = x0; sx < x1; ++sx) {
                    r += row[sx].r;
                    g += row[sx].g;
                    b += row[sx].b;
                    a += row[sx].a;
                }
            }
            std::uint64_t count = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
            target[static_cast<size_t>(y) * static_cast<size_t>(out) + static_cast<size_t>(x)] =
                Color32{static_cast<std::uint8_t>(r / count), static_cast<std::uint8_t>(g / count),
                        static_cast<std::uint8_t>(b / count), static_cast<std::uint8_t>(a / count)};
        }
    }
    texture->MarkAllChanged();
    texture->Apply();
    return texture;
}

} // namespace Tovan::Hueset
