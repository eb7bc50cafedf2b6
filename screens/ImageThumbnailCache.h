// Small square thumbnails of the player's image files for the image picker, decoded on the main
// thread a few at a time: the picker asks for the thumbnails its visible tiles need, and each
// frame BuildSome decodes the oldest requests until its time budget is spent. Every file goes
// through the bounded decoders, since the player's files are untrusted.
#pragma once

#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <string>

namespace Tovan::Hueset {

class ImageThumbnailCache {
public:
    // A thumbnail's side, in pixels: a tile is drawn at about this size on a phone-sized window.
    static constexpr int kThumbnailSide = 192;
    // Whatever the time budget says, a frame builds at least one and at most this many.
    static constexpr int kMostPerFrame = 4;

    enum class State { Unknown, Pending, Ready, Broken };

    // What a file's thumbnail is: Ready with its texture, Broken with the decoder's reason.
    struct Thumbnail {
        State state = State::Unknown;
        TexturePtr texture;
        std::string error;
    };

    // Refuses images too large for a thumbnail to be worth their decoding time and memory, and
    // decodes JPEGs (most photos) at the smallest reduced size that still fills a thumbnail.
    DecodeLimits limits{8192, 8192,          40ull * 1024 * 1024, 48ull * 1024 * 1024, 256ull * 1024 * 1024,
                        64,   kThumbnailSide};

    // The file's thumbnail as it stands; Unknown when it was never requested.
    const Thumbnail& Get(const std::filesystem::path& file) const;
    // Queues the file unless it is queued or built already.
    void Request(const std::filesystem::path& file);
    // Builds queued thumbnails, oldest first, until `budget` has passed (at least one, at most
    // kMostPerFrame). Returns how many were built (broken ones included).
    int BuildSome(std::chrono::microseconds budget);
    // Drops the file's request while it is still queued (its tile scrolled away); a built
    // thumbnail stays.
    void CancelRequest(const std::filesystem::path& file);
    // Drops every queued request (the player left the folder).
    void CancelPending();
    // Releases every texture and forgets every file.
    void Clear();

    int PendingCount() const { return static_cast<int>(queue.size()); }
    int BuiltCount() const { return static_cast<int>(thumbnails.size() - queue.size()); }

    // A square of `side` pixels cut from the middle of the image and box-filtered down (never up).
    static TexturePtr Shrink(const Texture& image, int side);

private:
    void Build(const std::filesystem::path& file);

    std::map<std::filesystem::path, Thumbnail> thumbnails;
    std::deque<std::filesystem::path> queue;
};

} // namespace Tovan::Hueset
